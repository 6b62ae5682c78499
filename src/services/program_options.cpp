/*
 * Holds the running options in one function-local static, filled by LoadOptions, which parses the
 * options file (capped at 1 MiB) over Defaults. ParseOptions hands each line's value to the
 * matching setter in a table, and each setter keeps the current value when its own check fails.
 */
#include "services/program_options.h"

#include <QRegularExpression>
#include <functional>
#include <vector>

#include "files/text_file.h"
#include "services/app_folder.h"

namespace {

// A file of a few lines; anything much larger is not an options file.
constexpr qint64 kOptionsFileLimitBytes = 1024 * 1024;

ProgramOptions& Current() {
  static ProgramOptions options;
  return options;
}

ProgramOptions Defaults() {
  ProgramOptions o;
  o.homePage = AppFolder::Path(QStringLiteral("tipsandtricks.html"));
  return o;
}

// Accepts only whole numbers from low to high inclusive and leaves out untouched otherwise; e.g.
// "0" for download-stall-ms fails the low bound of 1.
bool ReadInt(const QString& value, qint64 low, qint64 high, qint64& out) {
  bool ok = false;
  const qint64 n = value.toLongLong(&ok);
  if (!ok || n < low || n > high) return false;
  out = n;
  return true;
}

struct Option {
  const char* name;
  std::function<void(ProgramOptions&, const QString&)> set;
};

const std::vector<Option>& Table() {
  static const std::vector<Option> table = {
      {"home-page", [](ProgramOptions& o, const QString& v) { o.homePage = v; }},
      {"search-page", [](ProgramOptions& o, const QString& v) { o.searchPage = v; }},
      {"search-endpoint", [](ProgramOptions& o, const QString& v) { o.searchEndpoint = v; }},
      {"retriever-addresses",
       [](ProgramOptions& o, const QString& v) {
         QStringList list;
         // Empty parts from repeated spaces are skipped; a value of only spaces keeps the default
         // list.
         for (const QString& a : v.split(u' ', Qt::SkipEmptyParts)) list << a;
         if (!list.isEmpty()) o.retrieverAddresses = list;
       }},
      {"download-stall-ms",
       [](ProgramOptions& o, const QString& v) {
         qint64 n = 0;
         if (ReadInt(v, 1, 3600000, n)) o.downloadStallMs = int(n);
       }},
      {"download-max-bytes",
       [](ProgramOptions& o, const QString& v) {
         qint64 n = 0;
         if (ReadInt(v, 1, qint64(1) << 40, n)) o.downloadMaxBytes = n;
       }},
      {"max-open-bytes",
       [](ProgramOptions& o, const QString& v) {
         qint64 n = 0;
         if (ReadInt(v, 1, qint64(1) << 40, n)) o.maxOpenBytes = n;
       }},
      {"assume-available-bytes",
       [](ProgramOptions& o, const QString& v) {
         qint64 n = 0;
         if (ReadInt(v, 0, qint64(1) << 50, n)) o.assumeAvailableBytes = n;
       }},
  };
  return table;
}

}  // namespace

const ProgramOptions& Options() { return Current(); }

ProgramOptions ParseOptions(const QString& text, const ProgramOptions& defaults) {
  ProgramOptions o = defaults;
  // CR LF comes first in the pattern, so it counts as one line break, not two.
  for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
    const qsizetype hash = line.indexOf(u'#');
    if (hash >= 0) line.truncate(hash);
    const qsizetype eq = line.indexOf(u'=');
    // Skips lines with no '=' (-1) or with nothing before it (0). Since comments were cut first,
    // an '=' after '#' does not count.
    if (eq <= 0) continue;
    const QString name = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    // A name given twice takes the value of its later line, as lines apply in order.
    for (const Option& option : Table())
      if (name == QLatin1StringView(option.name)) option.set(o, value);
  }
  return o;
}

void LoadOptions() {
  const TextFileResult file =
      ReadWholeFileIfAny(AppFolder::Path(QString::fromUtf16(kOptionsFileName)), {kOptionsFileLimitBytes, {}});
  // Defaults() is built here, so the home page follows the application folder as it is at this
  // moment. A missing or unreadable file gives the defaults alone.
  Current() = ParseOptions(file.ok ? file.text : QString(), Defaults());
}
