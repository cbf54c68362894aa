#!/usr/bin/env python3
"""The pseudo-language: a catalogue that gives every text of a .ts file as
its English source wrapped in "[!! " and " !!]", so that a text shown
without the wrapping is one that escaped translation. The source is copied
as the .ts file holds it (escapes, carriage returns, %1 arguments and access
keys kept).

usage: pseudolanguage.py IN.ts OUT.ts"""
import re
import sys


def wrapped(message):
    source = re.search(r"<source>(.*?)</source>", message.group(0), flags=re.S).group(1)
    return re.sub(r"<translation[^>]*>.*?</translation>|<translation[^>]*/>",
                  lambda _: "<translation>[!! %s !!]</translation>" % source,
                  message.group(0), count=1, flags=re.S)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"<message>.*?</message>", wrapped, text, flags=re.S)
    text = re.sub(r'<TS version="([^"]*)" language="[^"]*"', r'<TS version="\1" language="en_XA"', text)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(text)


main()
