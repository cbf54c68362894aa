#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "rules/alarms/alarmdue.h"
#include "storage/recordfile.h"

// The alarm list: entry i mirrors memo record i, its trimmed alarm date
// followed by its trimmed alarm time; entry 0 stands for no memo. The window
// says when it is built from the memo file (after its first paint, so that it
// paints before the file is read). Reading it never reads the file: a list
// waiting to be built holds no entry, or only empty ones while the file is
// shut. A writer tells of a change the file already holds, so a list still
// waiting has nothing to do: its build reads the change from the file. Beside
// each entry the list holds it read as an alarm, in the forms of the locale
// in use when it was read, so that a scan reads no text. Only the memos with
// an alarm take room, in the order of their records: most memos have none.
class AlarmEntries {
 public:
  // file and count are the window's: the memo file and the records of it the
  // window counts, both living as long as the list.
  AlarmEntries(RecordFile &file, const qint32 &count);

  // What a build came to. Built: the list holds the file as it is. Failed: a
  // record could not be read, why says which and why, and the entries from it
  // on are empty. Shut: the file is not open; every entry reads empty and the
  // list waits on for the file to come back.
  struct Outcome {
    enum Result { Built, Failed, Shut };
    Result result = Built;
    QString why;
  };

  // Forgets every entry: the list waits to be built afresh.
  void startOver();
  // No memo file: entry 0 alone, and nothing to build.
  void clear();
  // Waits to be built.
  bool waiting() const { return m_waiting; }
  // Builds the list from records 1 to the count of the file as it is now.
  Outcome build();

  // Every entry, empty ones too, entry i at place i.
  QStringList entries() const;
  qsizetype size() const { return m_size; }
  const QString &at(qsizetype i) const;
  const alarmdue::Alarm &alarmAt(qsizetype i) const;
  // The first record after after whose entry is not empty, or, when there is
  // none, the first the list does not reach: no record between has an alarm.
  qint32 nextAlarm(qint32 after) const;

  // The file has gained memoRecord at its end, counted already.
  void appended(const char *memoRecord);
  // Record n of the file now holds memoRecord.
  void rewritten(qint32 n, const char *memoRecord);
  // Record n has left the file, the count already less.
  void removed(qint32 n);

 private:
  struct Held {
    qint32 record;
    QString entry;
    alarmdue::Alarm alarm;
  };
  // The place in m_held of record n, or where it would go.
  QList<Held>::const_iterator find(qint32 n) const;
  void set(qint32 n, const char *memoRecord);

  RecordFile &m_file;
  const qint32 &m_count;
  QList<Held> m_held;  // the entries that are not empty, by record
  qsizetype m_size = 1;
  bool m_waiting = false;
  // What an entry without an alarm reads.
  const QString m_noEntry;
  const alarmdue::Alarm m_noAlarm;
};
