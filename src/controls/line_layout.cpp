/*
 * Works out where the characters of a line fall by cutting it into pieces: plain ASCII on a cell
 * grid, tabs, and shaped runs laid out by QTextLayout. Find walks pieces with PieceAt and
 * NextPiece, starting from the nearest remembered piece start (marks_) and adding new ones as it
 * goes. X, OffsetAtX, NextStop, PreviousStop and ForEachPiece all go through Find. Shaped layouts
 * are cached in shaped_ by line and start within the line, and each is checked against the current
 * text before reuse. Changed trims and renumbers the marks after an edit, and SetFont drops every
 * cache through ForgetAll.
 */
#include "controls/line_layout.h"

#include <QFontMetricsF>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/text_buffer.h"
#include "controls/text_navigation.h"
#include "controls/utf16.h"

namespace {

// Passed as Find's offset to mean no offset limit: `piece.end <= offset` always holds, so only x
// stops the walk.
constexpr qsizetype kNoOffset = std::numeric_limits<qsizetype>::max();
// Passed as Find's x to mean no x limit, so only the offset stops the walk.
constexpr qreal kNoX = std::numeric_limits<qreal>::infinity();
constexpr char16_t kReplacementMark = 0xFFFD;
constexpr char16_t kZeroWidthJoiner = 0x200D;
constexpr char16_t kZeroWidthNonJoiner = 0x200C;
// The font family used for emoji runs in Shape and for emoji advances in Advance.
const QString kEmojiFont = QStringLiteral("Noto Color Emoji");

// A shaped piece goes on over words of its own script up to this length, and
// ends at the first word in ASCII.
constexpr qsizetype kShapedWords = 64;

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
// Printable ASCII, 0x20 to 0x7E: exactly the characters plainGlyphs_ holds a glyph for.
constexpr bool IsPlain(char16_t c) { return c >= 0x20 && c < 0x7f; }
// Setting bit 0x20 folds upper case onto lower: 'A' (0x41) becomes 'a' (0x61), so one range test
// covers both cases.
constexpr bool IsAsciiLetter(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }
constexpr bool IsAsciiLetterOrDigit(char16_t c) { return IsAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

bool IsMark(char32_t c) {
  const QChar::Category cat = QChar::category(c);
  return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing;
}

// What clings to the character before it: it is drawn with it, never apart.
bool Clings(char32_t c) {
  return c == kZeroWidthJoiner || c == kZeroWidthNonJoiner || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
         (c >= 0xE0020 && c <= 0xE007F) || IsMark(c);
}

// Characters drawn in colour from the emoji font rather than the text font.
bool StartsEmoji(char32_t c, char32_t next) {
  if (c >= 0x1F000 && c <= 0x1FAFF) return true;
  const bool symbol = (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF);
  return symbol && next == 0xFE0F;  // a symbol asked for in its emoji form
}

// Stored characters that the shaping would take for something else: a lone
// half of a surrogate pair, a control character, a line or paragraph
// separator, an object placeholder. Each shows as the replacement mark.
bool ShowsAsReplacement(const QString& text, qsizetype i) {
  // Only the piece's own text is checked. cutBefore never ends a piece between a high and a low
  // surrogate, so a pair is never seen as two lone halves.
  const char16_t c = text[i].unicode();
  if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029 || c == 0xFFFC) return true;
  if (IsHighSurrogate(c)) return i + 1 >= text.size() || !IsLowSurrogate(text[i + 1].unicode());
  if (IsLowSurrogate(c)) return i == 0 || !IsHighSurrogate(text[i - 1].unicode());
  return false;
}

// Cells the character takes when it stands at column `col`. A tab runs to the next multiple of
// kTabCells: at column 5 it takes 8 - 5 = 3 cells. A high surrogate counts both cells of its pair,
// so the low half after it counts none.
int CellsAt(char16_t c, char16_t prev, qsizetype col) {
  if (c == u'\t') return int(LineLayout::kTabCells - col % LineLayout::kTabCells);
  if (IsLowSurrogate(c) && IsHighSurrogate(prev)) return 0;
  if (IsHighSurrogate(c)) return 2;
  return IsWideCharacter(c) ? 2 : 1;
}

}  // namespace

