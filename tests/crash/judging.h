#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>

#include "support/answeringplatform.h"

// What the crash programs know of the data files and of an operation's two
// outcomes, and how they look at a folder a stop left.
namespace crash {

struct Operation;
struct Call;

extern const QString Memos, Book;
extern const QStringList DataFiles;
// The copy a compaction of each data file writes beside it before it takes the file's name.
extern const QMap<QString, QString> CompactionCopies;

int recordLength(const QString &file);

// A data file as found: absent, or its bytes.
using FileState = std::optional<QByteArray>;
using Files = QMap<QString, FileState>;

Files snapshot(const QString &folder);

// The records of a file as the program counts them: the bytes after the last
// whole record are no content of it, nor is a last record whose first 512
// bytes (or all, if fewer) are zeros: an append torn on its way to the disk.
FileState wholeRecords(const QString &file, const FileState &state);

// The old and new content of an operation's files, and how to tell them.
class Outcomes {
 public:
  Outcomes(const Operation &op, Files before, Files after);

  bool isOld(const QString &file, const FileState &state) const;
  // A password field holds a fresh salt each time: it is new when it holds the new password.
  bool isNew(const QString &file, const FileState &state);

  const Files &oldFiles() const { return m_old; }
  const Files &newFiles() const { return m_new; }

 private:
  bool holdsNewPassword(const QByteArray &stored);

  const Operation &m_op;
  Files m_old, m_new;
  std::mutex m_mutex;
  QMap<QByteArray, bool> m_matches;
};

// Whether a fault of kind can come at call.
bool applies(const QString &kind, const Call &call);

// What the clean run shows an operation writes, each of which some stop must catch half-way.
struct Writes {
  bool appends = false;   // a record at the end of a file: a cut leaves a partial record
  bool rewrites = false;  // a record in place, described first: a cut leaves it torn
  QStringList copies;     // a compaction's copy: a stop leaves it beside the data files

  Writes(const QList<Call> &calls, const Outcomes &outcomes);
};

// Starts the window in folder over a platform that records what it shows.
QList<AnsweringPlatform::Box> startIn(const QString &folder);

bool containsAny(const QString &text, const QStringList &parts);

// The operation's files a box is about: those it names, or all when it names none.
QStringList filesOf(const Operation &op, const QString &text);

// What the next compaction of each file (its first record removed) does
// wrong, from the files started in folder: nothing when it works.
QStringList compactionProblems(const QString &folder, const Files &started);

// The files a run starts from, kept in folder/master, and their copy into folder/data.
void makeMaster(const Operation &op, const QString &folder);
void copyMaster(const QString &master, const QString &folder);

}  // namespace crash
