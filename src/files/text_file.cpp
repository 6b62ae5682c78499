#include "files/text_file.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kReplacement = 0xFFFD;

bool InRange(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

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
