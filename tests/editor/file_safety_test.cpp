// Opening and saving what is not a plain document, through the real program:
// the messages the person sees and what becomes of the files. Special files
// are made by the tests in their own folders; nothing under /dev is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "files/file_reasons.h"
#include "support/drive_runner.h"

namespace {

// Runs the program against special entries made by the tests and checks the messages in the dump
// and what is left on disk. The entries are FIFOs, sockets, links to devices, hard links, device
// nodes, folders, and oversized or sparse files. Local helpers build each kind of entry inside the
// temporary application folder. The scenario tables pair a setup with an expected output or with a
// check that the entry kept its kind. Tests that need root to make device nodes, change owners or
// mount a tmpfs skip themselves otherwise.
QByteArray Name(const QString& path) { return QFile::encodeName(path); }
// The effective user is checked, so a program started with raised rights counts as root.
bool IsRoot() { return ::geteuid() == 0; }
unsigned Kind(const QString& path) {
  // lstat reports a link itself rather than its target. If it fails, the zeroed struct gives 0.
  struct stat st {};
  ::lstat(Name(path).constData(), &st);
  // Only the file-type bits are kept, for comparing with S_IFIFO, S_IFSOCK or S_IFCHR.
  return st.st_mode & S_IFMT;
}

// Only converts the lambda to a std::function.
std::function<void(const AppDir&)> Lay(std::function<void(const AppDir&)> make) { return make; }

void Fifo(const AppDir& app, const char* name) {
  // mkfifo fails if the name already exists, and the ASSERT turns that into a failed setup.
  ASSERT_EQ(::mkfifo(Name(app.file(QString::fromUtf8(name))).constData(), 0644), 0);
}

void Link(const AppDir& app, const char* target, const char* name) {
  // The name is removed first because QFile::link will not replace an existing entry.
  QFile::remove(app.file(QString::fromUtf8(name)));
  ASSERT_TRUE(QFile::link(QString::fromUtf8(target), app.file(QString::fromUtf8(name))));
}

void Options(const AppDir& app, const char* text) { WriteBytes(app.file(QStringLiteral("options.qdat")), text); }

void Socket(const AppDir& app, const char* name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = Name(app.file(QString::fromUtf8(name)));
  // The comparison is strict, so the zeroed address keeps a terminating NUL after the copied path.
  ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  // bind creates the socket's entry on disk, and the entry stays after close.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

QString Script(std::initializer_list<QString> lines) {
  QString s;
  for (const QString& l : lines) s += l + u'\n';
  return s;
}

// Every open case begins its dump of asked dialogs with this Open dialog line, preset with no
// name.
constexpr const char* kOpenAsked = "open \"quistel Open...\" \"\"\n";

}  // namespace

DRIVE_SCENARIOS(OpenFileTakesOnlyFilesThatFit, {
    {"a FIFO: a message at once, no window",
     "choose-file {APP}/pipe.html\nanswer-ok\nmenu open\ndump windows\ndump asked\n",
     std::string("  \"Form1\"\n* \" 1\"\n") + kOpenAsked +
         "message \"quistels varnello\" \"Cannot read \"{APP}/pipe.html\": it is a FIFO (named pipe), not a file\"\n",
     0, Lay([](const AppDir& a) { Fifo(a, "pipe.html"); })},
    {"/dev/zero is refused", "choose-file /dev/zero\nanswer-ok\nmenu open\ndump windows\ndump asked\n",
     std::string("  \"Form1\"\n* \" 1\"\n") + kOpenAsked +
         "message \"quistels varnello\" \"Cannot read \"/dev/zero\": it is a device, not a file\"\n"},
    {"a link to /dev/urandom is refused",
     "choose-file {APP}/random.html\nanswer-ok\nmenu open\ndump windows\ndump asked\n",
     std::string("  \"Form1\"\n* \" 1\"\n") + kOpenAsked +
         "message \"quistels varnello\" \"Cannot read \"{APP}/random.html\": it is a device, not a file\"\n",
     0, Lay([](const AppDir& a) { Link(a, "/dev/urandom", "random.html"); })},
    {"a file bigger than the memory available is refused",
     "choose-file {APP}/big.html\nanswer-ok\nmenu open\ndump windows\ndump asked\n",
     std::string("  \"Form1\"\n* \" 1\"\n") + kOpenAsked +
         "message \"quistels varnello\" \"Cannot read \"{APP}/big.html\": loading it needs about 341.8 kB of "
         "memory, and only 97.7 kB is available\"\n",
     0, Lay([](const AppDir& a) {
       // With 1024-byte kB, 100000 bytes shows as 97.7 kB. The 341.8 kB needed is about 350000
       // bytes, seven times this 50000-byte file.
       Options(a, "assume-available-bytes = 100000\n");
       WriteBytes(a.file(QStringLiteral("big.html")), QByteArray(50000, 'x'));
     })},
    {"a file that fits in the same memory opens",
     "choose-file {APP}/small.html\nmenu open\ndump windows\ndump text\n",
     "  \"Form1\"\n  \" 1\"\n* \"Form1\"\n<b>small</b>\n", 0, Lay([](const AppDir& a) {
       // The same limit with a 12-byte file: it opens and becomes the active Form1 window.
       Options(a, "assume-available-bytes = 100000\n");
       WriteBytes(a.file(QStringLiteral("small.html")), "<b>small</b>");
     })},
    {"a file larger than max-open-bytes is refused",
     "choose-file {APP}/long.html\nanswer-ok\nmenu open\ndump windows\ndump asked\n",
     std::string("  \"Form1\"\n* \" 1\"\n") + kOpenAsked +
         "message \"quistels varnello\" \"Cannot read \"{APP}/long.html\": it is larger than 1000 bytes, the "
         "largest file the program reads\"\n",
     0, Lay([](const AppDir& a) {
       // One byte over the limit: 1001 against 1000.
       Options(a, "max-open-bytes = 1000\n");
       WriteBytes(a.file(QStringLiteral("long.html")), QByteArray(1001, 'x'));
     })},
    {"a kernel file that reports no size opens whole", "choose-file /proc/self/status\nmenu open\ndump windows\n",
     "  \"Form1\"\n  \" 1\"\n* \"Form1\"\n"},
});

namespace {

std::function<void(const AppDir&, const DriveResult&)> StillA(const char* name, unsigned kind, const char* said) {
  // The entry must keep its kind, and the message, with {APP} replaced by the folder path, must
  // appear somewhere in the output.
  return [name, kind, said](const AppDir& app, const DriveResult& r) {
    EXPECT_EQ(Kind(app.file(QString::fromUtf8(name))), kind);
    const QString expected = QString::fromUtf8(said).replace(QStringLiteral("{APP}"), app.path());
    EXPECT_TRUE(r.out.contains(expected)) << r.out.toStdString();
  };
}

}  // namespace

DRIVE_SCENARIOS(SaveAsOnlyOntoFiles, {
    {"onto a FIFO: a message naming it, the FIFO stays",
     "type new text\nchoose-file {APP}/pipe.html\nanswer-ok\nmenu saveasa\ndump asked\n", "", 0,
     Lay([](const AppDir& a) { Fifo(a, "pipe.html"); }),
     StillA("pipe.html", S_IFIFO, "Cannot save \"{APP}/pipe.html\": it is a FIFO (named pipe), not a file")},
    {"onto a socket: a message naming it, the socket stays",
     "type new text\nchoose-file {APP}/sock\nanswer-ok\nmenu saveasa\ndump asked\n", "", 0,
     Lay([](const AppDir& a) { Socket(a, "sock"); }), StillA("sock", S_IFSOCK, "it is a socket, not a file")},
    {"onto one name of a hard-linked file: every name shows the text",
     "menu dfgsfdyhaddfj\ntype new text\nchoose-file {APP}/a.html\nmenu saveasa\n", "", 0, Lay([](const AppDir& a) {
       // a.html and b.html become two names of one file. Both showing the new text means the save
       // wrote into the existing file instead of replacing the a.html name.
       WriteBytes(a.file(QStringLiteral("a.html")), "old");
       ASSERT_EQ(::link(Name(a.file(QStringLiteral("a.html"))).constData(),
                        Name(a.file(QStringLiteral("b.html"))).constData()),
                 0);
     }),
     [](const AppDir& a, const DriveResult&) {
       EXPECT_EQ(ReadBytes(a.file(QStringLiteral("a.html"))), "new text\r\n");
       EXPECT_EQ(ReadBytes(a.file(QStringLiteral("b.html"))), "new text\r\n");
     }},
});

TEST(SaveAs, OntoADeviceNodeTheNodeStays) {
  if (!IsRoot()) GTEST_SKIP() << "making a device node (mknod) needs root";
  AppDir app;
  app.drive(QString());
  const QString node = app.file(QStringLiteral("device.html"));
  ASSERT_EQ(::mknod(Name(node).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);  // the null device's numbers
  const DriveResult r = app.drive(Script({QStringLiteral("type new text"), QStringLiteral("choose-file ") + node,
                                          QStringLiteral("answer-ok"), QStringLiteral("menu saveasa"),
                                          QStringLiteral("dump asked")}));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.endsWith(QStringLiteral("\"Cannot save \"%1\": it is a device, not a file\"\n").arg(node)))
      << r.out.toStdString();
  // Still a character device: the save did not replace the node.
  EXPECT_EQ(Kind(node), unsigned(S_IFCHR));
}

TEST(SaveAs, FifoMessageNamesTheFile) {
  AppDir app;
  app.drive(QString());
  const QString pipe = app.file(QStringLiteral("pipe.html"));
  ASSERT_EQ(::mkfifo(Name(pipe).constData(), 0644), 0);
  const DriveResult r = app.drive(Script({QStringLiteral("choose-file ") + pipe, QStringLiteral("answer-ok"),
                                          QStringLiteral("menu saveasa"), QStringLiteral("dump asked")}));
  // Without menu dfgsfdyhaddfj first, the save dialog opens with an empty title and name, and the
  // FIFO message follows it.
  EXPECT_EQ(r.out, QStringLiteral("save \"\" \"\"\nmessage \"quistels varnello\" \"Cannot save \"%1\": it is a "
                                  "FIFO (named pipe), not a file\"\n")
                       .arg(pipe));
}

TEST(SaveAs, AnotherUsersFileKeepsItsOwner) {
  if (!IsRoot()) GTEST_SKIP() << "giving a file to the user nobody (chown) needs root";
  // getpwnam returns null if there is no user nobody.
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  AppDir app;
  app.drive(QString());
  const QString page = app.file(QStringLiteral("theirs.html"));
  WriteBytes(page, "their old text");
  // Owner nobody and mode 0640 are set before the save, and the checks below require both to
  // survive while the text is replaced.
  ASSERT_EQ(::chown(Name(page).constData(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(::chmod(Name(page).constData(), 0640), 0);
  const DriveResult r =
      app.drive(Script({QStringLiteral("menu dfgsfdyhaddfj"), QStringLiteral("type mine"), QStringLiteral("choose-file ") + page, QStringLiteral("menu saveasa")}));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  struct stat st {};
  ASSERT_EQ(::stat(Name(page).constData(), &st), 0);
  EXPECT_EQ(st.st_uid, nobody->pw_uid);
  EXPECT_EQ(st.st_gid, nobody->pw_gid);
  // Only the permission bits are compared.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(page), "mine\r\n");
}

TEST(SaveAs, AWritableFileInAFolderTheSaverMayNotWrite) {
  // As root the folder's permissions would not bind: the program runs as the
  // user nobody, whose file it is, in a folder only root may write.
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  AppDir app;
  app.drive(QString());
  const QString folder = app.file(QStringLiteral("locked"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString page = folder + QStringLiteral("/page.html");
  WriteBytes(page, "old text, longer than the new");
  DriveResult r;
  if (IsRoot()) {
    // Lets other users enter the temporary folder.
    ASSERT_EQ(::chmod(Name(app.dir.path()).constData(), 0755), 0);
    // Everything in the application folder, and the folder itself, goes to nobody, so the program
    // can work there when run as nobody.
    for (const QString& path : QDir(app.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
      ASSERT_EQ(::chown(Name(app.file(path)).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chown(Name(app.path()).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chown(Name(folder).constData(), 0, 0), 0);  // root's; nobody may only read it
    ASSERT_EQ(::chown(Name(page).constData(), nobody->pw_uid, nobody->pw_gid), 0);  // nobody's own file
    ASSERT_EQ(::chmod(Name(folder).constData(), 0755), 0);
    // Runs the script as nobody, for whom the root-owned folder is read-only.
    r = RunDriveAs(nobody->pw_uid, nobody->pw_gid, app.path(),
                   Script({QStringLiteral("menu dfgsfdyhaddfj"), QStringLiteral("type new"), QStringLiteral("choose-file ") + page,
                           QStringLiteral("menu saveasa"), QStringLiteral("dump asked")}));
  } else {
    // Without root, removing write permission has the same effect for the current user. It is
    // restored afterwards so the temporary folder can be deleted.
    ASSERT_EQ(::chmod(Name(folder).constData(), 0555), 0);
    r = app.drive(Script({QStringLiteral("menu dfgsfdyhaddfj"), QStringLiteral("type new"), QStringLiteral("choose-file ") + page,
                          QStringLiteral("menu saveasa"), QStringLiteral("dump asked")}));
    ::chmod(Name(folder).constData(), 0755);
  }
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("save \"\" \"\"\n")) << r.err.toStdString();  // no message
  // The old text was longer, so an exact "new\r\n" shows the file was cut to the new length.
  EXPECT_EQ(ReadBytes(page), "new\r\n");
  // No side file is left: the folder holds only the page.
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("page.html")});
}

TEST(SaveAs, AFullDiskSaysNoSpaceLeftOnDeviceAndKeepsTheOldFile) {
  if (!IsRoot()) GTEST_SKIP() << "mounting a small file system to fill (mount -t tmpfs) needs root";
  AppDir app;
  app.drive(QString());
  const QString disk = app.file(QStringLiteral("disk"));
  ASSERT_TRUE(QDir().mkdir(disk));
  // A 64 kB tmpfs against a 100 KiB document, so the write cannot fit.
  if (::mount("tmpfs", Name(disk).constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "mounting a tmpfs is not allowed here: " << SystemReason(errno).toStdString();
  const QString page = disk + QStringLiteral("/page.html");
  WriteBytes(page, "the old page");
  // A document larger than the whole disk, typed in one line of the script.
  const DriveResult r = app.drive(Script({QStringLiteral("set Form1.rtb1 ") + QString(100 * 1024, u'x'),
                                          QStringLiteral("choose-file ") + page, QStringLiteral("answer-ok"),
                                          QStringLiteral("menu saveasa"), QStringLiteral("dump asked")}));
  // The results are read before the detaching unmount hides the tmpfs contents.
  const QByteArray left = ReadBytes(page);
  const QStringList entries = QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  ::umount2(Name(disk).constData(), MNT_DETACH);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.endsWith(QStringLiteral("\"Cannot save \"%1\": No space left on device\"\n").arg(page)))
      << r.out.left(300).toStdString();
  // The failed save keeps the old bytes and leaves no extra entry.
  EXPECT_EQ(left, "the old page");
  EXPECT_EQ(entries, QStringList{QStringLiteral("page.html")});
}

// Whatever the template is, the start still yields an empty document. Where windows are dumped
// they are Form1 and " 1", and menu new adds " 2".
DRIVE_SCENARIOS(TheTemplateNeverStopsTheStart, {
    {"the template is a FIFO", "dump windows\ndump text\nmenu new\ndump windows\n",
     "  \"Form1\"\n* \" 1\"\n\n  \"Form1\"\n  \" 1\"\n* \" 2\"\n", 0, Lay([](const AppDir& a) {
       // Removed first, as mkfifo fails on an existing name.
       QFile::remove(a.file(QStringLiteral("887gh7880.qdat")));
       Fifo(a, "887gh7880.qdat");
     })},
    {"the template is a link to /dev/zero", "dump windows\ndump text\nmenu new\ndump windows\n",
     "  \"Form1\"\n* \" 1\"\n\n  \"Form1\"\n  \" 1\"\n* \" 2\"\n", 0, Lay([](const AppDir& a) { Link(a, "/dev/zero", "887gh7880.qdat"); })},
    {"the template is a link to /dev/urandom", "dump text\n", "\n", 0,
     Lay([](const AppDir& a) { Link(a, "/dev/urandom", "887gh7880.qdat"); })},
    {"the template is a folder", "dump text\n", "\n", 0, Lay([](const AppDir& a) {
       QFile::remove(a.file(QStringLiteral("887gh7880.qdat")));
       QDir().mkdir(a.file(QStringLiteral("887gh7880.qdat")));
     })},
    {"the template is too big for the memory", "dump text\n", "\n", 0, Lay([](const AppDir& a) {
       // Same limit as the big-file case: the 50000-byte template is too big, and the new document
       // starts empty.
       Options(a, "assume-available-bytes = 100000\n");
       WriteBytes(a.file(QStringLiteral("887gh7880.qdat")), QByteArray(50000, 'x'));
     })},
});

DRIVE_SCENARIOS(RunningOutOfMemory, {
    // The file's size passes the check (the machine is said to have a
    // terabyte), but the program may take only 100 MB more: the read cannot
    // get its 512 MB. The command ends with a message; the program goes on.
    {"a load that runs out of memory ends with a message, the program goes on",
     "limit-memory 100000000\nchoose-file {APP}/huge.html\nanswer-ok\nmenu open\nmenu new\ndump windows\n"
     "dump asked\n",
     std::string("  \"Form1\"\n  \" 1\"\n* \" 2\"\n") + kOpenAsked +
         "message \"quistels varnello\" \"Cannot read \"{APP}/huge.html\": there is not enough memory to read it\"\n",
     0, Lay([](const AppDir& a) {
       Options(a, "assume-available-bytes = 1099511627776\n");
       // 512 << 20 is 536870912 bytes. That is far below the assumed 2^40 bytes available, but
       // above the 100000000-byte limit the script sets.
       QFile huge(a.file(QStringLiteral("huge.html")));
       ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
       ASSERT_TRUE(huge.resize(qint64(512) << 20));  // sparse: takes no room on disk
     })},
});
