#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "storage/recordfile.h"

// The alarm list: entry i mirrors memo record i, its trimmed alarm date
// followed by its trimmed alarm time; entry 0 stands for no memo. It is built
// from the memo file when first used after startOver(), so that the window
// paints before the file is read, and every use builds it first: nothing sees
// it short. A writer tells of a change the file already holds, so a list built
// by that writer reads the change from the file and has nothing more to do.
class AlarmEntries {
 public:
  // file and count are the window's: the memo file and the records of it the
  // window counts, both living as long as the list. scanned hears how each
  // build's scan ended: whole, or stopped with file.errorString() saying why,
  // the entries past that point left empty.
  AlarmEntries(RecordFile &file, const qint32 &count, std::function<void(bool whole)> scanned);

  // Forgets every entry: the list is built afresh when next used.
  void startOver();
  // No memo file: entry 0 alone, and nothing to build.
  void clear();
  // Waits to be built.
  bool waiting() const { return m_waiting; }
  // Builds the list if it waits; true if it did, the list then holding the
  // file as it is. While the file is shut every entry reads empty, and the
  // list waits on for the file to come back.
  bool complete() {
    if (!m_waiting) return false;
    build();
    return true;
  }

  const QStringList &entries() {
    complete();
    return m_entries;
  }
  qsizetype size() {
    complete();
    return m_entries.size();
  }
  const QString &at(qsizetype i) {
    complete();
    return m_entries.at(i);
  }

  // The file has gained memoRecord at its end, counted already.
  void appended(const char *memoRecord);
  // Record n of the file now holds memoRecord.
  void rewritten(qint32 n, const char *memoRecord);
  // Record n has left the file, the count already less.
  void removed(qint32 n);

 private:
  void build();

  RecordFile &m_file;
  const qint32 &m_count;
  std::function<void(bool)> m_scanned;
  QStringList m_entries{QString()};
  bool m_waiting = false;
};
