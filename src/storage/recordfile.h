#pragma once

#include <QString>
#include <functional>

#include "storage/records.h"

// One open file of fixed-length records in the current folder. Nothing is
// cached: every read goes to the file and every write reaches the disk before
// it reports success. Failures come back as values; errorString() says why.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile() { close(); }
  RecordFile(const RecordFile &) = delete;
  RecordFile &operator=(const RecordFile &) = delete;

  // Opens for reading and writing, creating the file empty when missing.
  // With startEmpty whatever had the name is removed first and the file is
  // created anew, never through a link.
  bool open(const QString &name, int recordLength, bool startEmpty = false);
  void close();
  bool isOpen() const { return m_fd >= 0; }
  QString errorString() const { return m_error; }

  // File length divided by the record length; a trailing partial record is not counted.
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
  // returns true. A failed or short write leaves the file as it was.
  bool write(qint32 n, const char *buffer);
  template <int L>
  bool write(qint32 n, const RecordBuffer<L> &rec) {
    return write(n, rec.data());
  }

  // Calls visit for every record in order, reading the file in large blocks.
  // Stops early and returns false when a read fails or visit returns false.
  bool scan(const std::function<bool(qint32 n, const char *bytes)> &visit) const;

  // Makes mainName hold tempName's content and removes tempName. The new
  // content is on disk before it takes the main file's name, so a stop in the
  // middle leaves either the old file or the new one, never half of each.
  static bool replace(const QString &mainName, const QString &tempName, QString *error);

  // Removal by compaction: copies the records of mainName for which keep
  // returns true into tempName (started empty), then replaces mainName with
  // it. On any failure mainName keeps every record and tempName is removed.
  // Both files must not be open elsewhere for writing.
  static bool compact(const QString &mainName, const QString &tempName, int recordLength,
                      const std::function<bool(qint32 n)> &keep, QString *error);

 private:
  bool fail(const char *what);

  int m_fd = -1;
  int m_length = 0;
  QString m_name;
  mutable QString m_error;
};
