#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <random>

#include "sharing/journal.h"

class AnsweringPlatform;
class NotePad;

namespace sharing {

// One copy of Norvane at work in the sharing test: the real window over the
// answering double, doing what its seed chooses as a user would, and writing
// each operation down in its journal before and after. Memos are all to All,
// so every copy sees every memo, and each body it writes is its own (the copy
// and the operation's number begin it); so are the names of the users it adds,
// whose passwords it alone knows, changes and gives to delete them.
class CopyAtWork {
 public:
  CopyAtWork(NotePad &form, AnsweringPlatform &platform, JournalWriter &journal, int copy, quint32 seed);

  // Operation seq of this copy, chosen by the seed, with the event loop let
  // run before it: another copy's change may be taken in first, or not yet.
  void step(int seq);
  // Every memo the view of All shows, first to last, as shown.
  QList<QByteArray> census();
  // The boxes shown since the last call.
  QStringList newBoxes();

 private:
  bool append(int seq);
  bool update(int seq);
  bool remove(int seq);
  bool addUser(int seq);
  bool deleteUser(int seq);
  bool changePassword(int seq);
  void idle(int ms);

  bool viewing() const;
  void leaveView();
  // Views All and picks a memo at random; false when there is none to pick.
  bool pickMemo();
  // The memo the window shows, as its record.
  QByteArray shownMemo() const;
  QString body(const char *what, int seq);
  QString ownUser();
  // Writes the operation's boxes and its outcome: refused when the box saying
  // another copy changed what it acted on came, done when exactly the boxes
  // of its success came, failed otherwise.
  Outcome finish(int seq, const QStringList &success, const QString &changed, const QByteArray &field = {});

  NotePad &m_form;
  AnsweringPlatform &m_platform;
  JournalWriter &m_journal;
  int m_copy;
  std::mt19937 m_rng;
  qsizetype m_seenBoxes = 0;
  QMap<QString, QString> m_users;  // the users this copy added, with their passwords
};

}  // namespace sharing
