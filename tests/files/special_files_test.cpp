// Reading and saving what is not a plain document: FIFOs, devices, sockets,
// links, other users' files, kernel files, a full disk. Everything is made in
// a temporary folder; nothing under /dev is ever written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "files/file_reasons.h"
#include "files/text_file.h"
#include "support/file_bytes.h"
#include "support/qt_printers.h"

namespace {

// QFile::encodeName turns the path into the local 8-bit bytes that the POSIX calls below take.
QByteArray Name(const QString& path) { return QFile::encodeName(path); }

// Effective user id 0. Making device nodes, giving files away and mounting need it. Permission
// tests skip under it because root ignores permission bits.
bool IsRoot() { return ::geteuid() == 0; }

struct stat Look(const QString& path) {
  // lstat describes a link itself rather than its target. If lstat fails, st stays zeroed, so Kind
  // returns 0, which matches no S_IF value.
  struct stat st {};
  ::lstat(Name(path).constData(), &st);
  return st;
}
// S_IFMT keeps only the file-type bits, e.g. S_IFIFO or S_IFLNK, for comparison with a row's
// expected kind.
unsigned Kind(const QString& path) { return Look(path).st_mode & S_IFMT; }

// Fails if the name already exists. The mode is further reduced by the umask.
bool MakeFifo(const QString& path) { return ::mkfifo(Name(path).constData(), 0644) == 0; }

// A character device node with the numbers of the null device: were anything
// ever written to it, nothing would happen.
bool MakeDevice(const QString& path) {
  // Creating a character device needs privilege, so the only caller tries it only as root.
  return ::mknod(Name(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool MakeSocket(const QString& path) {
  // Binding an AF_UNIX socket to a path creates the socket file. The file stays after the
  // descriptor is closed, which is all the tests need.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = Name(path);
  // sun_path has a fixed size. A longer temporary path is reported as not made rather than cut
  // short to a different name.
  if (size_t(name.size()) >= sizeof address.sun_path) {
    ::close(fd);
    return false;
  }
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.constData());
  const bool made = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return made;
}

bool MakeLink(const QString& target, const QString& link) {
  // The target is stored as given, so a relative target is resolved from the link's own folder.
  return ::symlink(Name(target).constData(), Name(link).constData()) == 0;
}

// Files in the folder beside the expected ones: a save must leave no
// temporary file behind.
QStringList Entries(const QString& folder) {
  // Hidden and System make dot-named leftovers, sockets, FIFOs and dangling links show, so a save
  // that leaves a temporary file behind is caught.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Shorthand for gtest failure messages, which stream std::string.
std::string S(const QString& s) { return s.toStdString(); }

// ---------------------------------------------------------------- reading

struct RefusedRead {
  // Each row either makes something in the temporary folder or names a system path. The row also
  // gives the text the error must contain.
  const char* what;
  std::function<QString(const QString& folder)> make;  // the path to read; empty: the row cannot run here
  QString reason;
};

TEST(ReadFileBytes, RefusesWhatIsNotARegularFileWithoutWaiting) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The /dev rows never end or never stop giving bytes, so a reader that read before checking the
  // kind would not return.
  const std::vector<RefusedRead> rows = {
      {"a FIFO nobody writes to",
       [](const QString& d) { return MakeFifo(d + "/pipe.html") ? d + "/pipe.html" : QString(); },
       QStringLiteral("it is a FIFO (named pipe), not a file")},
      {"a link to a FIFO",
       [](const QString& d) {
         // The link ends in .html while its target has no ending, so a refusal cannot come from
         // the name.
         return MakeFifo(d + "/pipe2") && MakeLink(d + "/pipe2", d + "/to-pipe.html") ? d + "/to-pipe.html"
                                                                                         : QString();
       },
       QStringLiteral("FIFO")},
      {"a socket", [](const QString& d) { return MakeSocket(d + "/sock") ? d + "/sock" : QString(); },
       QStringLiteral("it is a socket, not a file")},
      {"a folder",
       [](const QString& d) { return QDir().mkdir(d + "/folder.html") ? d + "/folder.html" : QString(); },
       QStringLiteral("it is a folder, not a file")},
      {"/dev/zero, which never ends", [](const QString&) { return QStringLiteral("/dev/zero"); },
       QStringLiteral("it is a device, not a file")},
      {"/dev/urandom", [](const QString&) { return QStringLiteral("/dev/urandom"); },
       QStringLiteral("it is a device, not a file")},
      {"a link to /dev/zero",
       [](const QString& d) { return MakeLink("/dev/zero", d + "/zero.html") ? d + "/zero.html" : QString(); },
       QStringLiteral("it is a device, not a file")},
  };
  for (const RefusedRead& row : rows) {
    const QString path = row.make(dir.path());
    // An empty path means the row could not be set up here, and that fails the test.
    ASSERT_FALSE(path.isEmpty()) << row.what << ": could not be made";
    // Both entry points are run on each path, so the refusal cannot depend on which one a caller
    // uses.
    for (const TextFileResult& r : {ReadTextFile(path), ReadWholeFileIfAny(path)}) {
      EXPECT_FALSE(r.ok) << row.what;
      EXPECT_TRUE(r.text.isEmpty()) << row.what;
      // ReadFailure with an empty reason gives the shared prefix; the reason follows it.
      EXPECT_TRUE(r.error.startsWith(ReadFailure(path, QString()))) << row.what << ": " << S(r.error);
      // For the link row only "FIFO" is required, so the wording may differ from the plain FIFO
      // row.
      EXPECT_TRUE(r.error.contains(row.reason)) << row.what << ": " << S(r.error);
    }
  }
}

TEST(ReadFileBytes, AFifoWithAWriterIsStillRefusedAtOnce) {
  // A writer holding the FIFO open would make a blocking reader wait for
  // bytes that never come.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pipe = dir.filePath("pipe.html");
  ASSERT_TRUE(MakeFifo(pipe));
  // The non-blocking read end is opened first because, under POSIX, a non-blocking open for
  // writing on a FIFO with no reader fails with ENXIO.
  const int reader = ::open(Name(pipe).constData(), O_RDONLY | O_NONBLOCK);
  const int writer = ::open(Name(pipe).constData(), O_WRONLY | O_NONBLOCK);
  // With a writer holding the FIFO open, a blocking read would wait for data instead of seeing end
  // of file.
  ASSERT_GE(writer, 0);
  const FileBytesResult r = ReadFileBytes(pipe);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.contains(QStringLiteral("FIFO"))) << S(r.error);
  ::close(writer);
  ::close(reader);
}

TEST(ReadFileBytes, KernelFilesThatReportNoSizeAreReadToTheirEnd) {
  struct stat st {};
  ASSERT_EQ(::stat("/proc/self/status", &st), 0);
  ASSERT_EQ(st.st_size, 0) << "the kernel reports a size for /proc files here";
  const TextFileResult status = ReadTextFile(QStringLiteral("/proc/self/status"));
  ASSERT_TRUE(status.ok) << S(status.error);
  EXPECT_TRUE(status.text.startsWith(QStringLiteral("Name:"))) << S(status.text.left(40));
  EXPECT_TRUE(status.text.contains(QStringLiteral("\nVmSize:")));

  const TextFileResult meminfo = ReadTextFile(QStringLiteral("/proc/meminfo"));
  ASSERT_TRUE(meminfo.ok) << S(meminfo.error);
  EXPECT_TRUE(meminfo.text.contains(QStringLiteral("MemAvailable:")));

  // One that gives more than the limit is cut off there and refused.
  const TextFileResult maps = ReadTextFile(QStringLiteral("/proc/self/maps"), {64, {}});
  EXPECT_FALSE(maps.ok);
  EXPECT_TRUE(maps.error.contains(QStringLiteral("it is larger than 64 bytes"))) << S(maps.error);
}

TEST(ReadFileBytes, TheSizeLimitAndTheAdmission) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("page.html");
  PutFileBytes(path, QByteArray(1000, 'x'));

  std::vector<qint64> asked;
  // Builds an admission function that records each size it is asked about and returns a fixed
  // answer. An empty answer admits the read; any other text refuses it and appears in the error.
  auto record = [&asked](QString answer) {
    return [&asked, answer](qint64 bytes) {
      asked.push_back(bytes);
      return answer;
    };
  };
  struct Row {
    const char* what;
    ReadLimits limits;
    bool ok;
    QString errorHas;
  };
  const std::vector<Row> rows = {
      {"exactly the limit", {1000, {}}, true, {}},
      {"one byte over", {999, {}}, false, QStringLiteral("it is larger than 999 bytes")},
      {"admitted", {1000, record(QString())}, true, {}},
      {"refused by the admission", {1000, record(QStringLiteral("no room for it"))}, false,
       QStringLiteral("no room for it")},
  };
  for (const Row& row : rows) {
    asked.clear();
    const TextFileResult r = ReadTextFile(path, row.limits);
    EXPECT_EQ(r.ok, row.ok) << row.what << ": " << S(r.error);
    if (row.ok) {
      EXPECT_EQ(r.text, QString(1000, u'x')) << row.what;
    } else {
      EXPECT_TRUE(r.error.contains(row.errorHas)) << row.what << ": " << S(r.error);
    }
    if (row.limits.admit) {
      // Admission is asked exactly once, with the file's size of 1000. Rows without admission do
      // not check asked.
      EXPECT_EQ(asked, std::vector<qint64>{1000}) << row.what;
    }
  }
}

TEST(ReadFileBytes, ReasonsAreTheSystems) {
  if (IsRoot()) GTEST_SKIP() << "root reads files without read permission";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString locked = dir.filePath("locked.html");
  PutFileBytes(locked, "secret");
  // Empty permissions clear every bit, so a non-root open fails with EACCES.
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
  const TextFileResult r = ReadTextFile(locked);
  // The error is ReadFailure followed by the system's text, with no wording of its own.
  EXPECT_EQ(r.error, ReadFailure(locked, SystemReason(EACCES)));
  EXPECT_EQ(SystemReason(EACCES), QStringLiteral("Permission denied"));
}

TEST(SystemReason, TheSystemsOwnWords) {
  EXPECT_EQ(SystemReason(ENOSPC), QStringLiteral("No space left on device"));
  EXPECT_EQ(SystemReason(EROFS), QStringLiteral("Read-only file system"));
  // Even a number that is no known error still yields some text.
  EXPECT_FALSE(SystemReason(99999).isEmpty());
}

// ---------------------------------------------------------------- saving

struct RefusedSave {
  const char* what;
  std::function<QString(const QString& folder)> make;  // the path to save to; empty: cannot run here
  QString reason;
  // Compared through lstat, so link rows expect S_IFLNK: the link itself must not be replaced by a
  // file.
  unsigned kindAfter;  // what the path must still be afterwards (lstat)
};

TEST(WriteTextFile, OntoAnythingButARegularFileOrANewNameNothingChanges) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::vector<RefusedSave> rows = {
      {"a FIFO", [](const QString& d) { return MakeFifo(d + "/pipe.html") ? d + "/pipe.html" : QString(); },
       QStringLiteral("it is a FIFO (named pipe), not a file"), S_IFIFO},
      {"a device node",
       [](const QString& d) { return IsRoot() && MakeDevice(d + "/device.html") ? d + "/device.html" : QString(); },
       QStringLiteral("it is a device, not a file"), S_IFCHR},
      {"a socket", [](const QString& d) { return MakeSocket(d + "/sock") ? d + "/sock" : QString(); },
       QStringLiteral("it is a socket, not a file"), S_IFSOCK},
      {"a folder",
       [](const QString& d) { return QDir().mkdir(d + "/folder.html") ? d + "/folder.html" : QString(); },
       QStringLiteral("it is a folder, not a file"), S_IFDIR},
      {"a link to a FIFO",
       [](const QString& d) {
         return MakeFifo(d + "/pipe2") && MakeLink(d + "/pipe2", d + "/link.html") ? d + "/link.html" : QString();
       },
       QStringLiteral("FIFO"), S_IFLNK},
      {"a link to nothing",
       [](const QString& d) { return MakeLink(d + "/gone.html", d + "/dangling.html") ? d + "/dangling.html" : QString(); },
       QStringLiteral("which does not exist"), S_IFLNK},
      {"a kernel file", [](const QString&) { return QStringLiteral("/proc/self/comm"); },
       QStringLiteral("it is a file of the system's kernel, not a document"), S_IFREG},
  };
  // Kept so the end of the test can show that the kernel file's contents did not change.
  const QByteArray comm = FileBytes(QStringLiteral("/proc/self/comm"));
  for (const RefusedSave& row : rows) {
    const QString path = row.make(dir.path());
    // Rows that need root return an empty path. They are reported and passed over, because
    // GTEST_SKIP would end the whole test at that row.
    if (path.isEmpty()) {
      std::printf("[  SKIPPED ] saving onto %s: making one needs root\n", row.what);
      continue;
    }
    const TextFileResult r = WriteTextFile(path, QStringLiteral("new text"));
    EXPECT_FALSE(r.ok) << row.what;
    EXPECT_TRUE(r.error.startsWith(SaveFailure(path, QString()))) << row.what << ": " << S(r.error);
    EXPECT_TRUE(r.error.contains(row.reason)) << row.what << ": " << S(r.error);
    EXPECT_EQ(Kind(path), row.kindAfter) << row.what;
  }
  EXPECT_EQ(FileBytes(QStringLiteral("/proc/self/comm")), comm);
  // A save through the dangling link must not create the file it points to.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("gone.html")));
  // Dot-named entries count as leftover temporary files; every name the rows make starts
  // otherwise.
  for (const QString& name : Entries(dir.path()))
    EXPECT_FALSE(name.startsWith(u'.')) << "left behind: " << S(name);
}

