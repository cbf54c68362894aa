#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// A record rewritten in place is first described in a small file beside its
// record file, written and flushed before the record is touched: the record's
// number, its bytes before and after, and a checksum of all that. A write of
// the record that stops half-way (a kill between two pages, a power cut, a
// disk that fills) leaves a record made of pieces of the two, which the next
// open of the file recognises by this description and puts back as it was.
namespace changerecord {

// "Memos.dat" is described in "Memos.chg", beside it.
QString nameFor(const QString &fileName);

struct Change {
  qint32 n = 0;  // record number, from 1
  QByteArray before;
  QByteArray after;
};

QByteArray encode(const Change &change);

// The change described by bytes, for records of recordLength; nothing when
// they are not a whole, intact description of such a change.
std::optional<Change> decode(QByteArrayView bytes, int recordLength);

// True when record is neither before nor after but each of its bytes is the
// one of before or of after at that place: a write of after over before that
// stopped part-way.
bool isTorn(QByteArrayView record, const Change &change);

}  // namespace changerecord
