// The description of a record rewrite, as the next open reads it from disk,
// and what it makes the next open put in the record, whatever the record holds.
//
// The whole input is read as a description of 40-byte and of 1080-byte
// records. Its first 80 bytes are also the records before and after a
// change; the bytes after them, where there are any (0 where not), choose
// the record number (4 bytes), where a write of after over before stopped
// (1), which bytes of a record of pieces come from after (5, a bit each),
// and which byte of the description to spoil and how (3).
#include <array>
#include <cstdint>

#include "fuzzcheck.h"
#include "storage/changerecord.h"

namespace {

constexpr int Length = 40;

void check(bool ok, const char *what) {
  if (!ok) fuzz::fault("fuzz_changerecord", what);
}

// The input's bytes after the two records, one at a time, then zeros.
class Choices {
 public:
  explicit Choices(QByteArrayView rest) : m_rest(rest) {}
  quint8 byte() { return m_at < m_rest.size() ? quint8(m_rest[m_at++]) : 0; }
  quint32 number(int bytes) {
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i) value |= quint32(byte()) << (8 * i);
    return value;
  }

 private:
  QByteArrayView m_rest;
  qsizetype m_at = 0;
};

bool same(const changerecord::Change &a, const changerecord::Change &b) {
  return a.n == b.n && a.before == b.before && a.after == b.after;
}

// Whatever the bytes, a description is read back only when it is one, whole.
void readAsDescription(QByteArrayView bytes) {
  for (const int length : {Length, 1080}) {
    const std::optional<changerecord::Change> change = changerecord::decode(bytes, length);
    if (!change) continue;
    check(change->n >= 1, "a description of record 0 or less");
    check(change->before.size() == length && change->after.size() == length, "a description of the wrong length");
    check(changerecord::encode(*change) == bytes, "a description did not encode back to itself");
    check(changerecord::imageToKeep(change->before, *change) == change->before &&
              changerecord::imageToKeep(change->after, *change) == change->after,
          "a whole record not kept as it is");
  }
}

// A change made of the input: its description reads back as it was, and
// nothing less or spoilt reads as one.
void describe(const changerecord::Change &change, Choices &choices) {
  const QByteArray described = changerecord::encode(change);
  const std::optional<changerecord::Change> back = changerecord::decode(described, Length);
  check(back && same(*back, change), "a description did not read back as the change it describes");
  check(!changerecord::decode(described, 1080), "a description read for records of another length");
  const qsizetype cut = choices.number(2) % described.size();
  check(!changerecord::decode(QByteArrayView(described).first(cut), Length), "a description cut short was read");
  check(!changerecord::decode(described + char(choices.byte()), Length), "a description with more after it was read");
  QByteArray spoilt = described;
  const qsizetype at = choices.number(2) % spoilt.size();
  spoilt[at] = char(spoilt[at] ^ (choices.byte() | 1));
  check(!changerecord::decode(spoilt, Length), "a description with a byte spoilt was read");
}

// The records a write of after over before may leave, and some it cannot:
// only the whole new record is kept, anything else is the old one again.
void tear(const changerecord::Change &change, Choices &choices) {
  const QByteArray &before = change.before, &after = change.after;
  auto putBack = [&](QByteArrayView record) {
    return changerecord::imageToKeep(record, change) == (record == QByteArrayView(after) ? after : before);
  };
  check(changerecord::imageToKeep(before, change) == before && changerecord::imageToKeep(after, change) == after,
        "a whole record not kept as it is");

  // A write that stopped at a byte: after up to it, before from it on.
  const int stop = choices.byte() % (Length + 1);
  const QByteArray stopped = after.first(stop) + before.sliced(stop);
  check(putBack(stopped), "a write stopped part-way not undone");

  // Pieces of each in any order, as pages and sectors may land.
  QByteArray pieces = before;
  std::array<quint8, 5> mask{};
  for (quint8 &m : mask) m = choices.byte();
  for (int i = 0; i < Length; ++i)
    if (mask[i / 8] & (1 << (i % 8))) pieces[i] = after[i];
  check(putBack(pieces), "a record of pieces not undone");

  // A byte that is neither record's at its place, as a sector the disk lost may hold.
  const int at = int(choices.byte() % Length);
  char other = 0;
  while (other == before[at] || other == after[at]) ++other;
  QByteArray foreign = pieces;
  foreign[at] = other;
  check(changerecord::imageToKeep(foreign, change) == before, "a record with a byte of neither not undone");

  // Only the whole record is the new one.
  check(changerecord::imageToKeep(QByteArrayView(after).first(Length - 1), change) == before,
        "a short record kept as new");
  check(changerecord::imageToKeep(after + after.first(1), change) == before, "a long record kept as new");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  readAsDescription(bytes);
  if (bytes.size() < 2 * Length) return 0;
  Choices choices(bytes.sliced(2 * Length));
  changerecord::Change change;
  change.n = qint32(choices.number(4) % 0x7fffffffu) + 1;
  change.before = bytes.first(Length).toByteArray();
  change.after = bytes.sliced(Length, Length).toByteArray();
  describe(change, choices);
  tear(change, choices);
  return 0;
}
