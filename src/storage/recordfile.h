#pragma once

#include <QString>
#include <functional>

#include "storage/filemap.h"
#include "storage/records.h"

// One open file of fixed-length records in the current folder. Nothing is
// cached: every read goes to the file and every write reaches the disk before
// it reports success. Failures come back as values; errorString() says why.
// Scans read through a shared mapping of the file, kept from one scan to the
// next and let go with the handle: the file's own pages, not a copy, so every
// write shows in it at once. Each scan looks at the file's size first and
// reads no further.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile() { close(); }
  RecordFile(const RecordFile &) = delete;
  RecordFile &operator=(const RecordFile &) = delete;

  // The most records a file holds: record numbers and the walks over a file
  // count in 16 bits.
  static constexpr qint32 MaxRecords = 32767;

  // Opens for reading and writing, creating the file empty when missing. A
  // link is followed to the file it leads to; a link that leads nowhere, or
  // to anything but a plain file (a device, a pipe), is a file that cannot be
  // opened, and nothing is made through it. A change an earlier stop left
  // unfinished is finished first (see recoverChange); when that cannot be
  // done, the file does not open and errorString() says why.
  bool open(const QString &name, int recordLength);
  void close();
  bool isOpen() const { return m_fd >= 0; }
  QString errorString() const { return m_error; }
  // What the user must hear about a file that did open: it holds more records
  // than can be used (then nothing is written to it), it was just made and
  // the disk did not confirm it, or a change record beside it could not be
  // used and was moved aside. Lines of text, or empty.
  QString notice() const { return m_notice; }

  // File length divided by the record length, at most MaxRecords; a trailing
  // partial record is not counted, nor is a last record of zero bytes only:
  // no record the program writes is one, and an append whose new length
  // reached the disk before its data leaves one. The next append overwrites
  // either. Scans read exactly these records.
  qint32 count() const;

  // Copies record n (1 to count) into buffer.
  bool read(qint32 n, char *buffer) const;
  template <int L>
  bool read(qint32 n, RecordBuffer<L> &rec) const {
    return read(n, rec.data());
  }

  // Copies records first .. first + howMany - 1 into buffer, back to back.
  bool readBlock(qint32 first, qint32 howMany, char *buffer) const;

  // Writes record n; n = count + 1 appends. The record is on disk when this
  // returns true; a failure leaves the file as it was. A record rewritten in
  // place is whole old or whole new after any stop (see changerecord.h). A
  // file past MaxRecords is never written, and one at it takes no more. What
  // an earlier failed change left is finished first; while it cannot be, or
  // when a change record had to be moved aside, nothing is written and
  // errorString() says why.
  bool write(qint32 n, const char *buffer);
  template <int L>
  bool write(qint32 n, const RecordBuffer<L> &rec) {
    return write(n, rec.data());
  }

  // Calls visit for every record in order, through the mapping or, when the
  // file cannot be mapped, in large blocks. Stops early and returns false when
  // a read fails or visit returns false. A record the file loses to another
  // program while it is visited may be seen as zeros; the scan then stops
  // and returns false.
  bool scan(const std::function<bool(qint32 n, const char *bytes)> &visit) const;

  // Makes mainName (the file its link leads to, for a link) hold tempName's
  // content and removes tempName. The new content is on disk before it takes
  // the main file's name, so a stop in the middle leaves either the old file
  // or the new one, never half of each. True once the name is replaced; when
  // the disk then does not confirm the replacement, *error says so.
  static bool replace(const QString &mainName, const QString &tempName, QString *error);

  // Removal by compaction: copies the records of mainName for which keep
  // returns true into tempName (started empty, beside the file mainName's
  // link leads to, with that file's permissions), then replaces mainName
  // with it. On any failure mainName keeps every record, tempName is removed
  // and *error says why. True once mainName holds the kept records; *error is
  // then empty, or says that the disk did not confirm the change. Both files
  // must not be open elsewhere for writing.
  static bool compact(const QString &mainName, const QString &tempName, int recordLength,
                      const std::function<bool(qint32 n)> &keep, QString *error);

 private:
  bool fail(const char *what);
  bool append(qint32 n, const char *buffer, qint64 oldSize);
  bool rewrite(qint32 n, const char *buffer);
  qint64 records(const struct stat &st) const;
  // Finishes a change an earlier stop or failure left, by the change record
  // beside the file: the record is put back to its old image, or kept when it
  // holds the new one, and the change record removed. A change record that
  // cannot be used (not a plain file, unreadable, cut short or damaged,
  // naming a record the file does not have, or another account's) is moved
  // aside, never used or deleted, and *notice says so. Called at open and
  // before every change of the file: the one place where a change record
  // found on disk is read or removed. False, with errorString() saying why,
  // when the file must take no change: the record cannot be put back, or the
  // change record can be neither removed nor moved aside.
  bool recoverChange(QString *notice);
  bool setAside(const QByteArray &described, const QString &why, QString *notice);
  bool blocked(const QString &what);
  QString overfullText() const;
  bool scanMapped(const char *base, qint32 total, const std::function<bool(qint32, const char *)> &visit) const;

  int m_fd = -1;
  int m_length = 0;
  mutable FileMap m_map;
  QString m_name;
  mutable QString m_error;
  QString m_notice;
};
