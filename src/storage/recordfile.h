#pragma once

#include <sys/types.h>

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "storage/records.h"

// One open file of fixed-length records in the current folder. Nothing is
// cached: every read goes to the file and every write reaches the disk before
// it reports success. Failures come back as values; errorString() says why.
//
// A change is written only into the file the folder names: one removed or
// moved away under this copy is read as it is, but not changed.
//
// Several copies of the program, one per login, may work on the same file.
// Each operation holds an advisory lock of the file for exactly its length:
// shared to read, exclusive to change. A lock another program holds is
// waited for a few seconds at most (see LockWait), then the operation fails
// and says the file is in use. The lock is the file's own, so every
// name that leads to the file shares it. Under the lock the handle is first
// made to be the file the name now leads to (another copy's compaction may
// have replaced it), and a change first puts right what a copy that died in
// the middle of one left behind. A change asked for in the middle of a read
// of the same file (from a scan's visit, say) fails: errorString() says so.
//
// The file's folder is opened once, with the file, and every name the file
// has there (the file, its change record, a compaction's copy) is looked up,
// made, replaced and removed in that open folder without following a link:
// what was looked at is what is used, whatever another login of a shared
// folder puts under a name in between. A link that is followed (in a folder
// only its owner writes) is followed once, at open, to the folder and name of
// the file it leads to, which are used from then on.
class RecordFile {
 public:
  using Visit = std::function<bool(qint32 n, const char *bytes)>;
  // Records n to n + count - 1, back to back.
  using BlockVisit = std::function<bool(qint32 n, qint32 count, const char *bytes)>;
  RecordFile() = default;
  ~RecordFile() { close(); }
  RecordFile(const RecordFile &) = delete;
  RecordFile &operator=(const RecordFile &) = delete;

  // The most records a file holds: record numbers and the walks over a file
  // count in 16 bits.
  static constexpr qint32 MaxRecords = 32767;

  // How long an operation waits for a lock another program holds: long
  // enough for another copy's longest change, short enough that nobody takes
  // the window for hung.
  static constexpr std::chrono::milliseconds LockWaitLimit{5000};
  // The time between two tries of the lock.
  static constexpr std::chrono::milliseconds LockRetry{20};
  // How long a change looks again at a name it finds leading nowhere: on a
  // network folder another computer's client may move the file aside before
  // the new one takes its name (NFS does, for a file open there), and the
  // name leads nowhere in between. A file removed for good is said gone then.
  static constexpr std::chrono::milliseconds MissingNameWait{1000};
  struct LockWait {
    std::chrono::milliseconds limit = LockWaitLimit;
    // Called between tries (a window keeps itself painted there); returning
    // false ends the wait, and the operation fails as at the limit. Any
    // operation on this file asked for from inside it fails at once.
    std::function<bool()> between;
  };
  void setLockWait(LockWait wait) { m_wait = std::move(wait); }
  const LockWait &lockWait() const { return m_wait; }
  // Whether the last operation failed because another program held the file
  // (errorString() then says so and names the file) or its wait was ended.
  bool inUse() const { return m_inUse; }

  // Opens for reading and writing, creating the file empty when missing (in
  // a folder its group may write, readable and writable by the group). A
  // link is followed to the file it leads to, except in a folder others than
  // its owner may write, where a link is refused: anyone who can write there
  // could point it at another user's file. A link that leads nowhere, or to
  // anything but a plain file (a device, a pipe), is a file that cannot be
  // opened, and nothing is made through it. A change an earlier stop left
  // unfinished is finished first (see recoverChange); when that cannot be
  // done, the file does not open and errorString() says why. tempName is the
  // file a compaction of this one writes: one left by a copy that died is
  // removed at the next change.
  bool open(const QString &name, int recordLength, const QString &tempName = QString());
  void close();
  bool isOpen() const { return m_fd >= 0; }
  QString errorString() const { return m_error; }
  // What the user must hear about a file that did open: it holds more records
  // than can be used (then nothing is written to it), it was just made and
  // the disk did not confirm it, a change record beside it could not be
  // used and was moved aside, something that is no file (a folder) has the
  // name of the draft of a change record or of tempName, or it cannot be
  // locked (then this copy works on it as if it were alone). Lines of text,
  // or empty.
  QString notice() const { return m_notice; }

  // File length divided by the record length, at most MaxRecords; a trailing
  // partial record is not counted, nor is a last record whose first
  // TornSectorBytes (or all its bytes, if fewer) are zeros: no record the
  // program writes starts so, and an append torn on its way to the disk
  // leaves one, its new length there before its data, or its later sectors
  // there before its first. Such an append was never confirmed. The next
  // append overwrites either. Scans read exactly these records. 0 also when
  // the file cannot be looked at: see checkedCount.
  qint32 count();
  // The same, or nothing when the file cannot be held or looked at
  // (errorString() then says why, inUse() whether another program held it):
  // a count that failed is never taken for an empty file.
  std::optional<qint32> checkedCount();
  static constexpr int TornSectorBytes = 512;