// One shaped piece. `text` is compared with the buffer before each reuse. `used` is the uses_
// stamp of its last use and decides eviction.
struct LineLayout::Shaped {
  QString text;  // as stored
  QTextLayout layout;
  qreal width = 0;
  quint64 used = 0;
};

LineLayout::LineLayout(const TextBuffer& buffer) : buffer_(buffer) {}
LineLayout::~LineLayout() = default;

void LineLayout::SetFont(const QFont& font) {
  font_ = font;
  // At least 1, so the divisions by cellWidth_ in OffsetAtX and elsewhere never divide by zero.
  cellWidth_ = std::max<qreal>(1, QFontMetricsF(font).horizontalAdvance(QLatin1Char('M')));
  plainFont_ = QRawFont::fromFont(font);
  QString plain;
  // Glyphs for 0x20..0x7E in order, so PlainGlyph finds the glyph for c at index c - 0x20.
  for (char16_t c = 0x20; c < 0x7f; ++c) plain += QChar(c);
  const QList<quint32> glyphs = plainFont_.glyphIndexesForString(plain);
  for (std::size_t i = 0; i < plainGlyphs_.size() && i < std::size_t(glyphs.size()); ++i)
    plainGlyphs_[i] = glyphs[qsizetype(i)];
  // Cached widths and layouts were measured with the old font.
  ForgetAll();
}

// Both CR and LF end a line, so a CR LF pair also closes an empty line between them, which cannot
// change the maximum. Example: "ab\tc" gives a=1, b=2, the tab 8-2=6 more to 8, and c to 9 cells.
qsizetype LineLayout::WidestLine(const char16_t* text, qsizetype length) {
  qsizetype widest = 0, col = 0;
  char16_t prev = 0;
  for (qsizetype i = 0; i < length; ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      widest = std::max(widest, col);
      col = 0;
    } else {
      col += CellsAt(c, prev, col);
    }
    prev = c;
  }
  return std::max(widest, col);
}

qsizetype LineLayout::LineEnd(qsizetype line) const {
  const LineIndex& lines = buffer_.Lines();
  // Every line but the last ends with a CR LF, so its end is two before the next line's start. The
  // last line runs to the end of the buffer.
  return line + 1 < lines.Count() ? lines.Start(line + 1) - 2 : buffer_.Size();
}

qreal LineLayout::TabWidth(qreal x) const {
  const qreal stop = kTabCells * cellWidth_;
  // Example: cellWidth_ 10 gives a stop of 80. At x=75 the tab is 5 wide, which is not under half
  // a cell and stays. At x=77 it would be 3, so it becomes 83.
  qreal width = stop - std::fmod(x, stop);
  if (width < cellWidth_ / 2) width += stop;  // a tab is never narrower than half a cell
  return width;
}

