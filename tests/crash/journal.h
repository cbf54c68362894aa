/* The fault layer's journal of what a run did to the data folder, read back
 * by the power-loss test to rebuild what the disk may hold after a power cut
 * at any call. Each entry is this header, then nameBytes bytes of names (two,
 * each ended by a zero byte, for a rename: from, then to), then dataBytes
 * bytes of data. Shared by the layer (C) and the test (C++). */
#pragma once

#include <stdint.h>

enum {
  JOURNAL_OPENED = 'O',  /* a file of the folder, name, is open as inode ino */
  JOURNAL_CREATED = 'C', /* name was made afresh, an empty file, inode ino */
  JOURNAL_WRITTEN = 'W', /* the data went to inode ino at offset a */
  JOURNAL_CUT = 'T',     /* inode ino was cut to length a */
  JOURNAL_FLUSHED = 'S', /* inode ino flushed: its data and length are on disk */
  JOURNAL_FOLDER = 'D',  /* the folder flushed: its names are on disk */
  JOURNAL_ALL = 'A',     /* everything flushed (sync, syncfs) */
  JOURNAL_RENAMED = 'R', /* from took the name to */
  JOURNAL_REMOVED = 'U', /* name removed */
  JOURNAL_MARK = 'M'     /* a box shown (a: its number, from 0), or the operation done (a: -1) */
};

struct JournalEntry {
  int32_t type;
  int32_t nameBytes;
  int64_t call; /* the counted call it belongs to, or the number of calls counted before it */
  int64_t ino;
  int64_t a;
  int64_t dataBytes;
};