TEST(WriteTextFile, EveryNameOfAHardLinkedFileShowsTheNewText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString a = dir.filePath("a.html"), b = dir.filePath("b.html");
  PutFileBytes(a, "old text");
  // A second name for the same inode.
  ASSERT_EQ(::link(Name(a).constData(), Name(b).constData()), 0);
  const ino_t inode = Look(a).st_ino;

  // The save must write into the existing inode. Renaming a new file over a.html would leave
  // b.html with the old text and change a's inode.
  const TextFileResult r = WriteTextFile(a, QStringLiteral("new, longer text than before"));
  ASSERT_TRUE(r.ok) << S(r.error);
  // The saved bytes end in "\r\n", appended by WriteTextFile.
  EXPECT_EQ(FileBytes(a), "new, longer text than before\r\n");
  EXPECT_EQ(FileBytes(b), "new, longer text than before\r\n");
  EXPECT_EQ(Look(a).st_ino, inode);
  EXPECT_EQ(Look(b).st_nlink, 2u);

  // Shorter: the old tail goes.
  ASSERT_TRUE(WriteTextFile(b, QStringLiteral("short")).ok);
  // Writing a shorter text truncates the file, so nothing of the earlier, longer text remains.
  EXPECT_EQ(FileBytes(a), "short\r\n");
  EXPECT_EQ(Entries(dir.path()), (QStringList{"a.html", "b.html"}));
}

