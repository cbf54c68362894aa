#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "storage/filestamp.h"
#include "storage/foldersharing.h"
#include "support/coretestmain.h"
#include "support/fixtures.h"

using foldersharing::Kind;

namespace {

// Two lines of a mount table as the kernel writes them, root first.
const QString Table = QStringLiteral(
    "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
    "30 22 0:26 / /tmp rw,nosuid shared:2 - tmpfs tmpfs rw\n"
    "41 22 0:40 / /srv/memos rw,relatime shared:3 - nfs4 server:/export rw,vers=4.2\n"
    "42 41 0:41 / /srv/memos/over rw shared:4 - fuse.sshfs me@host:/x rw,user_id=0\n"
    "43 22 0:42 / /home/a\\040b rw shared:5 - cifs //nas/share rw\n"
    "44 22 0:43 / /mnt/odd rw master:7 unbindable - fuse.bindfs /src rw\n");

void append(const QString &name, const QByteArray &bytes) {
  QFile file(name);
  QVERIFY(file.open(QIODevice::Append));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestFolderSharing : public QObject {
  Q_OBJECT

 private slots:
  void typeOfTheMountHoldingAPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");
    QTest::newRow("the root") << "/var/lib/norvane"
                              << "ext4";
    QTest::newRow("a mount of its own") << "/tmp/x"
                                        << "tmpfs";
    QTest::newRow("the mount point itself") << "/srv/memos"
                                            << "nfs4";
    QTest::newRow("a name that only begins as a mount point") << "/srv/memosx"
                                                              << "ext4";
    QTest::newRow("a mount inside a mount") << "/srv/memos/over/a"
                                            << "fuse.sshfs";
    QTest::newRow("a blank in the mount point") << "/home/a b/memos"
                                                << "cifs";
    QTest::newRow("optional fields before the dash") << "/mnt/odd"
                                                     << "fuse.bindfs";
  }
  void typeOfTheMountHoldingAPath() {
    QFETCH(QString, path);
    QFETCH(QString, type);
    QCOMPARE(foldersharing::typeIn(Table, path), type);
  }

  void aLaterMountOverTheSamePointHidesTheEarlier() {
    const QString table = Table + QStringLiteral("50 30 0:50 / /tmp rw - nfs server:/t rw\n");
    QCOMPARE(foldersharing::typeIn(table, QStringLiteral("/tmp/x")), QStringLiteral("nfs"));
  }

  void aTableWithNoLineForThePathSaysNothing() {
    QCOMPARE(foldersharing::typeIn(QStringLiteral("garbled line\n30 22 0:26 / /tmp rw - tmpfs t rw\n"),
                                   QStringLiteral("/var")),
             QString());
  }

  void kindOfAFileSystem_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("ext4") << "ext4" << Kind::Local;
    QTest::newRow("btrfs") << "btrfs" << Kind::Local;
    QTest::newRow("tmpfs") << "tmpfs" << Kind::Local;
    QTest::newRow("overlay") << "overlay" << Kind::Local;
    QTest::newRow("nfs") << "nfs" << Kind::Network;
    QTest::newRow("nfs4") << "nfs4" << Kind::Network;
    QTest::newRow("cifs") << "cifs" << Kind::Network;
    QTest::newRow("smb3") << "smb3" << Kind::Network;
    QTest::newRow("a FUSE mount") << "fuse.bindfs" << Kind::Network;
    QTest::newRow("one never heard of") << "lustre" << Kind::Network;
    QTest::newRow("sshfs") << "fuse.sshfs" << Kind::LocksNotShared;
  }
  void kindOfAFileSystem() {
    QFETCH(QString, type);
    QFETCH(Kind, kind);
    QCOMPARE(foldersharing::kindOf(type), kind);
  }

