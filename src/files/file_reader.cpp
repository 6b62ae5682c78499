// The one reader of every file the program touches: documents, the page
// template, the options and the working files.
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_reasons.h"
#include "files/text_file.h"

namespace {

// How much more to take at a time from a file that reports no size (most
// kernel files say 0 and then give their text).
constexpr qint64 kStreamStepBytes = 64 * 1024;

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

FileBytesResult Failed(const QString& path, const QString& reason, bool missing = false) {
  FileBytesResult r;
  r.missing = missing;
  r.error = ReadFailure(path, reason);
  return r;
}

QString TooLarge(qint64 maxBytes) {
  return QStringLiteral("it is larger than %1, the largest file the program reads").arg(ShownSize(maxBytes));
}

QString MissingReason() { return QStringLiteral("the file does not exist"); }

// Reads to the end of `fd`, taking at most limits.maxBytes. `reported` is
// the size the file claims.
FileBytesResult ReadAll(const QString& path, int fd, qint64 reported, const ReadLimits& limits) {
  const qint64 most = limits.maxBytes;
  if (reported > most) return Failed(path, TooLarge(most));
  auto admitted = [&](qint64 bytes) { return limits.admit ? limits.admit(bytes) : QString(); };
  if (const QString refused = admitted(reported); !refused.isEmpty()) return Failed(path, refused);

  // One byte more than the file claims, so that its end shows in the first
  // pass; a file that gives more grows the buffer a step at a time.
  QByteArray buffer(reported > 0 ? std::min(reported + 1, most + 1) : std::min(kStreamStepBytes, most + 1),
                    Qt::Uninitialized);
  qint64 got = 0;
  for (;;) {
    if (got == buffer.size()) {
      if (got > most) return Failed(path, TooLarge(most));
      const qint64 grown = std::min(std::max(got * 2, got + kStreamStepBytes), most + 1);
      if (const QString refused = admitted(grown); !refused.isEmpty()) return Failed(path, refused);
      buffer.resize(grown);
    }
    const ssize_t n = ::read(fd, buffer.data() + got, size_t(buffer.size() - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK)
        return Failed(path, QStringLiteral("it waits for data that may never come; it is not an ordinary file"));
      return Failed(path, SystemReason(errno));
    }
    if (n == 0) break;
    got += n;
  }
  if (got > most) return Failed(path, TooLarge(most));
  buffer.truncate(got);
  if (buffer.capacity() > 2 * got + kStreamStepBytes) buffer.squeeze();
  FileBytesResult r;
  r.ok = true;
  r.bytes = std::move(buffer);
  return r;
}

TextFileResult Decoded(const QString& path, FileBytesResult read, bool missingIsEmpty) {
  TextFileResult r;
  if (!read.ok) {
    if (read.missing && missingIsEmpty) r.ok = true;
    else r.error = std::move(read.error);
    return r;
  }
  try {
    r.text = DecodeText(read.bytes);
    r.ok = true;
  } catch (const std::bad_alloc&) {
    r.text.clear();
    r.error = ReadFailure(path, QStringLiteral("%1 to hold its text").arg(NotEnoughMemoryReason()));
  }
  return r;
}

// Reads from `fd` until `count` line ends have gone by (or the file ends).
FileBytesResult ReadLines(const QString& path, int fd, int count, const ReadLimits& limits) {
  QByteArray bytes;
  int ends = 0;
  bool afterCr = false;  // the last byte seen was a CR: an LF next belongs to it
  while (ends < count) {
    const qsizetype from = bytes.size();
    if (from > limits.maxBytes) return Failed(path, TooLarge(limits.maxBytes));
    bytes.resize(from + kStreamStepBytes);
    const ssize_t n = ::read(fd, bytes.data() + from, size_t(kStreamStepBytes));
    if (n < 0) {
      bytes.truncate(from);
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK)
        return Failed(path, QStringLiteral("it waits for data that may never come; it is not an ordinary file"));
      return Failed(path, SystemReason(errno));
    }
    bytes.truncate(from + n);
    if (n == 0) break;
    for (qsizetype i = from; i < bytes.size() && ends < count; ++i) {
      const char c = bytes[i];
      if (c == '\n' && afterCr) {
        afterCr = false;
        continue;
      }
      afterCr = c == '\r';
      if (c == '\r' || c == '\n') ++ends;
    }
  }
  FileBytesResult r;
  r.ok = true;
  r.bytes = std::move(bytes);
  return r;
}

// Opens a regular file for reading without waiting; false with `failure`
// set when it is none or cannot be opened.
bool OpenRegularFile(const QString& path, Descriptor& file, struct stat& st, FileBytesResult& failure) {
  if (path.isEmpty()) {
    failure = Failed(path, QStringLiteral("no file name was given"));
    return false;
  }
  const QByteArray name = QFile::encodeName(path);
  // Look before opening: opening a device can do something by itself
  // (rewind a tape, start a watchdog), and opening a FIFO can wait.
  if (::stat(name.constData(), &st) != 0) {
    const int e = errno;
    failure = e == ENOENT ? Failed(path, MissingReason(), true) : Failed(path, SystemReason(e));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    failure = Failed(path, NotAFileReason(st.st_mode));
    return false;
  }
  // Never waits: a file swapped for a FIFO since the look above opens at
  // once, and a kernel file with nothing to give says so instead of waiting.
  file.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file.fd < 0) {
    const int e = errno;
    failure = e == ENOENT ? Failed(path, MissingReason(), true) : Failed(path, SystemReason(e));
    return false;
  }
  if (::fstat(file.fd, &st) != 0) {
    failure = Failed(path, SystemReason(errno));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    failure = Failed(path, NotAFileReason(st.st_mode));
    return false;
  }
  return true;
}

}  // namespace

FileBytesResult ReadFileLines(const QString& path, int count, const ReadLimits& limits) {
  Descriptor file;
  struct stat st {};
  FileBytesResult failure;
  if (!OpenRegularFile(path, file, st, failure)) return failure;
  try {
    return ReadLines(path, file.fd, count, limits);
  } catch (const std::bad_alloc&) {
    return Failed(path, QStringLiteral("%1 to read it").arg(NotEnoughMemoryReason()));
  }
}

FileBytesResult ReadFileBytes(const QString& path, const ReadLimits& limits) {
  Descriptor file;
  struct stat st {};
  FileBytesResult failure;
  if (!OpenRegularFile(path, file, st, failure)) return failure;
  try {
    return ReadAll(path, file.fd, qint64(st.st_size), limits);
  } catch (const std::bad_alloc&) {
    return Failed(path, QStringLiteral("%1 to read it").arg(NotEnoughMemoryReason()));
  }
}

TextFileResult ReadTextFile(const QString& path, const ReadLimits& limits) {
  return Decoded(path, ReadFileBytes(path, limits), false);
}

TextFileResult ReadWholeFileIfAny(const QString& path, const ReadLimits& limits) {
  return Decoded(path, ReadFileBytes(path, limits), true);
}