const LineLayout::Shaped& LineLayout::Shape(qsizetype line, qsizetype rel, qsizetype start, qsizetype end) const {
  const qsizetype length = end - start;
  // The line number goes in the high 32 bits and the start within the line in the low bits.
  const quint64 key = (quint64(line) << 32) ^ quint64(rel);
  auto it = shaped_.find(key);
  if (it != shaped_.end()) {
    Shaped& kept = *it->second;
    // A stale entry under the same key, left from text that has since been edited, fails this
    // comparison and is shaped again below.
    bool same = kept.text.size() == length;
    for (qsizetype i = 0; same && i < length; ++i) same = kept.text[i] == buffer_.At(start + i);
    if (same) {
      kept.used = ++uses_;
      return kept;
    }
  }
  // Eviction runs only when a new key would be added to a full cache. Each use takes a fresh uses_
  // stamp, so the stamps are distinct. Everything below the median goes, which is size/2 entries.
  if (it == shaped_.end() && shaped_.size() >= kKeptPieces) {
    // Forget the half used longest ago.
    std::vector<quint64> used;
    used.reserve(shaped_.size());
    for (const auto& [k, s] : shaped_) used.push_back(s->used);
    std::nth_element(used.begin(), used.begin() + std::ptrdiff_t(used.size() / 2), used.end());
    const quint64 cutoff = used[used.size() / 2];
    std::erase_if(shaped_, [cutoff](const auto& entry) { return entry.second->used < cutoff; });
  }
  auto shaped = std::make_unique<Shaped>();
  shaped->text = buffer_.Text(start, length);
  // `shown` gets the replacement marks, and `text` keeps the stored characters for the check on
  // reuse.
  QString shown = shaped->text;
  QList<QTextLayout::FormatRange> emoji;
  for (qsizetype i = 0; i < length;) {
    if (ShowsAsReplacement(shown, i)) {
      shown[i] = QChar(kReplacementMark);
      ++i;
      continue;
    }
    // Returns the code point at k and how many UTF-16 units it takes, or {0, 0} past the end of
    // the piece.
    auto codePointAt = [&](qsizetype k) -> std::pair<char32_t, qsizetype> {
      if (k >= length) return {0, 0};
      const char16_t c = shown[k].unicode();
      if (IsHighSurrogate(c) && k + 1 < length && IsLowSurrogate(shown[k + 1].unicode()))
        return {QChar::surrogateToUcs4(c, shown[k + 1].unicode()), 2};
      return {c, 1};
    };
    auto [c, n] = codePointAt(i);
    if (!StartsEmoji(c, codePointAt(i + n).first)) {
      i += n;
      continue;
    }
    // The emoji with what modifies or joins it, as one run in the emoji font;
    // two regional indicators make a flag.
    qsizetype j = i + n;
    auto regional = [](char32_t r) { return r >= 0x1F1E6 && r <= 0x1F1FF; };
    if (regional(c) && regional(codePointAt(j).first)) j += codePointAt(j).second;
    // Takes in variation selector FE0F and everything that clings. After a joiner the next code
    // point is taken too, so emoji ZWJ emoji stays one run: 2 + 1 + 2 = 5 units.
    for (;;) {
      auto [next, m] = codePointAt(j);
      if (m == 0) break;
      if (next == 0xFE0F || Clings(next)) {
        j += m;
        if (next == kZeroWidthJoiner) j += codePointAt(j).second;
      } else {
        break;
      }
    }
    QTextCharFormat format;
    format.setFontFamilies({kEmojiFont});
    // QTextLayout format ranges take int positions and lengths.
    emoji.append({int(i), int(j - i), format});
    i = j;
  }
  QTextLayout& layout = shaped->layout;
  layout.setText(shown);
  layout.setFont(font_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.setFormats(emoji);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine textLine = layout.createLine();
  // One line wide enough that nothing wraps, so its advance is the width of the whole piece.
  textLine.setLineWidth(std::numeric_limits<int>::max() / 4);
  layout.endLayout();
  shaped->width = textLine.horizontalAdvance();
  shaped->used = ++uses_;
  Shaped& result = *shaped;
  // Replacing the entry under this key destroys a stale layout. The returned reference stays valid
  // until a later Shape call evicts or replaces it, which is why Piece::shaped is only good until
  // the next call.
  shaped_[key] = std::move(shaped);
  return result;
}

// A piece runs from `start` to the first tab, or to the first place it may be
// cut once it is long enough: just before a left-to-right letter that starts
// a word. A plain piece that meets a character that is not plain ends at the
// last such place before it, so that what is shaped stays small.
LineLayout::Piece LineLayout::PieceAt(qsizetype line, qsizetype lineStart, qsizetype lineEnd, qsizetype start,
                                      qreal x) const {
  Piece piece;
  piece.start = piece.end = start;
  piece.x = x;
  if (start >= lineEnd) return piece;
  // A tab is always a piece of its own, one character long.
  if (buffer_.At(start) == u'\t') {
    piece.end = start + 1;
    piece.kind = Kind::Tab;
    piece.width = TabWidth(x);
    return piece;
  }
  // Ordered from worst to best, because the loop tests `cut >= kLetter`. kNone: no cut allowed.
  // kCluster: a cut between clusters. kLetter: a cut before a letter inside a word. kWordStart: a
  // cut before a letter that starts a word.
  enum Cut { kNone, kCluster, kLetter, kWordStart };
  // Whether the piece may end before `i`, and how well.
  auto cutBefore = [this, lineEnd](qsizetype i) {
    const char16_t c = buffer_.At(i).unicode(), prev = buffer_.At(i - 1).unicode();
    // ASCII on both sides: a letter after a non-alphanumeric starts a word, a letter after a
    // letter or digit does not, and anything else only separates clusters.
    if (c < 0x80 && prev < 0x80) {
      if (!IsAsciiLetter(c)) return kCluster;
      return IsAsciiLetterOrDigit(prev) ? kLetter : kWordStart;
    }
    char32_t code = c, before = prev;
    // Never split a surrogate pair.
    if (IsLowSurrogate(c) && IsHighSurrogate(prev)) return kNone;
    if (IsHighSurrogate(c) && i + 1 < lineEnd && IsLowSurrogate(buffer_.At(i + 1).unicode()))
      code = QChar::surrogateToUcs4(c, buffer_.At(i + 1).unicode());
    if (IsLowSurrogate(prev) && i >= 2 && IsHighSurrogate(buffer_.At(i - 2).unicode()))
      before = QChar::surrogateToUcs4(buffer_.At(i - 2).unicode(), prev);
    // No cut before anything that clings or before FE0F, and none after a joiner or non-joiner.
    if (Clings(code) || code == 0xFE0F || before == kZeroWidthJoiner || before == kZeroWidthNonJoiner) return kNone;
    if (IsMark(before) && code >= 0x80) return kNone;  // a conjunct or a mark that may join what follows
    // A lone surrogate or a character that is not left-to-right may only be cut before as a
    // cluster.
    if (IsSurrogate(code) || QChar::direction(code) != QChar::DirL) return kCluster;
    return QChar::isLetterOrNumber(before) ? kLetter : kWordStart;
  };
  bool plain = true;
  qsizetype lastCut = -1;  // the last word start in a plain piece
  qsizetype i = start;
  for (; i < lineEnd; ++i) {
    const char16_t c = buffer_.At(i).unicode();
    if (c == u'\t') break;
    if (i > start) {
      const qsizetype length = i - start;
      const Cut cut = cutBefore(i);
      // A plain piece ends at the first word start once it is kPieceLength long and remembers
      // earlier word starts. With no word start it ends at 4*kPieceLength wherever a cut is
      // allowed.
      if (plain) {
        if (cut == kWordStart) {
          if (length >= kPieceLength) break;
          lastCut = i;
        } else if (length >= 4 * kPieceLength && cut != kNone) {
          break;
        }
      } else if ((cut == kWordStart && (c < 0x80 || length >= kShapedWords)) ||
                 (length >= 2 * kPieceLength && cut >= kLetter) || (length >= 4 * kPieceLength && cut != kNone)) {
        break;
      }
    }
    // The first non-plain character falls back to the last word start, so the plain part stays a
    // plain piece. Example: "hello wörld" ends at the 'w' (6), giving "hello " as 6 cells. The
    // next piece, "wörld", is shaped.
    if (!IsPlain(c) && plain) {
      if (lastCut > start) {
        i = lastCut;
        break;
      }
      plain = false;
    }
  }
  piece.end = i;
  if (plain) {
    piece.width = qreal(i - start) * cellWidth_;
  } else if (lineEnd - lineStart > kExactWidthLength) {
    piece.kind = Kind::Shaped;
    piece.width = NominalWidth(start, i);
  } else {
    const Shaped& shaped = Shape(line, start - lineStart, start, i);
    piece.kind = Kind::Shaped;
    piece.width = shaped.width;
    piece.shaped = &shaped.layout;
  }
  return piece;
}

void LineLayout::LayOut(qsizetype line, qsizetype lineStart, Piece& piece) const {
  // Plain and tab pieces need no layout, and pieces from short lines already have one.
  if (piece.kind != Kind::Shaped || piece.shaped) return;
  const Shaped& shaped = Shape(line, piece.start - lineStart, piece.start, piece.end);
  piece.shaped = &shaped.layout;
  // Stretches or squeezes the glyphs to the width the piece was given. Example: nominal 30 and
  // shaped 24 gives a scale of 1.25. X multiplies by the scale, and OffsetAtX divides by it.
  if (shaped.width > 0 && std::abs(shaped.width - piece.width) > 0.5) piece.scale = piece.width / shaped.width;
}

qreal LineLayout::Advance(char32_t c) const {
  auto it = advances_.find(c);
  if (it != advances_.end()) return it->second;
  qreal advance = 0;
  const QChar::Category cat = QChar::category(c);
  // Non-spacing and enclosing marks, format characters, variation selectors and the range above
  // E0000 take no room. Results are cached per code point in advances_.
  if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing || cat == QChar::Other_Format ||
      (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0000 && c <= 0xE0FFF)) {
    advance = 0;
  } else if (StartsEmoji(c, 0xFE0F)) {
    QFont emoji = font_;
    emoji.setFamilies({kEmojiFont});
    advance = QFontMetricsF(emoji).horizontalAdvance(QString::fromUcs4(&c, 1));
  } else {
    advance = QFontMetricsF(font_).horizontalAdvance(QString::fromUcs4(&c, 1));
  }
  advances_.emplace(c, advance);
  return advance;
}