TEST(WriteTextFile, ALinkStaysALinkAndItsFileGetsTheText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir().mkdir(dir.filePath("real")));
  const QString file = dir.filePath("real/page.html"), link = dir.filePath("link.html");
  PutFileBytes(file, "old");
  ASSERT_TRUE(MakeLink(QStringLiteral("real/page.html"), link));  // relative, as links often are
  // The save goes through the link to the file it names.
  const TextFileResult r = WriteTextFile(link, QStringLiteral("new"));
  ASSERT_TRUE(r.ok) << S(r.error);
  EXPECT_EQ(Kind(link), unsigned(S_IFLNK));
  EXPECT_EQ(FileBytes(file), "new\r\n");
  // No temporary file is left beside the real file either.
  EXPECT_EQ(Entries(dir.filePath("real")), QStringList{"page.html"});
}

// needsRoot marks rows that chown to another user or group, which only root may do.
struct KeptRow {
  const char* what;
  bool needsRoot;
  uid_t uid;
  gid_t gid;
  mode_t mode;
};

TEST(WriteTextFile, OwnerGroupAndModeStay) {
  // The test needs a "nobody" account for the owner and group of the root-only rows.
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const std::vector<KeptRow> rows = {
      {"own file, mode 0640", false, ::geteuid(), ::getegid(), 0640},
      {"own file, mode 0705", false, ::geteuid(), ::getegid(), 0705},
      {"own file, another group", true, ::geteuid(), nobody->pw_gid, 0664},
      {"owned by nobody", true, nobody->pw_uid, nobody->pw_gid, 0644},
      {"owned by nobody, read-only to others", true, nobody->pw_uid, nobody->pw_gid, 0600},
  };
  for (const KeptRow& row : rows) {
    if (row.needsRoot && !IsRoot()) {
      std::printf("[  SKIPPED ] %s: giving a file away needs root\n", row.what);
      continue;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("page.html");
    PutFileBytes(path, "old");
    // chown to one's own user and group is allowed for the rows that need no root.
    ASSERT_EQ(::chown(Name(path).constData(), row.uid, row.gid), 0) << row.what;
    ASSERT_EQ(::chmod(Name(path).constData(), row.mode), 0) << row.what;
    const TextFileResult r = WriteTextFile(path, QStringLiteral("new"));
    ASSERT_TRUE(r.ok) << row.what << ": " << S(r.error);
    const struct stat st = Look(path);
    EXPECT_EQ(st.st_uid, row.uid) << row.what;
    EXPECT_EQ(st.st_gid, row.gid) << row.what;
    // 07777 keeps the permission and special bits and drops the file type.
    EXPECT_EQ(st.st_mode & 07777, row.mode) << row.what;
    EXPECT_EQ(FileBytes(path), "new\r\n") << row.what;
    EXPECT_EQ(Entries(dir.path()), QStringList{"page.html"}) << row.what;
  }
}

TEST(WriteTextFile, ANewFileGetsTheModeTheUsersMaskAllows) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // umask returns the previous mask, which is restored right after the save so later tests are
  // unaffected.
  const mode_t mask = ::umask(027);
  const TextFileResult r = WriteTextFile(dir.filePath("new.html"), QStringLiteral("x"));
  ::umask(mask);
  ASSERT_TRUE(r.ok) << S(r.error);
  // A new file starts from 0666 and the mask 027 takes away group write and all other bits: 0666 &
  // ~027 = 0640.
  EXPECT_EQ(Look(dir.filePath("new.html")).st_mode & 07777, 0640u);
}

