#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The journal each copy of the sharing test keeps, one line at a time, each on
// disk before the copy goes on: at its start what it found, before each
// operation what it means to do ("intent"), after it every box it showed and
// what the program said came of it. A copy killed at any moment leaves what it
// had begun and what the program had confirmed; an intent without an outcome
// is an operation in flight, which may have happened or not.
namespace sharing {

enum class Kind { Append, Update, Delete, AddUser, DeleteUser, Password };
enum class Outcome {
  InFlight,  // begun, and the copy was killed before it heard
  Done,      // the program confirmed it: no box, or its success box
  Refused,   // the program said another copy had changed what it acted on
  Failed,    // the program said the change failed
};

struct Entry {
  int copy = 0;
  int seq = 0;
  Kind kind = Kind::Append;
  // Append: the memo written. Update: the memo it becomes. Delete: the memo shown.
  QByteArray record{};
  QByteArray shown{};  // update: the memo shown, which it replaces
  QString name{};      // the user of a user operation
  QString password{};  // a password change: the new password
  Outcome outcome = Outcome::InFlight;
  QByteArray field{};     // a password change done: the field the program wrote
  QStringList boxes{};    // the text of every box the operation showed
  QStringList trouble{};  // what the copy found wrong with what the program did
};

// A copy's start: the counts the window found, and with a census every memo
// its view of All showed, in order.
struct Start {
  int copy = 0;
  qint32 memos = 0, users = 0;
  QStringList boxes;
  QList<QByteArray> census;
};

struct Journal {
  QList<Start> starts;
  QList<Entry> entries;
  QStringList boxesBetween;  // boxes shown between operations (a catch-up, say)
  bool ended = false;        // the copy did all it was asked and closed its window
};

QString kindName(Kind kind);

// What a copy writes. Every line is written with one call and flushed
// to disk before the call returns.
class JournalWriter {
 public:
  explicit JournalWriter(const QString &path);
  ~JournalWriter();
  JournalWriter(const JournalWriter &) = delete;
  JournalWriter &operator=(const JournalWriter &) = delete;
  bool isOpen() const { return m_fd >= 0; }

  void start(const Start &start);
  void intent(const Entry &entry);
  // Boxes of the operation seq; 0 for boxes between operations.
  void box(int seq, const QString &text);
  void trouble(int seq, const QString &what);
  void outcome(int seq, Outcome outcome, const QByteArray &field = {});
  void end();

 private:
  void line(const QStringList &fields);
  int m_fd = -1;
};

Journal readJournal(const QString &path);

}  // namespace sharing
