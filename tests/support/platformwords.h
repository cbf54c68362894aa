#pragma once

#include <QDateTime>
#include <QString>

#include "platform/platform.h"

// What both platform doubles say alike: the lines of their transcripts, so
// that what one and the other wrote down compares line for line, the words
// for a box's buttons, icon and answer, and the rules a real box and prompt
// keep whoever answers them.

// Transcript lines: "message|title|text", "input|title|prompt", "modal|title",
// "save|title|suggested", "beep".
QString messageLine(const QString &title, const QString &text);
QString inputLine(const QString &title, const QString &prompt);
QString modalLine(const QString &title);
QString saveLine(const QString &title, const QString &suggested);
QString beepLine();

QString describe(Platform::Buttons buttons);
QString describe(Platform::Icon icon);
QString describe(Platform::Answer answer);

// Whether a box with these buttons has a button for answer.
bool offers(Platform::Buttons buttons, Platform::Answer answer);

// What an entry field limited to maxLength characters (0: no limit) holds when text is typed into it.
QString entered(const QString &text, int maxLength);

// Where the doubles' clocks stand until a test moves them: a Monday afternoon.
QDateTime doublesClockStart();
