#include "storage/changerecord.h"

#include <QFileInfo>
#include <cstring>

namespace changerecord {
namespace {

// Magic, record length, record number; then both records, then the checksum.
constexpr char Magic[8] = {'N', 'V', 'C', 'H', 'A', 'N', 'G', '1'};
// The record length stands at offset 8, the record number at 12 and the first image at 16.
constexpr int HeaderBytes = 8 + 4 + 4;
constexpr int ChecksumBytes = 8;

// FNV-1a: enough to tell a description cut short or half flushed from a whole one.
quint64 checksum(QByteArrayView bytes) {
  quint64 h = 14695981039346656037ULL;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

// Lowest byte first, whatever the machine's own order: 258 in four bytes is 2, 1, 0, 0.
void putNumber(QByteArray &out, quint64 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xff));
}

quint64 number(QByteArrayView in, qsizetype at, int bytes) {
  quint64 value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  return value;
}

}  // namespace

// Only the last suffix is replaced and any folder is dropped: a/memo.v2.dat gives memo.v2.chg.
QString nameFor(const QString &fileName) { return QFileInfo(fileName).completeBaseName() + QStringLiteral(".chg"); }

QString draftNameFor(const QString &fileName) { return nameFor(fileName) + QStringLiteral(".new"); }

QString keptNameFor(const QString &fileName, int nth) {
  return nameFor(fileName) + QStringLiteral(".kept") + (nth > 1 ? QStringLiteral(".%1").arg(nth) : QString());
}

// Records of 100 bytes give 16 + 200 + 8 = 224.
qint64 sizeFor(int recordLength) { return HeaderBytes + 2 * qint64(recordLength) + ChecksumBytes; }

QByteArray encode(const Change &change) {
  QByteArray out(Magic, sizeof Magic);
  putNumber(out, quint64(change.before.size()), 4);
  putNumber(out, quint64(change.n), 4);
  out += change.before;
  out += change.after;
  // The sum is taken before its own bytes are appended, so it covers everything ahead of it.
  putNumber(out, checksum(out), ChecksumBytes);
  return out;
}

std::optional<Change> decode(QByteArrayView bytes, int recordLength) {
  // The size comes first, as the reads at fixed offsets below rely on it.
  if (recordLength <= 0 || bytes.size() != sizeFor(recordLength)) return {};
  if (std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) return {};
  if (number(bytes, 8, 4) != quint64(recordLength)) return {};
  const qsizetype body = bytes.size() - ChecksumBytes;
  if (number(bytes, body, ChecksumBytes) != checksum(bytes.first(body))) return {};
  const quint64 n = number(bytes, 12, 4);
  if (n < 1 || n > 0x7fffffff) return {};
  Change change;
  change.n = qint32(n);
  change.before = bytes.sliced(HeaderBytes, recordLength).toByteArray();
  change.after = bytes.sliced(HeaderBytes + recordLength, recordLength).toByteArray();
  return change;
}

// A record that matches neither image, such as one half written, gets the before image. The result
// refers into change, which must outlive it.
const QByteArray &imageToKeep(QByteArrayView record, const Change &change) {
  return record == QByteArrayView(change.after) ? change.after : change.before;
}

Patch abandon(const Change &change) {
  Change never = change;
  char &last = never.after.back();
  for (last = 1; last == change.before.back() || last == change.after.back();) ++last;
  const QByteArray bytes = encode(never);
  const qint64 offset = HeaderBytes + 2 * qint64(change.after.size()) - 1;
  return {offset, bytes.mid(offset)};
}

}  // namespace changerecord
