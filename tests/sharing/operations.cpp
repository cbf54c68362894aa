#include "sharing/operations.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "support/answeringplatform.h"
#include "support/form.h"
#include "support/texts.h"

namespace sharing {

CopyAtWork::CopyAtWork(NotePad &form, AnsweringPlatform &platform, JournalWriter &journal, int copy, quint32 seed)
    : m_form(form), m_platform(platform), m_journal(journal), m_copy(copy), m_rng(seed) {
  m_platform.answerBox(texts::SureToDeleteMemo, Platform::Answer::Yes);
}

// m_seenBoxes marks how far the platform's list has been read, and each call moves it to the end.
QStringList CopyAtWork::newBoxes() {
  QStringList texts;
  for (; m_seenBoxes < m_platform.boxes.size(); ++m_seenBoxes) texts << m_platform.boxes[m_seenBoxes].text;
  return texts;
}

void CopyAtWork::step(int seq) {
  QCoreApplication::processEvents();
  for (const QString &text : newBoxes()) m_journal.box(0, text);
  // Now and then idle as a window is between a user's commands.
  if (m_rng() % 10 == 0) idle(int(m_rng() % 200));
  // The limits add up to shares of a hundred: 32 append, 22 update, 16 delete, 15 add a user, 8
  // delete one and 7 change a password. An r of 60, for instance, deletes a memo.
  const unsigned r = m_rng() % 100;
  // What cannot be done (no memo to see, no user of this copy's) is an append instead.
  const bool done = r < 32   ? append(seq)
                    : r < 54 ? update(seq)
                    : r < 70 ? remove(seq)
                    : r < 85 ? addUser(seq)
                    : r < 93 ? deleteUser(seq)
                             : changePassword(seq);
  if (!done) append(seq);
}

bool CopyAtWork::viewing() const { return m_form.Command2->text() == texts::StopView; }

void CopyAtWork::leaveView() {
  if (viewing()) m_form.Command2->click();
}

// The copy, the word and the number at the front make each body different, which the ledger needs
// to tell memos apart. The cut falls between 40 and 919 characters, and a space left at the end is
// trimmed.
QString CopyAtWork::body(const char *what, int seq) {
  const QString start = QStringLiteral("copy %1 %2 %3.").arg(m_copy).arg(QLatin1String(what)).arg(seq);
  return (start + u' ').repeated(60).left(40 + int(m_rng() % 880)).trimmed();
}

QByteArray CopyAtWork::shownMemo() const {
  const MemoRecord memo = memoRecord({QStringLiteral("All"), m_form.Text2->text(), m_form.Label4->text(),
                                      m_form.Text1->text(), m_form.altime, m_form.aldate});
  return QByteArray(memo.data(), MemoRecord::Length);
}

bool CopyAtWork::pickMemo() {
  if (!viewing()) m_form.Command2->click();
  if (m_form.ViewCount == 0) return false;
  // Positions count from 1: with five memos, a random 13 gives 13 % 5 + 1 = 4.
  const int position = int(m_rng() % unsigned(m_form.ViewCount)) + 1;
  if (position != m_form.ViewPos) m_form.HScroll1->setValue(position);
  // A box on the way (the memo cannot be read, say) is the window's trouble: written down, and nothing done.
  const QStringList boxes = newBoxes();
  for (const QString &text : boxes) m_journal.box(0, text);
  // A memo gone meanwhile leaves the display empty until the window has taken the file in.
  return boxes.isEmpty() && m_form.ViewCount > 0 && !m_form.Text2->text().isEmpty();
}

// The box saying that another copy was first is looked for before anything else, as it may follow
// a question. For a deletion, the question alone is Done, the question and that box Refused, and
// no box at all Failed.
Outcome CopyAtWork::finish(int seq, const QStringList &success, const QString &changed, const QByteArray &field) {
  const QStringList boxes = newBoxes();
  for (const QString &text : boxes) m_journal.box(seq, text);
  const Outcome outcome = boxes.contains(changed) ? Outcome::Refused
                          : boxes == success      ? Outcome::Done
                                                  : Outcome::Failed;
  m_journal.outcome(seq, outcome, outcome == Outcome::Done ? field : QByteArray());
  return outcome;
}

bool CopyAtWork::append(int seq) {
  m_form.Command1->click();
  typeUser(m_form, QStringLiteral("All"));
  const QString from = QStringLiteral("copy %1").arg(m_copy), text = body("memo", seq);
  m_form.Text2->setText(from);
  m_form.Text1->setText(text);
  const MemoRecord memo = memoRecord({QStringLiteral("All"), from, m_form.Label4->text(), text});
  Entry e{.copy = m_copy, .seq = seq, .kind = Kind::Append, .record = QByteArray(memo.data(), MemoRecord::Length)};
  m_journal.intent(e);
  m_form.Command1->click();
  if (finish(seq, {}, QString()) == Outcome::Done && QByteArray(m_form.MemoRec.data(), MemoRecord::Length) != e.record)
    m_journal.trouble(seq, QStringLiteral("the window wrote another memo than the one it showed"));
  // A memo that could not be stored stays in the window: rejected, so the next operation begins afresh.
  if (m_form.Command1->text() != texts::MakeNewMemo) {
    m_form.Text1->setText(QString());
    m_form.Text2->setText(QString());
    m_form.Command1->click();
    newBoxes();
  }
  return true;
}

bool CopyAtWork::update(int seq) {
  if (!pickMemo()) return false;
  const QByteArray shown = shownMemo();
  m_form.Text1->setText(body("update", seq));
  Entry e{.copy = m_copy, .seq = seq, .kind = Kind::Update, .record = shownMemo(), .shown = shown};
  m_journal.intent(e);
  m_form.Image2->click();
  finish(seq, {texts::MemoUpdated}, texts::MemoChangedElsewhere);
  return true;
}

bool CopyAtWork::remove(int seq) {
  if (!pickMemo()) return false;
  m_journal.intent({.copy = m_copy, .seq = seq, .kind = Kind::Delete, .record = shownMemo()});
  m_form.Image1->click();
  finish(seq, {texts::SureToDeleteMemo}, texts::MemoChangedElsewhere);
  return true;
}

bool CopyAtWork::addUser(int seq) {
  leaveView();
  const QString name = QStringLiteral("c%1 user %2").arg(m_copy).arg(seq);
  m_platform.answerPrompt(texts::WhatNameToAdd, name);
  m_journal.intent({.copy = m_copy, .seq = seq, .kind = Kind::AddUser, .name = name});
  m_form.addusermnu->trigger();
  if (finish(seq, {}, QString()) == Outcome::Done) m_users[name] = QString();
  return true;
}

// Picks at random among the users this copy added and has not deleted; an empty name means there
// are none.
QString CopyAtWork::ownUser() {
  if (m_users.isEmpty()) return {};
  return std::next(m_users.cbegin(), qsizetype(m_rng() % unsigned(m_users.size()))).key();
}

bool CopyAtWork::deleteUser(int seq) {
  const QString name = ownUser();
  if (name.isEmpty()) return false;
  leaveView();
  typeUser(m_form, name);
  m_platform.answerPrompt(texts::inputPasswordFor(name), m_users[name]);
  m_platform.answerBox(texts::sureToDeleteUser(name), Platform::Answer::OK);
  m_journal.intent({.copy = m_copy, .seq = seq, .kind = Kind::DeleteUser, .name = name});
  m_form.delusermnu->trigger();
  if (finish(seq, {texts::sureToDeleteUser(name)}, texts::UserChangedElsewhere) == Outcome::Done) m_users.remove(name);
  return true;
}

bool CopyAtWork::changePassword(int seq) {
  const QString name = ownUser();
  if (name.isEmpty()) return false;
  leaveView();
  typeUser(m_form, name);
  const QString chosen = QStringLiteral("p%1x%2").arg(m_copy).arg(seq).left(10);
  m_platform.answerPrompt(texts::EnterExistingPassword, m_users[name]);
  m_platform.answerPrompt(texts::EnterNewPassword, chosen);
  m_platform.answerPrompt(texts::ReEnterPassword, chosen);
  m_journal.intent({.copy = m_copy, .seq = seq, .kind = Kind::Password, .name = name, .password = chosen});
  m_form.pwordmnu->trigger();
  const QByteArray field(m_form.UserRec.data() + UserRecord::UserPassword.offset, UserRecord::UserPassword.width);
  if (finish(seq, {}, texts::UserChangedElsewhere, field) == Outcome::Done) m_users[name] = chosen;
  return true;
}

void CopyAtWork::idle(int ms) {
  // The folder's notifications come, and are taken in.
  QEventLoop loop;
  // Set before the loop runs, as nothing else here ends it.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  for (const QString &text : newBoxes()) m_journal.box(0, text);
}

QList<QByteArray> CopyAtWork::census() {
  QList<QByteArray> memos;
  if (!viewing()) m_form.Command2->click();
  // ViewCount is read afresh each turn, so the walk follows a view that grows or shrinks on the
  // way.
  for (int position = 1; position <= m_form.ViewCount; ++position) {
    if (position != m_form.ViewPos) m_form.HScroll1->setValue(position);
    memos << shownMemo();
  }
  leaveView();
  return memos;
}

}  // namespace sharing
