#pragma once
// Where characters fall on screen in a monospaced grid: each line is a row of
// cells, most characters take one, wide (East Asian) characters and
// surrogate pairs two, a tab runs to the next multiple of eight. Long lines
// keep remembered places every kMarkStride characters, so finding a cell far
// into a line does not walk the line from its start.
#include <QtGlobal>
#include <vector>

class TextBuffer;

class LineLayout {
 public:
  static constexpr int kTabCells = 8;
  static constexpr qsizetype kMarkStride = 16384;

  explicit LineLayout(const TextBuffer& buffer) : buffer_(buffer) {}

  // A place in a line: its offset, the cell it starts at, the character before.
  struct Cursor {
    qsizetype pos;
    qsizetype col;
    char16_t prev;
  };

  // Cells a character takes at column `col` (the low half of a pair takes none).
  static int CellsAt(char16_t c, char16_t prev, qsizetype col);
  // The widest line of `text`, in cells.
  static qsizetype WidestLine(const char16_t* text, qsizetype length);

  // The offset of the end of `line`, before its CR LF.
  qsizetype LineEnd(qsizetype line) const;
  // Walks a line to `targetOffset`, or to the first character that reaches
  // past `targetCell` (`nearest`: past its middle), starting from the last
  // remembered place before it.
  Cursor Seek(qsizetype line, qsizetype targetOffset, qsizetype targetCell, bool nearest) const;
  qsizetype CellsBefore(qsizetype line, qsizetype offset) const;
  // The offset nearest to `cell` in `line`, never inside a surrogate pair.
  qsizetype OffsetAtCell(qsizetype line, qsizetype cell) const;
  // Cells of a whole line; lines longer than kLongLineCells count one cell a
  // character, which is close enough for a scroll range and costs nothing.
  qsizetype LineCells(qsizetype line) const;

  // The text changed at `pos`: remembered places after it are stale.
  void ForgetAfter(qsizetype pos);
  void ForgetAll() { marks_.clear(); }

 private:
  static constexpr qsizetype kLongLineCells = 200000;

  const TextBuffer& buffer_;
  mutable std::vector<Cursor> marks_;  // along one long line
};
