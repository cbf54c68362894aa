#include "support/fixtures.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <csignal>

TempFolder::TempFolder() : m_previous(QDir::currentPath()) {
  QVERIFY(m_dir.isValid());
  QDir::setCurrent(m_dir.path());
}

TempFolder::~TempFolder() { QDir::setCurrent(m_previous); }

WritesRefused::WritesRefused(quint64 limit) : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  m_oldCur = old.rlim_cur;
  m_oldMax = old.rlim_max;
  rlimit cut = old;
  cut.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &cut);
}

WritesRefused::~WritesRefused() {
  const rlimit old{m_oldCur, m_oldMax};
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, m_oldHandler);
}

MemoRecord memoRecord(const MemoFields &fields) {
  MemoRecord rec;
  rec.store(MemoRecord::MemoTo, fields.to);
  rec.store(MemoRecord::MemoFrom, fields.from);
  rec.store(MemoRecord::MemoStamp, fields.stamp);
  rec.store(MemoRecord::MemoText, fields.text);
  rec.store(MemoRecord::AlarmTime, fields.alarmTime);
  rec.store(MemoRecord::AlarmDate, fields.alarmDate);
  return rec;
}

UserRecord userRecord(const UserFields &fields) {
  UserRecord rec;
  rec.store(UserRecord::UserName, fields.name);
  rec.store(UserRecord::UserPassword, fields.password);
  return rec;
}

namespace {

void writeBytes(const QString &file, const QByteArray &bytes) {
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write fixture %s", qPrintable(file));
  f.write(bytes);
}

}  // namespace

void writeMemos(const QList<MemoFields> &memos, const QString &file) {
  QByteArray bytes;
  for (const MemoFields &m : memos) bytes.append(memoRecord(m).data(), MemoRecord::Length);
  writeBytes(file, bytes);
}

void writeUsers(const QList<UserFields> &users, const QString &file) {
  QByteArray bytes;
  for (const UserFields &u : users) bytes.append(userRecord(u).data(), UserRecord::Length);
  writeBytes(file, bytes);
}

QByteArray fileBytes(const QString &file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void putFolderInPlaceOf(const QString &file) {
  QVERIFY(QFile::remove(file));
  QVERIFY(QDir().mkdir(file));
}

template <typename R>
static QList<R> readRecords(const QString &file) {
  const QByteArray bytes = fileBytes(file);
  QList<R> out;
  for (qsizetype at = 0; at + R::Length <= bytes.size(); at += R::Length) {
    R rec;
    std::copy_n(bytes.constData() + at, R::Length, rec.bytes.begin());
    out << rec;
  }
  return out;
}

QList<MemoRecord> readMemos(const QString &file) { return readRecords<MemoRecord>(file); }
QList<UserRecord> readUsers(const QString &file) { return readRecords<UserRecord>(file); }

QList<MemoFields> fiveMemos() {
  return {
      {QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral("12/1/26 9:00:00 AM"),
       QStringLiteral("one for Bob")},
      {QStringLiteral("All"), QStringLiteral("Ann"), QStringLiteral("12/2/26 9:00:00 AM"),
       QStringLiteral("two for all")},
      {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("12/3/26 9:00:00 AM"),
       QStringLiteral("three for Ann")},
      {QStringLiteral("All"), QStringLiteral("Bob"), QStringLiteral("12/4/26 9:00:00 AM"),
       QStringLiteral("four for all"), QStringLiteral("05:34 PM"), QString()},
      {QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("12/5/26 9:00:00 AM"),
       QStringLiteral("five for Bob"), QStringLiteral("08:00 AM"), QStringLiteral("12/24/26")},
  };
}

void writeSparse(const QString &file, qint64 records, int recordLength) {
  QFile f(file);
  // The last byte a blank: a last record of zeros only would not count.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(records * recordLength) ||
      (records > 0 && !(f.seek(records * recordLength - 1) && f.write(" ", 1) == 1)))
    qFatal("cannot make the sparse file %s", qPrintable(file));
}

int fileMode(const QString &file) {
  struct stat st {};
  return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
