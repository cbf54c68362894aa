#include "rules/alarms/alarmentries.h"

#include <algorithm>

#include "storage/records.h"

AlarmEntries::AlarmEntries(RecordFile &file, const qint32 &count) : m_file(file), m_count(count) {}

QList<AlarmEntries::Held>::const_iterator AlarmEntries::find(qint32 n) const {
  return std::lower_bound(m_held.cbegin(), m_held.cend(), n, [](const Held &h, qint32 r) { return h.record < r; });
}

void AlarmEntries::set(qint32 n, const char *memoRecord) {
  const qsizetype at = find(n) - m_held.cbegin();
  const bool held = at < m_held.size() && m_held.at(at).record == n;
  QString entry = alarmEntry(memoRecord);
  if (entry.isEmpty()) {
    if (held) m_held.removeAt(at);
    return;
  }
  const alarmdue::Alarm alarm = alarmdue::readAlarm(entry);
  if (held)
    m_held[at] = {n, std::move(entry), alarm};
  else
    m_held.insert(at, {n, std::move(entry), alarm});
}

void AlarmEntries::startOver() {
  m_held.clear();
  m_size = 0;
  m_waiting = true;
}

void AlarmEntries::clear() {
  m_held.clear();
  m_size = 1;
  m_waiting = false;
}

AlarmEntries::Outcome AlarmEntries::build() {
  m_held.clear();
  m_size = m_count + 1;
  if (!m_file.isOpen()) {
    m_waiting = true;
    return {Outcome::Shut, {}};
  }
  m_waiting = false;
  const RecordFile::Scan scanned = m_file.scan(1, m_count, [this](qint32 n, const char *bytes) {
    // In the order of the records, so each goes at the end.
    QString entry = alarmEntry(bytes);
    if (!entry.isEmpty()) {
      const alarmdue::Alarm alarm = alarmdue::readAlarm(entry);
      m_held.append({n, std::move(entry), alarm});
    }
    return true;
  });
  if (scanned == RecordFile::Scan::Failed) return {Outcome::Failed, m_file.errorString()};
  return {Outcome::Built, {}};
}

QStringList AlarmEntries::entries() const {
  QStringList all(m_size);
  for (const Held &h : m_held) all[h.record] = h.entry;
  return all;
}

const QString &AlarmEntries::at(qsizetype i) const {
  const auto it = find(qint32(i));
  return it != m_held.cend() && it->record == i ? it->entry : m_noEntry;
}

const alarmdue::Alarm &AlarmEntries::alarmAt(qsizetype i) const {
  const auto it = find(qint32(i));
  return it != m_held.cend() && it->record == i ? it->alarm : m_noAlarm;
}

qint32 AlarmEntries::nextAlarm(qint32 after) const {
  // Past a list shorter than after, the next record is out of its reach already.
  const qint32 past = qMax(qint32(m_size), after + 1);
  const auto it = find(after + 1);
  return it != m_held.cend() && it->record < past ? it->record : past;
}

void AlarmEntries::appended(const char *memoRecord) {
  if (m_waiting) return;
  ++m_size;
  set(qint32(m_size - 1), memoRecord);
}

void AlarmEntries::rewritten(qint32 n, const char *memoRecord) {
  if (!m_waiting && n > 0 && n < m_size) set(n, memoRecord);
}

void AlarmEntries::removed(qint32 n) {
  if (m_waiting || n <= 0 || n >= m_size) return;
  auto it = m_held.begin() + (find(n) - m_held.cbegin());
  if (it != m_held.end() && it->record == n) it = m_held.erase(it);
  for (; it != m_held.end(); ++it) --it->record;
  --m_size;
}
