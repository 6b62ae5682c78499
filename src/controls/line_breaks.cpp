/*
 * Converts text between the control's CR LF line breaks and LF-only text. Normalizing counts the
 * lone CRs and LFs first, so the result is allocated once at its exact size. The rvalue overloads
 * hand back the input when there is nothing to change.
 */
#include "controls/line_breaks.h"

#include <algorithm>

namespace {

// Characters that NormalizeLineBreaks adds: one for each lone CR or lone LF.
qsizetype LoneBreaks(QStringView text) {
  const char16_t* in = text.utf16();
  const qsizetype n = text.size();
  qsizetype lone = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = in[i];
    // CR and LF are both at most '\r', so any larger character skips the tests.
    if (c > u'\r') continue;
    if (c == u'\r') {
      // Example: a\rb\r\nc\n has one lone CR and one lone LF, so 2, and its 7 characters normalize
      // to 9.
      if (i + 1 < n && in[i + 1] == u'\n') ++i;
      else ++lone;
    } else if (c == u'\n') {
      ++lone;
    }
  }
  return lone;
}

}  // namespace

bool HasOnlyCrLf(QStringView text) { return LoneBreaks(text) == 0; }

QString NormalizeLineBreaks(QStringView text) {
  QString out(text.size() + LoneBreaks(text), Qt::Uninitialized);
  char16_t* o = reinterpret_cast<char16_t*>(out.data());
  const char16_t* in = text.utf16();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = in[i];
    if (c == u'\r' || c == u'\n') {
      *o++ = u'\r';
      *o++ = u'\n';
      if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n') ++i;
    } else {
      *o++ = c;
    }
  }
  return out;
}

QString NormalizeLineBreaks(QString&& text) {
  if (HasOnlyCrLf(text)) return std::move(text);
  return NormalizeLineBreaks(QStringView(text));
}

QString ToUnixLineBreaks(QStringView text) {
  // The stretches between CR LF pairs are copied whole.
  QString out(text.size(), Qt::Uninitialized);
  char16_t* o = reinterpret_cast<char16_t*>(out.data());
  const char16_t* in = text.utf16();
  const qsizetype n = text.size();
  qsizetype from = 0;
  for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', cr + 1)) {
    if (cr + 1 < n && in[cr + 1] == u'\n') {
      std::copy(in + from, in + cr, o);
      o += cr - from;
      // The next stretch starts at the LF, so only the CR is dropped; a lone CR stays inside a
      // stretch and is kept. For example, a\r\nb becomes a\nb.
      from = cr + 1;
    }
  }
  std::copy(in + from, in + n, o);
  o += n - from;
  // The output only shrinks, so the string sized to the input is cut to what was written.
  out.truncate(o - reinterpret_cast<char16_t*>(out.data()));
  return out;
}

QString ToUnixLineBreaks(QString&& text) {
  if (!text.contains(QStringLiteral("\r\n"))) return std::move(text);
  return ToUnixLineBreaks(QStringView(text));
}
