#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// A record rewritten in place is first described in a small file beside its
// record file, on disk under its own name before the record is touched: the
// record's number, its bytes before and after, and a checksum of all that. A
// write of the record that stops half-way (a kill between two pages, a power
// cut, a disk that fills) leaves a record made of pieces of the two, or of
// neither, which the next open of the file puts back by this description.
namespace changerecord {

// "Memos.dat" is described in "Memos.chg", beside it.
QString nameFor(const QString &fileName);
// The description is written and flushed as "Memos.chg.new" and only then
// takes its name, so that whatever has that name after any stop is a whole one.
QString draftNameFor(const QString &fileName);
// A description that cannot be used is moved aside, never deleted nor put
// over another moved aside before it: to "Memos.chg.kept", or, when that is
// taken, "Memos.chg.kept.2" and so on up to MostKept.
QString keptNameFor(const QString &fileName, int nth = 1);
constexpr int MostKept = 999;

struct Change {
  qint32 n = 0;  // record number, from 1
  QByteArray before;
  QByteArray after;
};

QByteArray encode(const Change &change);

// The size of the description of a change of records of recordLength.
qint64 sizeFor(int recordLength);

// The change described by bytes, for records of recordLength; nothing when
// they are not a whole, intact description of such a change.
std::optional<Change> decode(QByteArrayView bytes, int recordLength);

// What a record must hold once an interrupted change of it is finished: the
// new image when it holds exactly that, the old one otherwise. A change that
// was never confirmed is undone whole, whatever part of it reached the disk.
const QByteArray &imageToKeep(QByteArrayView record, const Change &change);

// A change said to have failed whose record could not be put back: it is
// abandoned, so that the record goes back to its old image even when what
// reached it is the whole new one. The description stays in the format
// above, which any reader takes as whole: its new image is made one that no
// record can hold, its last byte neither the old one's, the new one's nor
// zero (what a torn write leaves there). What to write over the description
// for that: its last new byte and the checksum, bytes in one sector for
// records of 40 and of 1080 bytes, so that a stop leaves the description
// whole, abandoned or not.
struct Patch {
  qint64 offset = 0;
  QByteArray bytes;
};
Patch abandon(const Change &change);

}  // namespace changerecord
