#include "services/load_memory.h"

#include <QRegularExpression>

#include "controls/text_box_memory.h"
#include "files/file_reasons.h"
#include "services/program_options.h"

namespace {

// While a document loads, the file's bytes and their decoded text (UTF-16:
// two bytes for each byte at most) are held beside the text control's own copy.
constexpr qint64 kReadBufferBytesPerByte = 1 + 2;

// /proc/meminfo is a page of short lines.
constexpr qint64 kMeminfoLimitBytes = 64 * 1024;

}  // namespace

qint64 AvailableMemoryBytes() {
  if (Options().assumeAvailableBytes > 0) return Options().assumeAvailableBytes;
  const TextFileResult meminfo = ReadTextFile(QStringLiteral("/proc/meminfo"), {kMeminfoLimitBytes, {}});
  if (!meminfo.ok) return -1;
  static const QRegularExpression line(QStringLiteral("^MemAvailable:\\s*(\\d+)\\s*kB"),
                                       QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = line.match(meminfo.text);
  if (!m.hasMatch()) return -1;
  bool ok = false;
  const qint64 kilobytes = m.captured(1).toLongLong(&ok);
  return ok ? kilobytes * 1024 : -1;
}

qint64 DocumentLoadBytes(qint64 fileBytes) {
  return fileBytes * (kReadBufferBytesPerByte + kTextBoxBytesPerCharacter);
}

QString LoadMemoryRefusal(qint64 fileBytes) {
  const qint64 needed = DocumentLoadBytes(fileBytes);
  const qint64 available = AvailableMemoryBytes();
  if (available < 0 || needed <= available) return {};
  return QStringLiteral("loading it needs about %1 of memory, and only %2 is available")
      .arg(ShownSize(needed), ShownSize(available));
}

ReadLimits DocumentReadLimits() { return {Options().maxOpenBytes, LoadMemoryRefusal}; }