qreal LineLayout::NominalWidth(qsizetype start, qsizetype end) const {
  qreal width = 0;
  for (qsizetype i = start; i < end; ++i) {
    const char16_t c = buffer_.At(i).unicode();
    if (IsPlain(c)) {
      width += cellWidth_;
    } else if (IsHighSurrogate(c) && i + 1 < end && IsLowSurrogate(buffer_.At(i + 1).unicode())) {
      width += Advance(QChar::surrogateToUcs4(c, buffer_.At(++i).unicode()));
    } else if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029 || c == 0xFFFC ||
               IsHighSurrogate(c) || IsLowSurrogate(c)) {
      width += Advance(kReplacementMark);
    } else {
      width += Advance(c);
    }
  }
  return width;
}

std::vector<LineLayout::Mark>* LineLayout::MarksOf(qsizetype line, qsizetype length) const {
  // Lines of at most kPieceLength characters keep no marks and are always walked from their start.
  if (length <= kPieceLength) return nullptr;
  LineMarks& m = marks_[line];
  // The stored length is the only check here. An edit that keeps the length must go through
  // Changed, which trims the marks and sets the length.
  if (m.length != length || m.marks.empty()) {
    // New, or the line changed without a word: start afresh.
    m.length = length;
    // A mark at {0, 0} always exists, so Find always has a piece start to begin from.
    m.marks.assign(1, Mark{0, 0});
  }
  return &m.marks;
}

