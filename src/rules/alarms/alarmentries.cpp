#include "rules/alarms/alarmentries.h"

#include "storage/records.h"

AlarmEntries::AlarmEntries(RecordFile &file, const qint32 &count) : m_file(file), m_count(count) {}

void AlarmEntries::set(qsizetype i, const char *memoRecord) {
  m_entries[i] = alarmEntry(memoRecord);
  m_alarms[i] = alarmdue::readAlarm(m_entries.at(i));
}

void AlarmEntries::startOver() {
  m_entries.clear();
  m_alarms.clear();
  m_waiting = true;
}

void AlarmEntries::clear() {
  m_entries = QStringList{QString()};
  m_alarms = QList<alarmdue::Alarm>{alarmdue::Alarm()};
  m_waiting = false;
}

AlarmEntries::Outcome AlarmEntries::build() {
  m_entries = QStringList(m_count + 1);
  m_alarms = QList<alarmdue::Alarm>(m_count + 1);
  if (!m_file.isOpen()) {
    m_waiting = true;
    return {Outcome::Shut, {}};
  }
  m_waiting = false;
  const RecordFile::Scan scanned = m_file.scan(1, m_count, [this](qint32 n, const char *bytes) {
    set(n, bytes);
    return true;
  });
  if (scanned == RecordFile::Scan::Failed) return {Outcome::Failed, m_file.errorString()};
  return {Outcome::Built, {}};
}

void AlarmEntries::appended(const char *memoRecord) {
  if (m_waiting) return;
  m_entries.append(QString());
  m_alarms.append(alarmdue::Alarm());
  set(m_entries.size() - 1, memoRecord);
}

void AlarmEntries::rewritten(qint32 n, const char *memoRecord) {
  if (!m_waiting && n > 0 && n < m_entries.size()) set(n, memoRecord);
}

void AlarmEntries::removed(qint32 n) {
  if (m_waiting || n <= 0 || n >= m_entries.size()) return;
  m_entries.removeAt(n);
  m_alarms.removeAt(n);
}
