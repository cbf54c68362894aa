#include "storage/records.h"

#include <cstring>
#include <initializer_list>

#include "storage/cp1252.h"

QString trimBlanks(const QString &text) {
  qsizetype first = 0, last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  return text.mid(first, last - first);
}

template <int L>
void RecordBuffer<L>::store(Field f, const QString &text) {
  const QByteArray encoded = cp1252::encode(text.left(f.width));
  std::memset(bytes.data() + f.offset, ' ', f.width);
  std::memcpy(bytes.data() + f.offset, encoded.constData(), encoded.size());
}

template <int L>
QString RecordBuffer<L>::raw(Field f) const {
  return cp1252::decode(QByteArrayView(bytes.data() + f.offset, f.width));
}

template struct RecordBuffer<1080>;
template struct RecordBuffer<40>;

namespace {

// The fields follow each other without a gap and fill the record, and a record
// in memory is its bytes alone, so the files are records back to back.
constexpr bool fieldsFill(std::initializer_list<Field> fields, int length) {
  int at = 0;
  for (const Field &f : fields) {
    if (f.offset != at) return false;
    at += f.width;
  }
  return at == length;
}
static_assert(fieldsFill({MemoRecord::MemoTo, MemoRecord::MemoFrom, MemoRecord::MemoStamp, MemoRecord::MemoText,
                          MemoRecord::AlarmTime, MemoRecord::AlarmDate},
                         MemoRecord::Length));
static_assert(fieldsFill({UserRecord::UserName, UserRecord::UserPassword}, UserRecord::Length));
static_assert(sizeof(MemoRecord) == MemoRecord::Length && sizeof(UserRecord) == UserRecord::Length);

QByteArrayView trimmedBytes(const char *p, int width) {
  int first = 0, last = width;
  while (first < last && p[first] == ' ') ++first;
  while (last > first && p[last - 1] == ' ') --last;
  return QByteArrayView(p + first, last - first);
}

}  // namespace

QString alarmEntry(const char *rec) {
  // Most memos have no alarm: both fields, side by side, are blanks.
  static_assert(MemoRecord::AlarmDate.offset == MemoRecord::AlarmTime.offset + MemoRecord::AlarmTime.width);
  static const QByteArray blanks(MemoRecord::AlarmTime.width + MemoRecord::AlarmDate.width, ' ');
  if (std::memcmp(rec + MemoRecord::AlarmTime.offset, blanks.constData(), blanks.size()) == 0) return {};
  const QByteArrayView date = trimmedBytes(rec + MemoRecord::AlarmDate.offset, MemoRecord::AlarmDate.width);
  const QByteArrayView time = trimmedBytes(rec + MemoRecord::AlarmTime.offset, MemoRecord::AlarmTime.width);
  return cp1252::decode(date) + cp1252::decode(time);
}

bool memoToEquals(const char *rec, const QString &trimmedName) {
  const QByteArrayView to = trimmedBytes(rec + MemoRecord::MemoTo.offset, MemoRecord::MemoTo.width);
  return to.size() == trimmedName.size() && cp1252::decode(to) == trimmedName;
}

MemoToMatcher::MemoToMatcher(const QString &trimmedName) : m_name(trimmedName) {
  if (!trimmedName.isEmpty() && trimmedName.size() <= MemoRecord::MemoTo.width && cp1252::canEncode(trimmedName))
    m_key = cp1252::encode(trimmedName).leftJustified(MemoRecord::MemoTo.width, ' ');
}

bool MemoToMatcher::operator()(const char *rec) const {
  // A field that starts with a letter equals the trimmed name exactly when it
  // is the name filled out with blanks; one that starts with a blank is trimmed.
  if (rec[0] != ' ')
    return !m_key.isEmpty() &&
           std::memcmp(rec + MemoRecord::MemoTo.offset, m_key.constData(), MemoRecord::MemoTo.width) == 0;
  return memoToEquals(rec, m_name);
}