TEST(WriteTextFile, AWritableFileInAFolderThatIsNot) {
  if (IsRoot())
    GTEST_SKIP() << "root may write into any folder; the editor tests save there as the user nobody";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString path = folder + "/page.html";
  PutFileBytes(path, "old text that is long");
  // 0555 forbids creating or renaming entries in the folder, so the save can succeed only by
  // writing the existing file in place.
  ASSERT_EQ(::chmod(Name(folder).constData(), 0555), 0);
  const TextFileResult r = WriteTextFile(path, QStringLiteral("new"));
  ::chmod(Name(folder).constData(), 0755);
  ASSERT_TRUE(r.ok) << S(r.error);
  EXPECT_EQ(FileBytes(path), "new\r\n");
  EXPECT_EQ(Entries(folder), QStringList{"page.html"});
}

// A tmpfs of 64 KB mounted over a temporary folder for one test, where the
// system lets the test mount one (root); unmounted at the end.
class SmallDisk {
 public:
  // On each failure mounted_ stays false and why_ gives the text for the skip message.
  SmallDisk() {
    if (!dir_.isValid()) {
      why_ = "no temporary folder";
      return;
    }
    if (!IsRoot()) {
      why_ = "mounting a small file system to fill needs root";
      return;
    }
    // The tmpfs is mounted over the temporary folder with a 64 KB size limit.
    if (::mount("tmpfs", Name(dir_.path()).constData(), "tmpfs", 0, "size=64k") != 0) {
      why_ = "mounting a tmpfs is not allowed here: " + SystemReason(errno).toStdString();
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    // MNT_DETACH unmounts even while something still holds a file open. The member QTemporaryDir
    // is destroyed after this body runs, so it removes the underlying folder only once the tmpfs
    // is gone.
    if (mounted_) ::umount2(Name(dir_.path()).constData(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return why_; }
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  QString Folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
  std::string why_;
};

// Fills the disk with a file of its own until no byte more goes in.
void FillUp(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray block(4096, 'f');
  // Stops at the first short write or failed flush, i.e. when the disk is full. The flush is
  // needed because QFile buffers, and a write into the buffer can succeed without reaching the
  // disk.
  while (f.write(block) == block.size() && f.flush()) {
  }
  f.close();
}

TEST(WriteTextFile, AFullDiskKeepsTheOldFileAndSaysSo) {
  struct Row {
    const char* what;
    bool twoNames;     // written in place rather than by a rename
    bool fillFirst;    // no free byte at all before the save
    qsizetype newSize;
    bool ok;
  };
  const std::vector<Row> rows = {
      {"renamed: the new text does not fit", false, false, 200 * 1024, false},
      {"in place: the new text does not fit", true, false, 200 * 1024, false},
      {"renamed: the disk was full already", false, true, 100, false},
      {"in place: a text no longer than the old one needs no new room", true, true, 4000, true},
  };
  // Each row gets a fresh small disk so one row's files cannot fill the next one.
  for (const Row& row : rows) {
    SmallDisk disk;
    // Skipping on the first row ends the whole test, since the mount fails the same way for every
    // row.
    if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot();
    const QString path = disk.Path("page.html");
    // 8000 bytes of old text. The 200 KB rows cannot fit on 64 KB. In the last row, 4000
    // characters plus "\r\n" is 4002 bytes, written over the old file's own blocks, so it needs no
    // free space.
    const QByteArray old(8000, 'o');
    PutFileBytes(path, old);
    if (row.twoNames) {
      ASSERT_EQ(::link(Name(path).constData(), Name(disk.Path("other.html")).constData()), 0);
    }
    if (row.fillFirst) FillUp(disk.Path("filler"));
    // Taken after the filler is made, so the comparison at the end catches only files the save
    // left behind.
    const QStringList before = Entries(disk.Folder());

    const TextFileResult r = WriteTextFile(path, QString(row.newSize, u'n'));
    EXPECT_EQ(r.ok, row.ok) << row.what << ": " << S(r.error);
    if (row.ok) {
      EXPECT_EQ(FileBytes(path), QByteArray(row.newSize, 'n') + "\r\n") << row.what;
    } else {
      // On a full disk the error is exactly SaveFailure with the system's ENOSPC text, and the old
      // bytes must still be there.
      EXPECT_EQ(r.error, SaveFailure(path, SystemReason(ENOSPC))) << row.what;
      EXPECT_TRUE(r.error.endsWith(QStringLiteral(": No space left on device"))) << S(r.error);
      EXPECT_EQ(FileBytes(path), old) << row.what;
    }
    if (row.twoNames) {
      // Both names show the same bytes whether the save succeeded or not.
      EXPECT_EQ(FileBytes(disk.Path("other.html")), FileBytes(path)) << row.what;
    }
    EXPECT_EQ(Entries(disk.Folder()), before) << row.what;
  }
}

}  // namespace
