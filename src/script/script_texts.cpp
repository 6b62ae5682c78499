#include "script/script_texts.h"

#include "files/file_filter.h"

namespace {
constexpr qsizetype kAfterXml = 2;  // after "Html Web Page" and " Xml web page"

QString WithScripts(const char* label) {
  return FormatFilter(
      WithEntry(DocumentFilterEntries(), kAfterXml, FilterEntry{QString::fromUtf8(label), {QStringLiteral("*.vbs")}}));
}
}  // namespace

QString ScriptSaveFilter() { return WithScripts("VBSCRIPT"); }
QString ScriptOpenFilter() { return WithScripts("VBSRICPT"); }
