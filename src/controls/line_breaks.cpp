#include "controls/line_breaks.h"

QString NormalizeLineBreaks(QStringView text) {
  // Room for the worst case (every character a lone break), trimmed after.
  QString out(text.size() * 2, Qt::Uninitialized);
  char16_t* o = reinterpret_cast<char16_t*>(out.data());
  const char16_t* in = reinterpret_cast<const char16_t*>(text.data());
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
  out.truncate(o - reinterpret_cast<char16_t*>(out.data()));
  out.squeeze();
  return out;
}

QString ToUnixLineBreaks(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out += text[i];
  }
  return out;
}
