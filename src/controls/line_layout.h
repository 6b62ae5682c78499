#pragma once
// Where the characters of each line fall on screen. A line is a row of
// pieces, left to right:
//  - plain pieces, printable ASCII only, on the monospaced grid of the
//    control's font: one cell a character, drawn in stored order;
//  - tabs, which run to the next multiple of kTabCells cells;
//  - shaped pieces, anything else, laid out by the platform's text shaping:
//    right-to-left runs in visual order, Arabic letters joined, combining
//    marks on their base, wide CJK, colour emoji, and a replacement mark for
//    a lone surrogate or a control character.
// A piece ends just before a left-to-right letter that starts a word (or at a
// tab). Neither the bidirectional order nor the shapes on either side of such
// a cut differ from those of the whole line, so a line is shaped only where
// it holds something other than plain ASCII, and only in the pieces shown.
// A long run with no such place is cut further on before a letter, and at
// last anywhere but inside a cluster of characters drawn together.
//
// Where each piece of a long line starts is remembered, for every line: what
// lies at a place far into any line of the view is found from the piece
// before it, not by walking the line from its start. The shaped pieces of the
// lines drawn most recently are kept.
//
// Lines longer than kExactWidthLength are never shaped where they are not
// shown: a shaped piece of such a line takes the room of its characters'
// own advances (a mark none), and its shaped glyphs are fitted to that room
// when they differ from it by more than a trace (conjuncts, ligatures).
#include <QFont>
#include <QRawFont>
#include <QTextLayout>
#include <functional>
#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class TextBuffer;

class LineLayout {
 public:
  static constexpr int kTabCells = 8;
  // A piece of plain text is cut at the first word start past this length; a
  // shaped piece at the first word start after it.
  static constexpr qsizetype kPieceLength = 256;

  enum class Kind { Plain, Tab, Shaped };
  struct Piece {
    qsizetype start = 0, end = 0;  // offsets in the text
    qreal x = 0, width = 0;        // from the left end of the line
    Kind kind = Kind::Plain;
    // Shaped pieces: the piece laid out as one line, its text starting at
    // `start`, valid until the next call; and how its x coordinates scale to
    // the piece's width.
    const QTextLayout* shaped = nullptr;
    qreal scale = 1;
  };

  explicit LineLayout(const TextBuffer& buffer);
  ~LineLayout();
  LineLayout(const LineLayout&) = delete;
  LineLayout& operator=(const LineLayout&) = delete;

  void SetFont(const QFont& font);
  // The width of one cell of the grid: the advance of a character of the font.
  qreal CellWidth() const { return cellWidth_; }
  // The font's glyph for a plain character, drawn without shaping.
  const QRawFont& PlainFont() const { return plainFont_; }
  quint32 PlainGlyph(char16_t c) const { return plainGlyphs_[std::size_t(c - 0x20) % plainGlyphs_.size()]; }

  // The widest line of `text` in cells, counting East Asian wide characters
  // as two: an estimate for a scroll range that costs no shaping.
  static qsizetype WidestLine(const char16_t* text, qsizetype length);

  // The offset of the end of `line`, before its CR LF.
  qsizetype LineEnd(qsizetype line) const;
  // Where the caret at `offset` stands, from the left end of `line`.
  qreal X(qsizetype line, qsizetype offset) const;
  // The caret position nearest to `x` (from the left end of `line`).
  qsizetype OffsetAtX(qsizetype line, qreal x) const;
  // The width of `line`. Lines longer than kExactWidthLength count one cell a
  // character, or what is known of them if that is more: close enough for a
  // scroll range, and it costs nothing.
  qreal LineWidth(qsizetype line) const;
  // The caret positions one step after and before `offset`: a character and
  // the marks drawn with it are one step, and so is a CR LF pair.
  qsizetype NextStop(qsizetype offset) const;
  qsizetype PreviousStop(qsizetype offset) const;
  // Calls `visit` for each piece of `line` that reaches into [from, to), left
  // to right, and for the last piece of a line that ends before `from`.
  void ForEachPiece(qsizetype line, qreal from, qreal to, const std::function<void(const Piece&)>& visit) const;

  // The text from `from` to `to` (offsets in the text as it is now) changed,
  // and lines may have come or gone there. Everything else is as it was.
  void Changed(qsizetype from, qsizetype to);
  void ForgetAll();

 private:
  static constexpr qsizetype kExactWidthLength = 4096;
  static constexpr std::size_t kKeptPieces = 512;

  struct Mark {
    qsizetype at;  // a piece start, from the line start
    qreal x;
  };
  struct LineMarks {
    qsizetype length;  // of the line they were found on
    std::vector<Mark> marks;
  };
  struct Shaped;

  std::vector<Mark>* MarksOf(qsizetype line, qsizetype length) const;
  // The piece of `line` holding `offset` (the last one for its end), or
  // reaching past `x`, whichever comes first.
  Piece Find(qsizetype line, qsizetype offset, qreal x) const;
  Piece PieceAt(qsizetype line, qsizetype lineStart, qsizetype lineEnd, qsizetype start, qreal x) const;
  // Gives a shaped piece its layout, where its width did not need one.
  void LayOut(qsizetype line, qsizetype lineStart, Piece& piece) const;
  // The room the characters from `start` to `end` take by their own advances.
  qreal NominalWidth(qsizetype start, qsizetype end) const;
  qreal Advance(char32_t c) const;
  Piece NextPiece(qsizetype line, qsizetype lineStart, qsizetype lineEnd, const Piece& piece,
                  std::vector<Mark>* marks) const;
  const Shaped& Shape(qsizetype line, qsizetype rel, qsizetype start, qsizetype end) const;
  qreal TabWidth(qreal x) const;

  const TextBuffer& buffer_;
  QFont font_;
  qreal cellWidth_ = 8;
  QRawFont plainFont_;
  std::array<quint32, 0x7f - 0x20> plainGlyphs_{};
  qsizetype knownLines_ = 1;
  mutable std::map<qsizetype, LineMarks> marks_;
  mutable std::unordered_map<quint64, std::unique_ptr<Shaped>> shaped_;
  mutable quint64 uses_ = 0;
  mutable std::unordered_map<char32_t, qreal> advances_;
};
