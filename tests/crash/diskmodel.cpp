#include "crash/diskmodel.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <cstring>
#include <random>

#include "crash/journal.h"

namespace crash {
namespace {

constexpr qint64 Sector = 512;

// What a write or a cut makes of content.
QByteArray applied(QByteArray content, qint64 offset, const QByteArray &data, bool cut) {
  if (cut) {
    if (offset < content.size()) return content.left(offset);
    return content + QByteArray(offset - content.size(), '\0');
  }
  if (offset > content.size()) content += QByteArray(offset - content.size(), '\0');
  // Only bytes that exist are replaced, so the rest of the data extends the content: 5 bytes at
  // offset 8 of 10 replace 2 and leave 13.
  content.replace(offset, qMin<qint64>(data.size(), content.size() - offset), data);
  return content;
}

// The choice of one content for each file a state holds, as digits of a number.
QList<int> digits(qint64 index, const QList<int> &radices) {
  // Lowest digit first: index 5 with radices 2 and 3 gives 1, 2. Each index below the product of
  // the radices gives a different choice.
  QList<int> out;
  for (int radix : radices) {
    out << int(index % radix);
    index /= radix;
  }
  return out;
}

}  // namespace

QList<DiskEvent> readJournal(const QString &path, QString *why) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *why = QStringLiteral("no journal at %1").arg(path);
    return {};
  }
  const QByteArray bytes = f.readAll();
  QList<DiskEvent> events;
  for (qsizetype at = 0; at < bytes.size();) {
    JournalEntry e{};
    const bool whole = bytes.size() - at >= qsizetype(sizeof e);
    if (whole) std::memcpy(&e, bytes.constData() + at, sizeof e);
    at += sizeof e;
    if (!whole || e.nameBytes < 0 || e.dataBytes < 0 || bytes.size() - at < e.nameBytes + e.dataBytes) {
      *why = QStringLiteral("the journal %1 ends in the middle of an entry").arg(path);
      return {};
    }
    DiskEvent event;
    event.type = e.type;
    event.call = e.call;
    event.ino = e.ino;
    event.a = e.a;
    // One name ended by a zero byte, or two for a rename.
    const QList<QByteArray> names = bytes.mid(at, e.nameBytes).split('\0');
    event.name = QFile::decodeName(names.value(0));
    // Each name ends in a zero byte, so the split has an empty last piece: two pieces for one
    // name, three for a rename.
    if (names.size() > 2) event.to = QFile::decodeName(names.value(1));
    at += e.nameBytes;
    event.data = bytes.mid(at, e.dataBytes);
    at += e.dataBytes;
    events << event;
  }
  return events;
}

Folder readFolder(const QString &path) {
  Folder folder;
  for (const QString &name : QDir(path).entryList(QDir::Files | QDir::Hidden)) {
    QFile f(path + u'/' + name);
    if (f.open(QIODevice::ReadOnly)) folder[name] = f.readAll();
  }
  return folder;
}

QByteArray keyOf(const Folder &folder) {
  // The size marks where the bytes end, so content holding zero bytes cannot pass for a further
  // file.
  QByteArray key;
  for (const auto &[name, bytes] : folder.asKeyValueRange())
    key += name.toUtf8() + '\0' + QByteArray::number(bytes.size()) + '\0' + bytes;
  return key;
}

bool writeFolder(const QString &path, const Folder &folder) {
  if (!QDir().mkpath(path)) return false;
  for (const auto &[name, bytes] : folder.asKeyValueRange()) {
    QFile f(path + u'/' + name);
    // Owner only, as the program keeps Book.dat.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(bytes) != bytes.size() ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
      return false;
  }
  return true;
}

DiskModel::DiskModel(const Folder &start) {
  for (const auto &[name, bytes] : start.asKeyValueRange()) {
    // Names map to positions in m_files, which only grows, so a rename moves the number and leaves
    // the contents and pending writes with the file.
    m_names[name] = int(m_files.size());
    m_files << File{bytes, {}};
  }
  m_durableNames = m_names;
}

int DiskModel::fileOf(qint64 ino) {
  const int file = m_byInode.value(ino, -1);
  if (file < 0) m_problem = QStringLiteral("the journal names inode %1, which no open made known").arg(ino);
  return file;
}

bool DiskModel::apply(const DiskEvent &e) {
  switch (e.type) {
    case JOURNAL_OPENED:
      if (!m_names.contains(e.name)) {
        m_problem = QStringLiteral("%1 was opened, but the folder holds no such file").arg(e.name);
        return false;
      }
      m_byInode[e.ino] = m_names[e.name];
      return true;
    case JOURNAL_CREATED:
      // The size before the append is the new file's position. A name already in use now points to
      // the new file.
      m_byInode[e.ino] = m_names[e.name] = int(m_files.size());
      m_pendingNames << NameChange{NameChange::Made, e.name, QString(), int(m_files.size())};
      m_files << File{};
      return true;
    case JOURNAL_WRITTEN:
    case JOURNAL_CUT: {
      const int file = fileOf(e.ino);
      if (file < 0) return false;
      m_files[file].pending << Pending{e.type == JOURNAL_CUT, e.a, e.data};
      return true;
    }
    case JOURNAL_FLUSHED: {
      const int file = fileOf(e.ino);
      if (file < 0) return false;
      File &f = m_files[file];
      // A file's flush settles its contents but not its name: a file created and flushed may still
      // be missing until the names are flushed too.
      for (const Pending &p : f.pending) f.durable = applied(f.durable, p.offset, p.data, p.cut);
      f.pending.clear();
      return true;
    }
    case JOURNAL_ALL:
      for (File &f : m_files) {
        for (const Pending &p : f.pending) f.durable = applied(f.durable, p.offset, p.data, p.cut);
        f.pending.clear();
      }
      [[fallthrough]];
    case JOURNAL_FOLDER:
      m_durableNames = m_names;
      m_pendingNames.clear();
      return true;
    case JOURNAL_RENAMED:
      if (e.name.isEmpty() || !m_names.contains(e.name)) {
        m_problem = QStringLiteral("a file the folder does not hold was renamed to %1").arg(e.to);
        return false;
      }
      if (e.to.isEmpty()) {
        m_names.remove(e.name);
        m_pendingNames << NameChange{NameChange::Removed, e.name, QString(), -1};
      } else {
        m_names[e.to] = m_names.take(e.name);
        m_pendingNames << NameChange{NameChange::Renamed, e.name, e.to, -1};
      }
      return true;
    case JOURNAL_REMOVED:
      m_names.remove(e.name);
      m_pendingNames << NameChange{NameChange::Removed, e.name, QString(), -1};
      return true;
    default: return true;
  }
}

