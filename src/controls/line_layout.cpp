#include "controls/line_layout.h"

#include <algorithm>
#include <limits>

#include "controls/text_buffer.h"
#include "controls/utf16.h"

int LineLayout::CellsAt(char16_t c, char16_t prev, qsizetype col) {
  if (c == u'\t') return int(kTabCells - col % kTabCells);
  if (IsLowSurrogate(c) && IsHighSurrogate(prev)) return 0;
  if (IsHighSurrogate(c)) return 2;
  return IsWideCharacter(c) ? 2 : 1;
}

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
  return line + 1 < lines.Count() ? lines.Start(line + 1) - 2 : buffer_.Size();
}

LineLayout::Cursor LineLayout::Seek(qsizetype line, qsizetype targetOffset, qsizetype targetCell,
                                    bool nearest) const {
  const qsizetype start = buffer_.Lines().Start(line);
  const qsizetype lineEnd = LineEnd(line);
  const qsizetype end = std::min(lineEnd, targetOffset);
  const bool longLine = lineEnd - start > kMarkStride;
  Cursor at{start, 0, 0};
  if (longLine) {
    // Start from the last remembered place that lies before the target.
    if (marks_.empty() || marks_.front().pos != start) marks_.assign(1, at);
    auto before = [&](const Cursor& m) { return m.pos <= targetOffset && m.col < targetCell; };
    auto it = std::partition_point(marks_.begin(), marks_.end(), before);
    at = *(it == marks_.begin() ? it : it - 1);
  }
  qsizetype i = at.pos, col = at.col;
  char16_t prev = at.prev;
  for (; i < end; ++i) {
    if (longLine && i >= marks_.back().pos + kMarkStride) marks_.push_back({i, col, prev});
    const char16_t c = buffer_.At(i).unicode();
    const int w = CellsAt(c, prev, col);
    if (w > 0 && (nearest ? col + (w + 1) / 2 > targetCell : col + w > targetCell)) break;
    col += w;
    prev = c;
  }
  return {i, col, prev};
}

qsizetype LineLayout::CellsBefore(qsizetype line, qsizetype offset) const {
  return Seek(line, offset, std::numeric_limits<qsizetype>::max(), false).col;
}

qsizetype LineLayout::OffsetAtCell(qsizetype line, qsizetype cell) const {
  qsizetype i = Seek(line, std::numeric_limits<qsizetype>::max(), cell, true).pos;
  if (i > 0 && i < LineEnd(line) && IsLowSurrogate(buffer_.At(i).unicode()) &&
      IsHighSurrogate(buffer_.At(i - 1).unicode()))
    --i;
  return i;
}

qsizetype LineLayout::LineCells(qsizetype line) const {
  const qsizetype length = LineEnd(line) - buffer_.Lines().Start(line);
  return length > kLongLineCells ? length : CellsBefore(line, LineEnd(line));
}

void LineLayout::ForgetAfter(qsizetype pos) {
  while (!marks_.empty() && marks_.back().pos > pos) marks_.pop_back();
}
