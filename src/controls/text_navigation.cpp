/*
 * Steps a caret through a TextBuffer by reading one code unit at a time with At. NextPosition and
 * PreviousPosition make a CR LF pair or a surrogate pair one step, and WordBoundary uses them to
 * cross blanks and punctuation while walking word characters unit by unit.
 */
#include "controls/text_navigation.h"

#include "controls/text_buffer.h"
#include "controls/utf16.h"

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == u'_'; }

qsizetype NextPosition(const TextBuffer& text, qsizetype pos) {
  if (pos >= text.Size()) return pos;
  const char16_t c = text.At(pos).unicode();
  // A lone CR, or a high surrogate with no low one after it, moves a single unit.
  if (c == u'\r' && pos + 1 < text.Size() && text.At(pos + 1) == u'\n') return pos + 2;
  if (IsHighSurrogate(c) && pos + 1 < text.Size() && IsLowSurrogate(text.At(pos + 1).unicode())) return pos + 2;
  return pos + 1;
}

qsizetype PreviousPosition(const TextBuffer& text, qsizetype pos) {
  if (pos <= 0) return 0;
  const char16_t c = text.At(pos - 1).unicode();
  // Testing pos >= 2 first keeps At from reading before offset 0.
  if (pos >= 2 && c == u'\n' && text.At(pos - 2) == u'\r') return pos - 2;
  if (pos >= 2 && IsLowSurrogate(c) && IsHighSurrogate(text.At(pos - 2).unicode())) return pos - 2;
  return pos - 1;
}

qsizetype WordBoundary(const TextBuffer& text, qsizetype pos, int direction) {
  const qsizetype n = text.Size();
  if (direction > 0) {
    // From punctuation, forward is one step only: in "a, b" from the comma at 1 it stops at 2.
    if (pos < n && !IsWordCharacter(text.At(pos)) && !text.At(pos).isSpace()) return NextPosition(text, pos);
    while (pos < n && IsWordCharacter(text.At(pos))) ++pos;
    while (pos < n && text.At(pos).isSpace()) pos = NextPosition(text, pos);
    return pos;
  }
  while (pos > 0 && text.At(pos - 1).isSpace()) pos = PreviousPosition(text, pos);
  // After skipping blanks, a non-word character before pos costs just one step back.
  if (pos > 0 && !IsWordCharacter(text.At(pos - 1))) return PreviousPosition(text, pos);
  while (pos > 0 && IsWordCharacter(text.At(pos - 1))) --pos;
  return pos;
}

std::pair<qsizetype, qsizetype> WordAt(const TextBuffer& text, qsizetype pos) {
  // A word ending or starting at pos counts: in "ab cd", pos 2 gives [0, 2].
  qsizetype from = pos, to = pos;
  while (from > 0 && IsWordCharacter(text.At(from - 1))) --from;
  while (to < text.Size() && IsWordCharacter(text.At(to))) ++to;
  return {from, to};
}