LineLayout::Piece LineLayout::NextPiece(qsizetype line, qsizetype lineStart, qsizetype lineEnd, const Piece& piece,
                                        std::vector<Mark>* marks) const {
  const qsizetype at = piece.end - lineStart;
  const qreal x = piece.x + piece.width;
  // A mark is added only past the last one, so the marks stay ascending in both `at` and `x` when
  // a walk passes starts that are already known.
  if (marks && at > marks->back().at) marks->push_back({at, x});
  return PieceAt(line, lineStart, lineEnd, piece.end, x);
}

LineLayout::Piece LineLayout::Find(qsizetype line, qsizetype offset, qreal x) const {
  const qsizetype lineStart = buffer_.Lines().Start(line);
  const qsizetype lineEnd = LineEnd(line);
  std::vector<Mark>* marks = MarksOf(line, lineEnd - lineStart);
  Mark from{0, 0};
  if (marks) {
    const qsizetype rel = offset == kNoOffset ? kNoOffset : offset - lineStart;
    // The marks ascend in both fields, so this predicate holds for a prefix, as partition_point
    // requires. The last mark that is not past either limit is taken.
    auto before = [&](const Mark& m) { return m.at <= rel && m.x <= x; };
    auto it = std::partition_point(marks->begin(), marks->end(), before);
    from = *(it == marks->begin() ? it : it - 1);
  }
  Piece piece = PieceAt(line, lineStart, lineEnd, lineStart + from.at, from.x);
  // A piece that ends exactly at `offset` is passed over, so an offset on a boundary resolves to
  // the piece starting there. The walk stops at the last piece of the line, so lineEnd resolves to
  // that piece.
  while (piece.end < lineEnd && piece.end <= offset && piece.x + piece.width <= x)
    piece = NextPiece(line, lineStart, lineEnd, piece, marks);
  LayOut(line, lineStart, piece);
  return piece;
}