  // Copies record n (1 to count) into buffer.
  bool read(qint32 n, char *buffer);
  template <int L>
  bool read(qint32 n, RecordBuffer<L> &rec) {
    return read(n, rec.data());
  }

  // Copies records first .. first + howMany - 1 into buffer, back to back.
  bool readBlock(qint32 first, qint32 howMany, char *buffer);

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

  // Appends the record at the end of the file as it stands, which another
  // copy may have lengthened since this one counted. Returns its number, or
  // 0 when it was not written.
  qint32 appendRecord(const char *buffer);
  template <int L>
  qint32 appendRecord(const RecordBuffer<L> &rec) {
    return appendRecord(rec.data());
  }

  // What a change that first looks at the record it acts on came to:
  // InUse, as Failed, when another program held the file (see inUse()).
  enum class Checked { Done, Changed, Failed, InUse };
  using StillShown = std::function<bool(const char *bytes)>;

  // Rewrites record n if, under the lock, it still holds what the window
  // showed (stillShown looks at its bytes); otherwise writes nothing and
  // answers Changed: another copy changed, moved or removed it.
  Checked rewriteIf(qint32 n, const char *buffer, const StillShown &stillShown);
  template <int L>
  Checked rewriteIf(qint32 n, const RecordBuffer<L> &rec, const StillShown &stillShown) {
    return rewriteIf(n, rec.data(), stillShown);
  }

  // Whether the file has changed through another copy's hands since this
  // copy last asked or opened it: its length, its time of change or the file
  // the name leads to. Looking takes the change in.
  bool changedElsewhere();
  // Whether, since then, the handle has followed the name to a file another
  // copy's compaction put in its place: records this copy counted may be gone
  // from it, which is no failure of the disk. Looking takes nothing in.
  bool replacedElsewhere() const { return m_replaced; }

  // The buffer of a scan: as many whole records as fit, read with one pread
  // each time it has been visited. The size is the one bench_viewlist finds
  // fastest; see README.
  static constexpr qint64 ScanBlockBytes = 256 * 1024;

  // How a scan ended: every record visited; stopped, visit having returned
  // false; or failed, a record not being read (errorString() says why).
  enum class Scan { Whole, Stopped, Failed };

  // Calls visit for records first to last in order. They are read in blocks
  // of blockBytes into a buffer the scan owns, which bytes points into during
  // the call only. Stopped as soon as visit returns false. Failed when a
  // record cannot be read, the file having ended before it (another program
  // cut it after it was counted) or the disk having failed; errorString() then
  // says which record and why, and every record read before it has been visited.
  [[nodiscard]] Scan scan(qint32 first, qint32 last, const Visit &visit, qint64 blockBytes = ScanBlockBytes);
  // Records 1 to count(), as the file stands now; failed when it cannot be counted.
  [[nodiscard]] Scan scan(const Visit &visit);
  // Records 1 to the larger of counted (what this copy counted before) and
  // the count now, under one hold. In a file another copy's compaction has
  // put in place since (replacedElsewhere), the records past its end are
  // gone, not unreadable, and the scan goes to its end; in the same file cut
  // short it fails at the first record missing.
  [[nodiscard]] Scan scanCounted(qint32 counted, const Visit &visit);
  // The first scan, visit called once for each block with the whole records
  // read into it: a search through the block's bytes need not stop at every
  // record. Stopped as soon as visit returns false; Failed as that scan,
  // after the whole records read before the failure have been visited.
  [[nodiscard]] Scan scanBlocks(qint32 first, qint32 last, const BlockVisit &visit, qint64 blockBytes = ScanBlockBytes);

  // Makes mainName (the file its link leads to, for a link) hold the content
  // of tempName (a file of the current folder) and removes tempName. The new content is on disk before it takes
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
  // The same, deciding under the lock: first asks check whether the file
  // still holds what the window showed, then keeps the records keep says to,
  // by their bytes. check answers Done when it does; Changed when not, and
  // nothing is done; Failed when the file could not be read to tell, and then
  // nothing is done, the answer is Failed and *error is file.errorString().
  using Keep = std::function<bool(qint32 n, const char *bytes)>;
  using Check = std::function<Checked(RecordFile &file)>;
  // Its locks are waited for as wait says (the limit alone, without it).
  static Checked compactIf(const QString &mainName, const QString &tempName, int recordLength, const Check &check,
                           const Keep &keep, QString *error, const LockWait &wait);
  static Checked compactIf(const QString &mainName, const QString &tempName, int recordLength, const Check &check,
                           const Keep &keep, QString *error);

