#include "files/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kReplacement = 0xFFFD;

bool InRange(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString ReadFailure(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot read \"%1\": %2").arg(Shown(path), reason);
}

QString WriteFailure(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot save \"%1\": %2").arg(Shown(path), reason);
}

TextFileResult Failed(QString error) {
  TextFileResult r;
  r.error = std::move(error);
  return r;
}

TextFileResult ReadExisting(const QString& path, const QFileInfo& info) {
  if (info.isDir()) return Failed(ReadFailure(path, QStringLiteral("it is a folder, not a file")));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Failed(ReadFailure(path, file.errorString()));
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return Failed(ReadFailure(path, file.errorString()));
  TextFileResult r;
  r.ok = true;
  r.text = DecodeText(bytes);
  return r;
}

}  // namespace

QString DecodeText(const QByteArray& bytes) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  // Every byte gives at most one UTF-16 unit (a four-byte sequence gives two).
  QString out(n, Qt::Uninitialized);
  auto* d = reinterpret_cast<char16_t*>(out.data());
  qsizetype o = 0;
  qsizetype i = 0;
  while (i < n) {
    const unsigned char b = in[i];
    if (b < 0x80) {
      d[o++] = b;
      ++i;
      continue;
    }
    // Length of the sequence and the allowed range of its second byte, which
    // rules out overlong forms, encoded surrogates and values above U+10FFFF.
    int length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t code = 0;
    if (InRange(b, 0xC2, 0xDF)) {
      length = 2;
      code = b & 0x1F;
    } else if (InRange(b, 0xE0, 0xEF)) {
      length = 3;
      code = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (InRange(b, 0xF0, 0xF4)) {
      length = 4;
      code = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    }
    bool valid = length > 0 && i + length <= n && InRange(in[i + 1], lo, hi);
    for (int k = 2; valid && k < length; ++k) valid = InRange(in[i + k], 0x80, 0xBF);
    if (!valid) {
      // Only this byte is escaped; the next one is looked at afresh, so a
      // stray continuation byte that follows is escaped on its own turn.
      d[o++] = char16_t(kEscapeBase + b);
      ++i;
      continue;
    }
    for (int k = 1; k < length; ++k) code = (code << 6) | (in[i + k] & 0x3F);
    if (code >= 0x10000) {
      d[o++] = QChar::highSurrogate(code);
      d[o++] = QChar::lowSurrogate(code);
    } else {
      d[o++] = char16_t(code);
    }
    i += length;
  }
  out.truncate(o);
  return out;
}

QByteArray EncodeText(QStringView text) {
  const qsizetype n = text.size();
  // At most three bytes per UTF-16 unit (a surrogate pair gives four for two).
  QByteArray out(3 * n, Qt::Uninitialized);
  auto* d = reinterpret_cast<unsigned char*>(out.data());
  qsizetype o = 0;
  const char16_t* s = text.utf16();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = s[i];
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
      c = QChar::surrogateToUcs4(char16_t(c), s[i + 1]);
      ++i;
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      d[o++] = static_cast<unsigned char>(c - kEscapeBase);
      continue;
    } else if (QChar::isSurrogate(c)) {
      c = kReplacement;
    }
    if (c < 0x80) {
      d[o++] = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      d[o++] = static_cast<unsigned char>(0xC0 | (c >> 6));
      d[o++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      d[o++] = static_cast<unsigned char>(0xE0 | (c >> 12));
      d[o++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      d[o++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      d[o++] = static_cast<unsigned char>(0xF0 | (c >> 18));
      d[o++] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      d[o++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      d[o++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
  }
  out.truncate(o);
  return out;
}

TextFileResult ReadTextFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Failed(ReadFailure(path, QStringLiteral("the file does not exist")));
  return ReadExisting(path, info);
}

TextFileResult ReadWholeFileIfAny(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) {
    TextFileResult r;
    r.ok = true;
    return r;
  }
  return ReadExisting(path, info);
}

namespace {

// The bytes to a new file beside the target, then renamed over it, without
// waiting for the disk. The new file takes the old one's permissions.
TextFileResult ReplaceUnflushed(const QString& path, const QFileInfo& info, const QByteArray& bytes) {
  QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
  if (!file.open()) return Failed(WriteFailure(path, file.errorString()));
  if (file.write(bytes) != bytes.size() || !file.flush())
    return Failed(WriteFailure(path, file.errorString()));
  file.setPermissions(info.exists() ? info.permissions()
                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther);
  file.close();
  if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
    return Failed(WriteFailure(path, QString::fromLocal8Bit(std::strerror(errno))));
  file.setAutoRemove(false);  // it is the target now
  TextFileResult r;
  r.ok = true;
  return r;
}

}  // namespace

TextFileResult WriteTextFile(const QString& path, QStringView text, FlushToDisk flush) {
  if (path.isEmpty()) return Failed(WriteFailure(path, QStringLiteral("no file name was given")));
  const QFileInfo info(path);
  if (info.isDir()) return Failed(WriteFailure(path, QStringLiteral("it is a folder, not a file")));
  if (!info.dir().exists())
    return Failed(WriteFailure(path, QStringLiteral("the folder %1 does not exist").arg(Shown(info.absolutePath()))));
  // The file is replaced by a rename, which the folder's permissions allow even
  // when the file itself is read-only; keep a read-only file as it is.
  if (info.exists() && !info.isWritable())
    return Failed(WriteFailure(path, QStringLiteral("the file is read-only")));

  QByteArray bytes = EncodeText(text);
  bytes.append("\r\n", 2);
  if (flush == FlushToDisk::No) return ReplaceUnflushed(path, info, bytes);

  QSaveFile file(path);
  file.setDirectWriteFallback(false);  // never write into the old file in place
  if (!file.open(QIODevice::WriteOnly)) return Failed(WriteFailure(path, file.errorString()));
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return Failed(WriteFailure(path, reason));
  }
  if (!file.commit()) return Failed(WriteFailure(path, file.errorString()));
  TextFileResult r;
  r.ok = true;
  return r;
}
