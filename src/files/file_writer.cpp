// The one writer of every file the program saves: documents, the page
// template, the settings and the working files.
#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <new>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "files/file_reasons.h"
#include "files/text_file.h"

namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() { Close(); }
  // The close's own failure (a network file system may report a failed write
  // only here); 0 when it went well.
  int Close() {
    if (fd < 0) return 0;
    const int r = ::close(fd);
    fd = -1;
    return r == 0 ? 0 : errno;
  }
};

TextFileResult Failed(const QString& path, const QString& reason) {
  TextFileResult r;
  r.error = SaveFailure(path, reason);
  return r;
}

TextFileResult Saved() {
  TextFileResult r;
  r.ok = true;
  return r;
}

// 0, or the error number of the first failed write.
int WriteAll(int fd, const QByteArray& bytes, off_t at) {
  const char* p = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::pwrite(fd, p, size_t(left), at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    p += n;
    left -= n;
    at += n;
  }
  return 0;
}

constexpr unsigned long kConfigFsMagic = 0x62656570;  // configfs, which linux/magic.h leaves out

// Files the kernel makes up (its settings, its processes, its devices'
// switches): writing there changes the machine, not a document.
bool IsKernelFileSystem(const QByteArray& name) {
  struct statfs fs {};
  if (::statfs(name.constData(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case kConfigFsMagic:
    case BPF_FS_MAGIC:
    case SELINUX_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
      return true;
    default:
      return false;
  }
}

QString KernelFileReason() { return QStringLiteral("it is a file of the system's kernel, not a document"); }

// A name for a temporary file in `folder` that nobody else uses now.
QString TemporaryName(const QString& folder, int attempt) {
  static QAtomicInteger<quint32> counter;
  return folder + QStringLiteral("/.varnello-save-%1-%2-%3")
                      .arg(::getpid())
                      .arg(counter.fetchAndAddRelaxed(1))
                      .arg(attempt);
}

struct Target {
  QString shown;   // the path as the person gave it, for messages
  QString real;    // the file itself, links followed
  QString folder;  // the folder the file is in
};

// Writes `bytes` into a new temporary file in the target's folder and renames
// it over the target. With `old`, the temporary file first gets the old
// file's owner, group and mode; when it cannot (another owner, a group the
// saver is not in), nothing is written and `kept` comes back false.
TextFileResult ReplaceByRename(const Target& t, const QByteArray& bytes, const struct stat* old, bool& kept) {
  kept = true;
  Descriptor temp;
  QByteArray tempName;
  for (int attempt = 0; temp.fd < 0; ++attempt) {
    tempName = QFile::encodeName(TemporaryName(t.folder, attempt));
    // A new file gets the mode the user's mask allows; a replacement its own
    // mode, set below before any byte goes in.
    temp.fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                     old ? 0600 : 0666);
    if (temp.fd < 0 && (errno != EEXIST || attempt > 100)) return Failed(t.shown, SystemReason(errno));
  }
  auto fail = [&](int error) {
    temp.Close();
    ::unlink(tempName.constData());
    return Failed(t.shown, SystemReason(error));
  };
  if (old) {
    struct stat now {};
    if (::fstat(temp.fd, &now) != 0) return fail(errno);
    if ((now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
        ::fchown(temp.fd, old->st_uid, old->st_gid) != 0) {
      temp.Close();
      ::unlink(tempName.constData());
      kept = false;
      return {};
    }
    if (::fchmod(temp.fd, old->st_mode & 07777) != 0) return fail(errno);
  }
  if (const int e = WriteAll(temp.fd, bytes, 0)) return fail(e);
  if (::fsync(temp.fd) != 0) return fail(errno);
  if (const int e = temp.Close()) return fail(e);
  if (::rename(tempName.constData(), QFile::encodeName(t.real).constData()) != 0) {
    const int e = errno;
    ::unlink(tempName.constData());
    return Failed(t.shown, SystemReason(e));
  }
  // The rename itself lasts once the folder is on disk too.
  Descriptor folder;
  folder.fd = ::open(QFile::encodeName(t.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder.fd >= 0) ::fsync(folder.fd);
  return Saved();
}

// Puts the old bytes back after a failed write in place; 0 when it did.
int PutBack(int fd, const QByteArray& old) {
  if (const int e = WriteAll(fd, old, 0)) return e;
  if (::ftruncate(fd, off_t(old.size())) != 0) return errno;
  if (::fsync(fd) != 0) return errno;
  return 0;
}

// Writes `bytes` into the file itself, so that every name of it, its owner
// and its group stay, keeping its old bytes to put back when the write fails.
TextFileResult WriteInPlace(const Target& t, const QByteArray& bytes, const struct stat& looked) {
  Descriptor file;
  file.fd = ::open(QFile::encodeName(t.real).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file.fd < 0) return Failed(t.shown, SystemReason(errno));
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return Failed(t.shown, SystemReason(errno));
  if (!S_ISREG(st.st_mode)) return Failed(t.shown, NotAFileReason(st.st_mode));
  if (st.st_dev != looked.st_dev || st.st_ino != looked.st_ino)
    return Failed(t.shown, QStringLiteral("the file was replaced by another while it was being saved"));

  // A copy of the old bytes, to put back if the save fails half way.
  QByteArray old;
  try {
    old = QByteArray(qsizetype(st.st_size), Qt::Uninitialized);
  } catch (const std::bad_alloc&) {
    return Failed(t.shown, QStringLiteral("%1 to keep a copy of the old file").arg(NotEnoughMemoryReason()));
  }
  qint64 got = 0;
  while (got < old.size()) {
    const ssize_t n = ::pread(file.fd, old.data() + got, size_t(old.size() - got), off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed(t.shown, QStringLiteral("cannot keep a copy of the old file: %1").arg(SystemReason(errno)));
    if (n == 0) break;
    got += n;
  }
  old.truncate(got);

  // Room for the new bytes first: a full disk stops the save here, before a
  // single old byte is overwritten. A file system that cannot set room aside
  // is written all the same.
  if (bytes.size() > old.size()) {
    int e = 0;
    do {
      e = ::fallocate(file.fd, 0, 0, off_t(bytes.size())) == 0 ? 0 : errno;
    } while (e == EINTR);
    if (e != 0 && e != EOPNOTSUPP && e != ENOSYS) {
      ::ftruncate(file.fd, off_t(old.size()));  // room taken half way is given back
      return Failed(t.shown, SystemReason(e));
    }
  }
  int e = WriteAll(file.fd, bytes, 0);
  if (e == 0 && ::ftruncate(file.fd, off_t(bytes.size())) != 0) e = errno;
  if (e == 0 && ::fsync(file.fd) != 0) e = errno;
  if (e != 0) {
    if (const int again = PutBack(file.fd, old))
      return Failed(t.shown, QStringLiteral("%1; the old text could not be put back either: %2")
                                 .arg(SystemReason(e), SystemReason(again)));
    return Failed(t.shown, SystemReason(e));
  }
  if (const int closing = file.Close()) {
    // The bytes may not have arrived; try the old ones once more.
    Descriptor again;
    again.fd = ::open(QFile::encodeName(t.real).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (again.fd >= 0) PutBack(again.fd, old);
    return Failed(t.shown, SystemReason(closing));
  }
  return Saved();
}

}  // namespace

TextFileResult WriteFileBytes(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) {
    const int e = errno;
    if (e != ENOENT) return Failed(path, SystemReason(e));
    struct stat entry {};
    if (::lstat(name.constData(), &entry) == 0 && S_ISLNK(entry.st_mode))
      return Failed(path, QStringLiteral("it is a link to \"%1\", which does not exist")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget())));
    // A new name.
    const QString folder = QFileInfo(path).absolutePath();
    struct stat in {};
    if (::stat(QFile::encodeName(folder).constData(), &in) != 0 || !S_ISDIR(in.st_mode))
      return Failed(path, QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder)));
    if (IsKernelFileSystem(QFile::encodeName(folder))) return Failed(path, KernelFileReason());
    bool kept = true;
    return ReplaceByRename({path, QFileInfo(path).absoluteFilePath(), folder}, bytes, nullptr, kept);
  }
  if (!S_ISREG(st.st_mode)) return Failed(path, NotAFileReason(st.st_mode));
  if (IsKernelFileSystem(name)) return Failed(path, KernelFileReason());

  const QFileInfo info(path);
  Target t{path, info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath(), QString()};
  if (t.real.isEmpty()) return Failed(path, SystemReason(ENOENT));
  t.folder = QFileInfo(t.real).absolutePath();
  const QByteArray real = QFile::encodeName(t.real);
  if (::faccessat(AT_FDCWD, real.constData(), W_OK, AT_EACCESS) != 0) return Failed(path, SystemReason(errno));

  // The rename keeps the old file whole until the new one is complete, but it
  // makes a new file: only where that new file is the same to everybody.
  const bool oneName = st.st_nlink == 1;
  const bool ownFile = st.st_uid == ::geteuid();
  const bool folderWritable =
      ::faccessat(AT_FDCWD, QFile::encodeName(t.folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
  if (oneName && ownFile && folderWritable) {
    bool kept = true;
    TextFileResult r = ReplaceByRename(t, bytes, &st, kept);
    if (kept) return r;
  }
  return WriteInPlace(t, bytes, st);
}

TextFileResult WriteTextFile(const QString& path, QStringView text) {
  if (path.isEmpty()) return Failed(path, QStringLiteral("no file name was given"));
  QByteArray bytes;
  try {
    bytes = EncodeText(text);
    bytes.append("\r\n", 2);
  } catch (const std::bad_alloc&) {
    return Failed(path, QStringLiteral("%1 to save it").arg(NotEnoughMemoryReason()));
  }
  return WriteFileBytes(path, bytes);
}
