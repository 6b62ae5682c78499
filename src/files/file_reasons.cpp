/*
 * Builds the human-readable parts of file error messages. It shows paths with native separators
 * inside "Cannot read" and "Cannot save" lines, gives the system's text for an error number (with
 * a numeric fallback), names the kind of a non-regular file from its mode's type bits, and writes
 * byte counts in C-locale units. The functions share no state.
 */
#include "files/file_reasons.h"

#include <QDir>
#include <QLocale>
#include <cstring>
#include <sys/stat.h>

namespace {
QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }
}  // namespace

QString ReadFailure(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot read \"%1\": %2").arg(Shown(path), reason);
}

QString SaveFailure(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot save \"%1\": %2").arg(Shown(path), reason);
}

QString SystemReason(int errorNumber) {
  // strerror_r in its GNU form: the text may be a static one instead of buf.
  char buf[256] = {};
  const char* text = strerror_r(errorNumber, buf, sizeof buf);
  const QString reason = text && *text ? QString::fromLocal8Bit(text) : QString();
  // A null or empty system text falls back to "system error N", which keeps the header's promise
  // that the reason is never empty.
  return reason.isEmpty() ? QStringLiteral("system error %1").arg(errorNumber) : reason;
}

QString NotAFileReason(unsigned mode) {
  // Only the type bits are compared, so 040755 and 040700 both give the folder reason.
  switch (mode & S_IFMT) {
    case S_IFDIR: return QStringLiteral("it is a folder, not a file");
    case S_IFIFO: return QStringLiteral("it is a FIFO (named pipe), not a file");
    case S_IFCHR:
    case S_IFBLK: return QStringLiteral("it is a device, not a file");
    case S_IFSOCK: return QStringLiteral("it is a socket, not a file");
    default: return QStringLiteral("it is not a regular file");
  }
}

QString ShownSize(qint64 bytes) {
  // Traditional format divides by 1024 with one decimal and the C locale's dot: 100000 bytes gives
  // "97.7 kB".
  return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString NotEnoughMemoryReason() { return QStringLiteral("there is not enough memory"); }