qreal LineLayout::X(qsizetype line, qsizetype offset) const {
  const Piece piece = Find(line, offset, kNoX);
  // Within a tab the caret stands only before it or after it.
  const qsizetype at = std::clamp(offset, piece.start, piece.end) - piece.start;
  switch (piece.kind) {
    case Kind::Plain: return piece.x + qreal(at) * cellWidth_;
    case Kind::Tab: return at == 0 ? piece.x : piece.x + piece.width;
    case Kind::Shaped: return piece.x + piece.shaped->lineAt(0).cursorToX(int(at)) * piece.scale;
  }
  return piece.x;
}

qsizetype LineLayout::OffsetAtX(qsizetype line, qreal x) const {
  const Piece piece = Find(line, kNoOffset, x);
  const qreal into = x - piece.x;
  if (into >= piece.width) return piece.end;
  if (into <= 0) return piece.start;
  switch (piece.kind) {
    // Rounds to the nearest cell boundary: with cellWidth_ 10, into=14 gives 1 and into=15 gives
    // 2.
    case Kind::Plain: return piece.start + qsizetype(std::lround(into / cellWidth_));
    // A click in the left half of a tab goes before it, in the right half after it.
    case Kind::Tab: return into < piece.width / 2 ? piece.start : piece.end;
    case Kind::Shaped:
      return piece.start + piece.shaped->lineAt(0).xToCursor(into / piece.scale, QTextLine::CursorBetweenCharacters);
  }
  return piece.start;
}

qreal LineLayout::LineWidth(qsizetype line) const {
  const qsizetype start = buffer_.Lines().Start(line), end = LineEnd(line);
  // Short lines are measured exactly by placing the caret at their end.
  if (end - start <= kExactWidthLength) return X(line, end);
  qreal known = 0;
  if (auto it = marks_.find(line); it != marks_.end() && it->second.length == end - start)
    known = it->second.marks.back().x;
  return std::max(qreal(end - start) * cellWidth_, known);
}

qsizetype LineLayout::NextStop(qsizetype offset) const {
  const qsizetype step = NextPosition(buffer_, offset);
  // Fast path: one step over plain characters on both sides needs no shaping.
  if (step == offset + 1 && IsPlain(buffer_.At(offset).unicode()) &&
      (step >= buffer_.Size() || IsPlain(buffer_.At(step).unicode())))
    return step;
  const qsizetype line = buffer_.Lines().LineOf(offset);
  // At the CR LF the buffer's own step applies.
  if (offset >= LineEnd(line)) return step;
  const Piece piece = Find(line, offset, kNoX);
  if (piece.kind != Kind::Shaped) return step;
  // The shaped layout's cursor positions keep clusters the shaping formed together.
  return piece.start + piece.shaped->nextCursorPosition(int(offset - piece.start));
}