QList<QByteArray> DiskModel::contentsOf(const File &file) const {
  QList<QByteArray> contents{file.durable};
  QByteArray base = file.durable;
  for (const Pending &p : file.pending) {
    if (!p.cut) {
      const qint64 end = p.offset + p.data.size();
      for (qint64 b = (p.offset / Sector + 1) * Sector; b < end; b += Sector)
        contents << applied(base, p.offset, p.data.left(b - p.offset), false);
      if (end > base.size()) {
        const QByteArray lengthFirst = base + QByteArray(end - base.size(), '\0');
        contents << lengthFirst;
        // An append whose sectors reached the disk out of order: its first 512 bytes or more never did.
        if (p.offset >= base.size())
          for (qint64 b = ((p.offset + Sector - 1) / Sector + 1) * Sector; b < end; b += Sector)
            contents << applied(lengthFirst, b, p.data.mid(b - p.offset), false);
      }
    }
    base = applied(base, p.offset, p.data, p.cut);
    contents << base;
  }
  QList<QByteArray> distinct;
  for (const QByteArray &c : contents)
    if (!distinct.contains(c)) distinct << c;
  return distinct;
}

QMap<QString, int> DiskModel::namesAfter(qsizetype changes) const {
  QMap<QString, int> names = m_durableNames;
  for (qsizetype i = 0; i < changes; ++i) {
    const NameChange &c = m_pendingNames[i];
    if (c.kind == NameChange::Made) names[c.name] = c.file;
    // Without the check, take on a missing name would return 0 and tie the new name to the first
    // file.
    if (c.kind == NameChange::Renamed && names.contains(c.name)) names[c.to] = names.take(c.name);
    if (c.kind == NameChange::Removed) names.remove(c.name);
  }
  return names;
}

// A limit of 0 means all, so this builds each state just to count the distinct ones.
qint64 DiskModel::stateCount() const { return states(0, 0).size(); }

QList<Folder> DiskModel::states(qint64 most, quint32 seed) const {
  // Each prefix of the names' changes, with the files its names reach and what each may hold.
  struct Way {
    QMap<QString, int> names;
    QList<int> files;
    QList<QList<QByteArray>> contents;
    QList<int> radices;
    // The product of the radices; an empty folder keeps 1, since it is a state too.
    qint64 count = 1;
  };
  QList<Way> ways;
  QMap<int, QList<QByteArray>> contents;
  qint64 total = 0;
  for (qsizetype p = 0; p <= m_pendingNames.size(); ++p) {
    Way way;
    way.names = namesAfter(p);
    for (int file : way.names) {
      if (way.files.contains(file)) continue;
      if (!contents.contains(file)) contents[file] = contentsOf(m_files[file]);
      way.files << file;
      way.contents << contents[file];
      way.radices << int(contents[file].size());
      way.count *= contents[file].size();
    }
    total += way.count;
    ways << way;
  }
  auto folderOf = [](const Way &way, const QList<int> &choice) {
    Folder folder;
    for (const auto &[name, file] : way.names.asKeyValueRange()) {
      const qsizetype i = way.files.indexOf(file);
      folder[name] = way.contents[i][choice[i]];
    }
    return folder;
  };
  QList<Folder> out;
  QSet<QByteArray> seen;
  auto add = [&](const Folder &folder) {
    // Ways can coincide, as when a file is made and removed again, so total may exceed the number
    // of distinct folders.
    const QByteArray key = keyOf(folder);
    if (!seen.contains(key)) {
      seen.insert(key);
      out << folder;
    }
  };
  if (most <= 0 || total <= most) {
    for (const Way &way : ways)
      for (qint64 i = 0; i < way.count; ++i) add(folderOf(way, digits(i, way.radices)));
    return out;
  }
  // The two ends first: as last flushed, and as the program left it.
  add(folderOf(ways.first(), QList<int>(ways.first().files.size(), 0)));
  QList<int> last;
  for (int radix : ways.last().radices) last << radix - 1;
  add(folderOf(ways.last(), last));
  std::mt19937_64 pick(seed);
  // Picks may repeat, so the tries are bounded; else a most above the number of distinct folders
  // would loop forever.
  for (int tries = 0; out.size() < most && tries < 20 * most; ++tries) {
    // One number runs over all ways in turn: with counts 4 and 6, index 7 is choice 3 of the
    // second way.
    qint64 index = qint64(pick() % quint64(total));
    for (const Way &way : ways) {
      if (index < way.count) {
        add(folderOf(way, digits(index, way.radices)));
        break;
      }
      index -= way.count;
    }
  }
  return out;
}

}  // namespace crash
