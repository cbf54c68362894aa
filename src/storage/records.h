#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// A fixed-width text field of a record: its byte offset and width.
struct Field {
  int offset;
  int width;
};

// Removes leading and trailing blanks (0x20 only; tabs and line breaks stay).
QString trimBlanks(const QString &text);

// A record buffer of L bytes with the field operations: store a text (cut to
// the width or filled out with blanks), fetch it raw, fetch it trimmed.
template <int L>
struct RecordBuffer {
  static constexpr int Length = L;
  std::array<char, L> bytes;

  RecordBuffer() { bytes.fill(' '); }
  void store(Field f, const QString &text);
  QString raw(Field f) const;
  QString trimmed(Field f) const { return trimBlanks(raw(f)); }
  char *data() { return bytes.data(); }
  const char *data() const { return bytes.data(); }
};

struct MemoRecord : RecordBuffer<1080> {
  static constexpr Field MemoTo{0, 25};
  static constexpr Field MemoFrom{25, 25};
  static constexpr Field MemoStamp{50, 30};
  static constexpr Field MemoText{80, 940};
  static constexpr Field AlarmTime{1020, 30};
  static constexpr Field AlarmDate{1050, 30};
};

struct UserRecord : RecordBuffer<40> {
  static constexpr Field UserName{0, 30};
  static constexpr Field UserPassword{30, 10};
};

// The alarm list entry of a memo: trimmed date directly followed by trimmed
// time. Works on a raw record in a block read so a scan decodes nothing else.
QString alarmEntry(const char *rec);

// The raw MemoTo field of a memo record, trimmed, compared with a name
// without building strings for the other fields.
bool memoToEquals(const char *rec, const QString &trimmedName);

// The same comparison made once per record of a scan: the name is encoded
// once, and a field that starts with its first letter is compared as bytes.
class MemoToMatcher {
 public:
  explicit MemoToMatcher(const QString &trimmedName);
  bool operator()(const char *rec) const;

 private:
  QString m_name;
  QByteArray m_key;  // the name filled out to the field's width; empty when no field can hold it
};

extern template struct RecordBuffer<1080>;
extern template struct RecordBuffer<40>;
