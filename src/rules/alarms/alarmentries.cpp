#include "rules/alarms/alarmentries.h"

#include "storage/records.h"

AlarmEntries::AlarmEntries(RecordFile &file, const qint32 &count, std::function<void(bool whole)> scanned)
    : m_file(file), m_count(count), m_scanned(std::move(scanned)) {}

void AlarmEntries::startOver() {
  m_entries.clear();
  m_waiting = true;
}

void AlarmEntries::clear() {
  m_entries = QStringList{QString()};
  m_waiting = false;
}

void AlarmEntries::build() {
  m_entries = QStringList(m_count + 1);
  if (!m_file.isOpen()) return;
  // Done before the scan: what the scan's report opens (a box, with an event
  // loop of its own) finds the list built as far as the scan got.
  m_waiting = false;
  const bool whole = m_file.scan(1, m_count, [this](qint32 n, const char *bytes) {
    m_entries[n] = alarmEntry(bytes);
    return true;
  });
  if (m_scanned) m_scanned(whole);
}

void AlarmEntries::appended(const char *memoRecord) {
  if (!complete()) m_entries.append(alarmEntry(memoRecord));
}

void AlarmEntries::rewritten(qint32 n, const char *memoRecord) {
  if (!complete() && n > 0 && n < m_entries.size()) m_entries[n] = alarmEntry(memoRecord);
}

void AlarmEntries::removed(qint32 n) {
  if (!complete() && n > 0 && n < m_entries.size()) m_entries.removeAt(n);
}
