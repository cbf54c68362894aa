#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// A disk that keeps only what was flushed, rebuilt from the fault layer's
// journal of a run (journal.h), and the states a power cut may leave on it.
namespace crash {

struct DiskEvent {
  int type = 0;
  qint64 call = 0, ino = 0, a = 0;
  QString name, to;
  QByteArray data;
};

// The journal at path, in order; empty, with *why saying so, when it cannot be read whole.
QList<DiskEvent> readJournal(const QString &path, QString *why);

// What a folder holds: the bytes of each plain file, by name.
using Folder = QMap<QString, QByteArray>;

Folder readFolder(const QString &path);
// The same for two folders exactly when they hold the same.
QByteArray keyOf(const Folder &folder);
// Makes path (a folder that must not exist yet) hold exactly folder.
bool writeFolder(const QString &path, const Folder &folder);

class DiskModel {
 public:
  // A folder whose content is all on disk.
  explicit DiskModel(const Folder &start);

  // Replays one entry of the journal; false, with problem() saying why, when
  // it names a file the model does not know.
  bool apply(const DiskEvent &event);
  QString problem() const { return m_problem; }

  // How many states a power cut now may leave (each counted once however it comes about).
  qint64 stateCount() const;
  // The states a power cut now may leave: each file what its last flush made
  // durable, then any prefix of its later writes and cuts in order, the last
  // write torn at a 512-byte sector boundary it crosses, or, when it makes the
  // file longer, with the new length on disk before its data (zeros), or, when
  // it writes only past the end, with its sectors from one at least 512 bytes
  // into it on disk and the ones before not (zeros, then data); the
  // folder's names what its last flush left, then any prefix of the later
  // creations, renames and removals. All of them when there are at most most
  // (or most is 0); otherwise most of them, drawn with seed, always with the
  // states where every file and every name is as last flushed, or as the
  // program left it.
  QList<Folder> states(qint64 most, quint32 seed) const;

 private:
  struct Pending {
    bool cut = false;  // a cut to offset, or data written at it
    qint64 offset = 0;
    QByteArray data;
  };
  struct File {
    QByteArray durable;
    QList<Pending> pending;
  };
  struct NameChange {
    enum Kind { Made, Renamed, Removed } kind;
    QString name, to;
    int file = -1;
  };

  int fileOf(qint64 ino);
  QList<QByteArray> contentsOf(const File &file) const;
  QMap<QString, int> namesAfter(qsizetype changes) const;

  QList<File> m_files;
  QMap<qint64, int> m_byInode;
  QMap<QString, int> m_durableNames, m_names;
  QList<NameChange> m_pendingNames;
  QString m_problem;
};

}  // namespace crash
