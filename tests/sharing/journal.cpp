/*
 * Keeps a journal as lines of tab-separated fields and reads it back into starts, entries and
 * boxes. The first field says what a line holds; texts are escaped and records written as hex, so
 * neither can bring in a tab or line end of its own. The writing methods build a field list and
 * hand it to line(), which does the writing. Order carries meaning: a startbox or census line
 * belongs to the start before it, and a box, trouble or outcome line to the latest intent with its
 * number, so the intent must be written first.
 */
#include "sharing/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QHash>

namespace sharing {
namespace {

// Serves both directions: kindName() looks up the word by its kind, readJournal() the kind by its
// word. Each kind therefore needs one word of its own.
const QHash<QString, Kind> &kindsByName() {
  static const QHash<QString, Kind> kinds{{"append", Kind::Append},      {"update", Kind::Update},
                                          {"delete", Kind::Delete},      {"adduser", Kind::AddUser},
                                          {"deluser", Kind::DeleteUser}, {"password", Kind::Password}};
  return kinds;
}

// InFlight has no word here: it is what an entry keeps when no outcome line follows its intent.
const QHash<QString, Outcome> &outcomesByName() {
  static const QHash<QString, Outcome> outcomes{
      {"done", Outcome::Done}, {"refused", Outcome::Refused}, {"failed", Outcome::Failed}};
  return outcomes;
}

// Texts go on one line: backslashes, tabs and line ends escaped.
QString escaped(QString text) {
  // Backslashes go first. Done last, the backslash just put in for a tab would be doubled, and the
  // tab would read back as a backslash and a t.
  return text.replace(u'\\', QStringLiteral("\\\\"))
      .replace(u'\t', QStringLiteral("\\t"))
      .replace(u'\r', QStringLiteral("\\r"))
      .replace(u'\n', QStringLiteral("\\n"));
}

// Undoes escaped() in one pass from the left, so that a doubled backslash followed by t comes back
// as a backslash and a t, not as a tab.
QString unescaped(const QString &text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const QChar c = text[++i];
    out += c == u't' ? QChar(u'\t') : c == u'r' ? QChar(u'\r') : c == u'n' ? QChar(u'\n') : c;
  }
  return out;
}

QString hex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex()); }
QByteArray unhex(const QString &text) { return QByteArray::fromHex(text.toLatin1()); }

}  // namespace

QString kindName(Kind kind) { return kindsByName().key(kind); }

// An existing journal is continued, not emptied, so one file can hold several starts. A failed
// open leaves m_fd negative, which isOpen() reports.
JournalWriter::JournalWriter(const QString &path)
    : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}

JournalWriter::~JournalWriter() {
  if (m_fd >= 0) ::close(m_fd);
}

void JournalWriter::line(const QStringList &fields) {
  const QByteArray bytes = fields.join(u'\t').toUtf8() + '\n';
  // One write, whole lines only: a kill in the middle of one leaves it last
  // and without its line end, and the reader drops it.
  if (::write(m_fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fdatasync(m_fd) != 0)
    qFatal("the journal cannot be written");
}

void JournalWriter::start(const Start &start) {
  line({QStringLiteral("start"), QString::number(start.copy), QString::number(start.memos),
        QString::number(start.users)});
  for (const QString &box : start.boxes) line({QStringLiteral("startbox"), escaped(box)});
  for (const QByteArray &memo : start.census) line({QStringLiteral("census"), hex(memo)});
}

// The number of fields depends on the kind: five for an update or a password change, four for the
// others. readJournal() relies on these counts.
void JournalWriter::intent(const Entry &e) {
  QStringList fields{QStringLiteral("intent"), QString::number(e.seq), kindName(e.kind)};
  switch (e.kind) {
    case Kind::Append:
    case Kind::Delete: fields << hex(e.record); break;
    case Kind::Update: fields << hex(e.shown) << hex(e.record); break;
    case Kind::AddUser:
    case Kind::DeleteUser: fields << escaped(e.name); break;
    case Kind::Password: fields << escaped(e.name) << escaped(e.password); break;
  }
  line(fields);
}

void JournalWriter::box(int seq, const QString &text) {
  line({QStringLiteral("box"), QString::number(seq), escaped(text)});
}

void JournalWriter::trouble(int seq, const QString &what) {
  line({QStringLiteral("trouble"), QString::number(seq), escaped(what)});
}

void JournalWriter::outcome(int seq, Outcome outcome, const QByteArray &field) {
  QStringList fields{outcomesByName().key(outcome), QString::number(seq)};
  if (!field.isEmpty()) fields << hex(field);
  line(fields);
}

void JournalWriter::end() { line({QStringLiteral("end")}); }

Journal readJournal(const QString &path) {
  Journal journal;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return journal;
  int copy = 0;
  QHash<int, qsizetype> bySeq;  // the entry of each operation
  // The pointer goes into journal.entries and holds only until the next entry is added, so callers
  // use it at once.
  auto entry = [&](const QString &seq) -> Entry * {
    const auto at = bySeq.constFind(seq.toInt());
    return at == bySeq.cend() ? nullptr : &journal.entries[*at];
  };
  QByteArray bytes = file.readAll();
  // Drops an unfinished last line. With no line end at all, lastIndexOf gives -1 and nothing is
  // kept.
  bytes.truncate(bytes.lastIndexOf('\n') + 1);
  for (const QString &line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split(u'\t');
    const QString &what = f[0];
    if (what == u"start" && f.size() == 4) {
      copy = f[1].toInt();
      journal.starts << Start{copy, f[2].toInt(), f[3].toInt(), {}, {}};
    } else if (what == u"startbox" && f.size() == 2 && !journal.starts.isEmpty()) {
      journal.starts.last().boxes << unescaped(f[1]);
    } else if (what == u"census" && f.size() == 2 && !journal.starts.isEmpty()) {
      journal.starts.last().census << unhex(f[1]);
    } else if (what == u"intent" && f.size() >= 4 && kindsByName().contains(f[2])) {
      Entry e;
      e.copy = copy;
      e.seq = f[1].toInt();
      e.kind = kindsByName().value(f[2]);
      if (e.kind == Kind::Update && f.size() == 5) {
        e.shown = unhex(f[3]);
        e.record = unhex(f[4]);
      } else if (e.kind == Kind::Append || e.kind == Kind::Delete) {
        e.record = unhex(f[3]);
      } else {
        e.name = unescaped(f[3]);
        if (f.size() == 5) e.password = unescaped(f[4]);
      }
      // The size before the entry is added is the index it will get. A number used again, as after
      // a second start, from here on means the newer entry.
      bySeq[e.seq] = journal.entries.size();
      journal.entries << e;
    } else if (what == u"box" && f.size() == 3) {
      // A number without an intent, such as 0, puts the box between operations.
      if (Entry *e = entry(f[1]))
        e->boxes << unescaped(f[2]);
      else
        journal.boxesBetween << unescaped(f[2]);
    } else if (what == u"trouble" && f.size() == 3) {
      if (Entry *e = entry(f[1]))
        e->trouble << unescaped(f[2]);
      else
        journal.boxesBetween << QStringLiteral("trouble: ") + unescaped(f[2]);
    } else if (outcomesByName().contains(what) && f.size() >= 2) {
      if (Entry *e = entry(f[1])) {
        e->outcome = outcomesByName().value(what);
        if (f.size() == 3) e->field = unhex(f[2]);
      }
    } else if (what == u"end") {
      journal.ended = true;
    }
  }
  return journal;
}

}  // namespace sharing
