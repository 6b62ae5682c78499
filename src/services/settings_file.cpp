/*
 * Reads and writes the settings file as lines: ScanLines finds the line ends, SettingsLines cuts
 * and decodes up to a count of lines, ApplySettingsLines copies them over Settings() in field
 * order, and FormatSettings joins the fields for writing. Readers pass a count, so only the lines
 * they need are decoded and applied.
 */
#include "services/settings_file.h"

#include "files/text_file.h"
#include "services/app_folder.h"

namespace {

constexpr int kSettingLines = 4;
// Checked after every digit in SettingColour, so the running value stays far below the qint64
// range.
constexpr qint64 kLargestColour = 0xFFFFFF;

// Where each of the first `count` lines starts and where its text ends.
struct LineScan {
  // Starts with 0 and gains one entry after each line end, so it holds one more entry than ends;
  // its last entry is where any text without a line end begins.
  QList<qsizetype> starts{0};  // where each line starts
  QList<qsizetype> ends;       // where each line's text ends
};

LineScan ScanLines(const QByteArray& bytes, int count) {
  LineScan scan;
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n && scan.ends.size() < count) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      scan.ends << i;
      // CR LF is stepped over as one line end; a lone CR or a lone LF counts once.
      i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
      scan.starts << i;
    } else {
      ++i;
    }
  }
  return scan;
}

QString SettingsPath() { return AppFolder::Path(QString::fromUtf16(kSettingsFileName)); }

}  // namespace

QStringList SettingsLines(const QByteArray& bytes, int count) {
  const LineScan scan = ScanLines(bytes, count);
  QStringList lines;
  for (qsizetype k = 0; k < scan.ends.size(); ++k)
    lines << DecodeText(bytes.mid(scan.starts[k], scan.ends[k] - scan.starts[k]));
  // A last line without a line end.
  const qsizetype rest = scan.starts.constLast();
  // For "a\r\nb\rc" the scan gives ends {1, 4} and starts {0, 3, 5}, so the lines are a and b,
  // then c from offset 5; bytes ending in a line end add no empty last line, and empty bytes give
  // no lines.
  if (lines.size() < count && rest < bytes.size()) lines << DecodeText(bytes.mid(rest));
  return lines;
}

void ApplySettingsLines(const QStringList& lines, SettingsValues& values) {
  QString* fields[kSettingLines] = {&values.BackgroundColor, &values.TextBoxColor, &values.ReservedSetting,
                                    &values.UserName};
  // Only as many fields as there are lines are written, up to four; the rest keep their values.
  for (qsizetype k = 0; k < lines.size() && k < kSettingLines; ++k) *fields[k] = lines[k];
}

std::optional<QStringList> ReadSettingsFileLines(const QString& path, int count) {
  // Only as far as the lines reach: a long file is not read whole.
  const FileBytesResult file = ReadFileLines(path, count);
  if (!file.ok) return std::nullopt;
  return SettingsLines(file.bytes, count);
}

QString FormatSettings(const SettingsValues& values) {
  return values.BackgroundColor + QStringLiteral("\r\n") + values.TextBoxColor + QStringLiteral("\r\n") +
         values.ReservedSetting + QStringLiteral("\r\n") + values.UserName;
}

std::optional<Colour> SettingColour(const QString& line) {
  const QString digits = line.trimmed();
  if (digits.isEmpty()) return std::nullopt;
  qint64 value = 0;
  for (QChar c : digits) {
    // The trimmed text must be all digits, so a sign, an inner blank or a hexadecimal letter gives
    // no colour; leading zeros are accepted, and "16777216" fails at its last digit.
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
    if (value > kLargestColour) return std::nullopt;
  }
  return Colour(value);
}

bool ReadSettingsFile() {
  const auto lines = ReadSettingsFileLines(SettingsPath(), kSettingLines);
  if (!lines) return false;
  ApplySettingsLines(*lines, Settings());
  return true;
}

bool ReadSettingsColours() {
  // Two lines, so ApplySettingsLines touches only BackgroundColor and TextBoxColor.
  const auto lines = ReadSettingsFileLines(SettingsPath(), 2);
  if (!lines) return false;
  ApplySettingsLines(*lines, Settings());
  return true;
}

bool WriteSettingsFile(QString* error) {
  const TextFileResult saved = WriteTextFile(SettingsPath(), FormatSettings(Settings()));
  // error is written only on failure and only when given.
  if (!saved.ok && error) *error = saved.error;
  return saved.ok;
}