qsizetype LineLayout::PreviousStop(qsizetype offset) const {
  const qsizetype step = PreviousPosition(buffer_, offset);
  if (step == offset - 1 && IsPlain(buffer_.At(step).unicode()) &&
      (offset >= buffer_.Size() || IsPlain(buffer_.At(offset).unicode())))
    return step;
  const qsizetype line = buffer_.Lines().LineOf(offset);
  if (offset <= buffer_.Lines().Start(line)) return step;
  // The character before the caret picks the piece, so a caret at a piece's start looks back into
  // the piece before it. The position passed in may equal the piece's length, which is the piece's
  // end.
  const Piece piece = Find(line, offset - 1, kNoX);
  if (piece.kind != Kind::Shaped) return step;
  return piece.start + piece.shaped->previousCursorPosition(int(offset - piece.start));
}

void LineLayout::ForEachPiece(qsizetype line, qreal from, qreal to,
                              const std::function<void(const Piece&)>& visit) const {
  const qsizetype lineStart = buffer_.Lines().Start(line);
  const qsizetype lineEnd = LineEnd(line);
  std::vector<Mark>* marks = MarksOf(line, lineEnd - lineStart);
  // Starts at the piece reaching past `from`. Long lines are shaped here only for the pieces
  // visited.
  for (Piece piece = Find(line, kNoOffset, from);; piece = NextPiece(line, lineStart, lineEnd, piece, marks)) {
    LayOut(line, lineStart, piece);
    // piece.shaped is used inside visit, before NextPiece can shape again and evict it.
    visit(piece);
    if (piece.end >= lineEnd || piece.x + piece.width >= to) break;
  }
}

void LineLayout::Changed(qsizetype from, qsizetype to) {
  const LineIndex& lines = buffer_.Lines();
  from = std::clamp<qsizetype>(from, 0, buffer_.Size());
  to = std::clamp<qsizetype>(to, from, buffer_.Size());
  const qsizetype first = lines.LineOf(from), last = lines.LineOf(to);
  // The change in line count since the last Changed or ForgetAll.
  const qsizetype delta = lines.Count() - knownLines_;
  knownLines_ = lines.Count();
  auto keepBefore = [&](LineMarks& m) {
    // Pieces that start before the change start where they did; the one
    // starting at it may not (its start was chosen by the character there).
    const qsizetype at = from - lines.Start(first);
    while (!m.marks.empty() && m.marks.back().at >= at) m.marks.pop_back();
    // Setting the current length keeps MarksOf from discarding the surviving marks.
    m.length = LineEnd(first) - lines.Start(first);
  };
  if (delta == 0) {
    if (auto it = marks_.find(first); it != marks_.end()) keepBefore(it->second);
    // Same count: the lines from first+1 to last lost their marks. The lines after them keep their
    // numbers.
    marks_.erase(marks_.upper_bound(first), marks_.upper_bound(last));
    return;
  }
  // Lines came or went: those after the change are numbered anew.
  std::map<qsizetype, LineMarks> kept;
  for (auto& [line, m] : marks_) {
    if (line < first) {
      kept.emplace_hint(kept.end(), line, std::move(m));
    } else if (line == first) {
      keepBefore(m);
      kept.emplace_hint(kept.end(), line, std::move(m));
    } else if (line > last - delta) {
      // Keys come in ascending order, so every hint at the end is exact.
      kept.emplace_hint(kept.end(), line + delta, std::move(m));
    }
  }
  marks_.swap(kept);
}

void LineLayout::ForgetAll() {
  marks_.clear();
  shaped_.clear();
  // The next Changed measures its delta from this count.
  knownLines_ = buffer_.Lines().Count();
}