 private:
  enum class Hold { Shared, Exclusive };
  // Takes the lock for one operation (see the class comment); operations
  // nest, and one inside an exclusive one takes nothing more. False, with
  // errorString() saying why, when the file cannot be made ready, or when an
  // exclusive hold is asked for inside a shared one.
  bool hold(Hold kind);
  // Takes the lock (LOCK_EX or LOCK_SH) as m_wait says, waiting until deadline at most.
  bool lock(int how, std::chrono::steady_clock::time_point deadline);
  // One pause between two tries of a wait that lasts until until, after
  // m_wait.between: false, without pausing, when the wait is to end.
  bool pause(std::chrono::steady_clock::time_point until);
  QString inUseText() const;
  void release();
  // One operation's hold of the file, let go when it ends.
  class Held {
   public:
    Held(RecordFile &file, Hold kind) : m_file(file), m_held(file.hold(kind)) {}
    ~Held() {
      if (m_held) m_file.release();
    }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    explicit operator bool() const { return m_held; }

   private:
    RecordFile &m_file;
    bool m_held;
  };
  // Makes the handle the file the name leads to now. For a change the file
  // must be the one the name leads to: one gone from its name, or whose name
  // leads to what cannot be opened, fails. Missing: as Failed, but the name
  // leads nowhere, which may last only a moment.
  enum class Handle { Same, Reopened, Missing, Failed };
  Handle followName(Hold kind);
  // Which file a look found: a handle's file is the same for its whole life.
  struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const Identity &) const = default;
  };
  static Identity identity(const struct stat &st);
  // Opens the file's name afresh in its folder as the handle, which is
  // taken to be the file the name led to at the look just before (named).
  bool reopen(const struct stat &named);
  // Gives up a handle the server no longer knows (ESTALE) for the file the
  // name leads to now; false, with errno saying why, when it does not open.
  bool reopenByName();
  // What a change puts right first: a compaction's copy and a change that a
  // copy which died left unfinished (recoverChange); a change record it had
  // to move aside is said in m_setAside.
  bool putRight();
  struct State {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    qint64 changed = 0;  // the inode's change time, in nanoseconds
    bool operator==(const State &) const = default;
  };
  State state() const;
  void noteState();
  QString linkRefusedText() const;
  QString replacedText() const;
  QString vanishedText() const;
  // Where the file is: its open folder, and its name and its folder's as
  // they are shown (the folder part empty for the current folder).
  struct Place {
    int folder = -1;
    QByteArray name;
    QString shownFolder;
    bool followed = false;  // the place a link leads to
    // The name is a link to what has no path (an open file, through /proc),
    // in a folder only its owner writes: it is followed at every look.
    bool throughLink = false;
  };
  // Opens the folder of path (the current one for a bare name); *shared says
  // whether others than its owner may write it. Where they may not and path
  // is a link there, the place is the file it leads to, its folder opened.
  // False, with errno saying why, when a folder cannot be opened; a link
  // that leads nowhere sets ENOENT and *dangling.
  static bool locate(const QByteArray &path, Place *place, bool *shared, bool *dangling);
  // The path of name in the file's folder, as a box shows it.
  QString shown(const QByteArray &name) const;

  bool fail(const char *what);
  bool append(qint32 n, const char *buffer, qint64 oldSize);
  bool rewrite(qint32 n, const char *buffer);
  qint64 records(const struct stat &st) const;
  // Finishes a change an earlier stop or failure left, by the change record
  // beside the file: the record is put back to its old image, or kept when it
  // holds the new one, and the change record removed. A change record that
  // cannot be used (not a plain file, unreadable, cut short or damaged,
  // naming a record the file does not have, or another account's) is moved
  // aside, beside any moved aside before and never over one
  // (changerecord::keptNameFor), never used or deleted, and *notice says
  // under which name. Called at open and
  // before every change of the file: the one place where a change record
  // found on disk is read or removed. False, with errorString() saying why,
  // when the file must take no change: the record cannot be put back, or the
  // change record can be neither removed nor moved aside.
  bool recoverChange(QString *notice);
  bool setAside(const QByteArray &described, const QString &why, QString *notice);
  bool blocked(const QString &what);
  QString overfullText() const;

  int m_fd = -1;
  // The file the name led to as m_fd was opened. A file system that answers
  // a handle's questions by its name (a FUSE one working by paths) answers
  // for whatever the name leads to now, which may be a file another computer
  // put in its place: asking the handle then names another file than this.
  Identity m_opened;
  Place m_place;
  int m_length = 0;
  QString m_name;
  QString m_tempName;
  QString m_error;
  QString m_notice;
  bool m_followLinks = true;  // false in a folder others may write
  bool m_lockable = true;     // false where the file system takes no locks
  LockWait m_wait;
  bool m_lockWaiting = false;  // in m_wait.between
  bool m_inUse = false;        // the last operation found the file held by another program
  int m_holds = 0;             // operations in progress, outermost first
  bool m_exclusive = false;
  State m_known;                    // the file as this copy last left it
  bool m_changedElsewhere = false;  // seen by a change of this copy's before changedElsewhere() was asked
  bool m_replaced = false;          // followed to another file since changedElsewhere() was asked
  QString m_setAside;               // what the last exclusive hold moved aside, to be said
};