  // statfs's magic number settles a local file system alone; for any other
  // the mount table must say which it is: a FUSE mount may be sshfs.
  void aLocalFileSystemByItsMagicNumber_data() {
    QTest::addColumn<long>("magic");
    QTest::addColumn<QString>("type");
    QTest::newRow("ext2 to ext4") << 0xEF53L << "ext4";
    QTest::newRow("xfs") << 0x58465342L << "xfs";
    QTest::newRow("btrfs") << long(0x9123683EUL) << "btrfs";
    QTest::newRow("tmpfs") << 0x01021994L << "tmpfs";
    QTest::newRow("overlay") << 0x794C7630L << "overlay";
    QTest::newRow("as a signed word") << long(int(0x9123683EU)) << "btrfs";
    QTest::newRow("nfs") << 0x6969L << "";
    QTest::newRow("smb") << 0x517BL << "";
    QTest::newRow("cifs") << long(0xFF534D42UL) << "";
    QTest::newRow("smb2") << long(0xFE534D42UL) << "";
    QTest::newRow("FUSE, sshfs among them") << 0x65735546L << "";
    QTest::newRow("one never heard of") << 0x12345678L << "";
  }
  void aLocalFileSystemByItsMagicNumber() {
    QFETCH(long, magic);
    QFETCH(QString, type);
    QCOMPARE(foldersharing::localTypeByMagic(magic), type);
    if (!type.isEmpty()) QCOMPARE(foldersharing::kindOf(type), Kind::Local);
  }

  void theTestsFolderHasANamedFileSystem() {
    const TempFolder folder;
    const foldersharing::Finding found = foldersharing::of(QDir::currentPath());
    QVERIFY2(!found.type.isEmpty(), "the folder's file system has no name");
    QCOMPARE(found.kind, foldersharing::kindOf(found.type));
  }

  // What the window's look for changes compares: equal while nothing
  // happened, different after any change another copy may make.
  void aStampChangesWithTheFile() {
    const TempFolder folder;
    append(QStringLiteral("Memos.dat"), QByteArray(16, 'a'));
    const FileStamp first = FileStamp::named(AT_FDCWD, "Memos.dat");
    QVERIFY(first.found);
    QVERIFY(first.regular);
    QCOMPARE(first.size, off_t(16));
    QCOMPARE(first.links, nlink_t(1));
    QCOMPARE(FileStamp::named(AT_FDCWD, "Memos.dat"), first);

    append(QStringLiteral("Memos.dat"), QByteArray(16, 'b'));
    const FileStamp lengthened = FileStamp::named(AT_FDCWD, "Memos.dat");
    QVERIFY(!(lengthened == first));
    QCOMPARE(lengthened.size, off_t(32));

    // Rewritten in place, same length: the change time tells.
    const int fd = ::open("Memos.dat", O_WRONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::pwrite(fd, "c", 1, 0), ssize_t(1));
    QCOMPARE(FileStamp::of(fd).size, off_t(32));
    QVERIFY(!(FileStamp::of(fd) == lengthened));
    ::close(fd);

    // Replaced by another file of the same length: the identity tells.
    const FileStamp before = FileStamp::named(AT_FDCWD, "Memos.dat");
    append(QStringLiteral("Memos.new"), QByteArray(32, 'd'));
    QCOMPARE(::rename("Memos.new", "Memos.dat"), 0);
    const FileStamp replaced = FileStamp::named(AT_FDCWD, "Memos.dat");
    QVERIFY(replaced.ino != before.ino);
  }

  void aStampOfWhatIsNotThere() {
    const TempFolder folder;
    QVERIFY(!FileStamp::named(AT_FDCWD, "Memos.dat").found);
    QVERIFY(!FileStamp::of(-1).found);
    // A removed file still open has no links left.
    append(QStringLiteral("Book.dat"), QByteArray(8, 'u'));
    const int fd = ::open("Book.dat", O_RDONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::unlink("Book.dat"), 0);
    QCOMPARE(FileStamp::of(fd).links, nlink_t(0));
    ::close(fd);
  }

  void aLinkIsTakenForItselfUnlessFollowed() {
    const TempFolder folder;
    append(QStringLiteral("target"), QByteArray(24, 't'));
    QCOMPARE(::symlink("target", "Book.dat"), 0);
    const FileStamp taken = FileStamp::named(AT_FDCWD, "Book.dat");
    QVERIFY(taken.found);
    QVERIFY(!taken.regular);
    const FileStamp followed = FileStamp::named(AT_FDCWD, "Book.dat", FileStamp::Links::Followed);
    QVERIFY(followed.regular);
    QCOMPARE(followed.size, off_t(24));
  }
};

NORVANE_CORE_TEST_MAIN(TestFolderSharing)
#include "test_foldersharing.moc"
