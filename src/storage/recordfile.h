#pragma once

#include <QString>
#include <functional>

#include "storage/records.h"

// One open file of fixed-length records in the current folder. Nothing is
// cached: every read goes to the file and every write reaches the disk before
// it reports success. Failures come back as values; errorString() says why.
class RecordFile {
 public:
  using Visit = std::function<bool(qint32 n, const char *bytes)>;
  RecordFile() = default;
  ~RecordFile() { close(); }
  RecordFile(const RecordFile &) = delete;
  RecordFile &operator=(const RecordFile &) = delete;

  // The most records a file holds: record numbers and the walks over a file
  // count in 16 bits.
  static constexpr qint32 MaxRecords = 32767;

  // Opens for reading and writing, creating the file empty when missing. A
  // link is followed to the file it leads to; a link that leads nowhere is a
  // file that cannot be opened, and nothing is made through it. A record left
  // half rewritten by an earlier stop is put back as it was first.
  bool open(const QString &name, int recordLength);
  void close();
  bool isOpen() const { return m_fd >= 0; }
  QString errorString() const { return m_error; }
  // What the user must hear about a file that did open: it holds more records
  // than can be used (then nothing is written to it), or it was just made and
  // the disk did not confirm it. Empty otherwise.
  QString notice() const { return m_notice; }

  // File length divided by the record length, at most MaxRecords; a trailing
  // partial record is not counted.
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
  // file past MaxRecords is never written, and one at it takes no more.
  bool write(qint32 n, const char *buffer);
  template <int L>
  bool write(qint32 n, const RecordBuffer<L> &rec) {
    return write(n, rec.data());
  }

  // The buffer of a scan: as many whole records as fit, read with one pread
  // each time it has been visited. The size is the one bench_viewlist finds
  // fastest; see README.
  static constexpr qint64 ScanBlockBytes = 256 * 1024;

  // Calls visit for records first to last in order. They are read in blocks
  // of blockBytes into a buffer the scan owns, which bytes points into during
  // the call only. Stops and returns false when visit returns false, or when
  // a record cannot be read, the file having ended before it (another program
  // cut it after it was counted) or the disk having failed; errorString() then
  // says which record and why, and every record read before it has been visited.
  bool scan(qint32 first, qint32 last, const Visit &visit, qint64 blockBytes = ScanBlockBytes) const;
  // Records 1 to count(), as the file stands now.
  bool scan(const Visit &visit) const { return scan(1, count(), visit); }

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
  bool append(qint32 n, const char *buffer, qint64 oldSize, bool regular);
  bool rewrite(qint32 n, const char *buffer);
  bool putBackHalfWritten();
  QString overfullText() const;

  int m_fd = -1;
  int m_length = 0;
  QString m_name;
  mutable QString m_error;
  QString m_notice;
};
