/*
 * Keeps the start offset of each line in a gap buffer, with only CR LF ending a line and the gap
 * kept just after stepLine_. Entries after stepLine_ are stored without stepDelta_, the net size
 * of the edits, so an edit changes one number. MoveStepTo folds the delta into the entries it
 * passes.
 */
#include "controls/line_index.h"

#include <vector>

namespace {

// Calls f(offset of the character after the LF) for each CR LF of `text`.
template <typename F>
void ForEachBreak(QStringView text, F&& f) {
  // The search starts at 1 because a LF at offset 0 has no CR before it.
  for (qsizetype at = text.indexOf(u'\n', 1); at > 0; at = text.indexOf(u'\n', at + 1)) {
    if (text[at - 1] == u'\r') f(at + 1);
  }
}

}  // namespace

void LineIndex::Reset(QStringView text) {
  qsizetype count = 1;
  ForEachBreak(text, [&](qsizetype) { ++count; });
  starts_.AssignFill(count, 0);
  qsizetype line = 1;
  ForEachBreak(text, [&](qsizetype start) { starts_.Ref(line++) = start; });
  starts_.MoveGapTo(1);
  stepLine_ = 0;
  stepDelta_ = 0;
}

qsizetype LineIndex::LineOf(qsizetype offset) const {
  qsizetype lo = 0, hi = Count() - 1;
  while (lo < hi) {
    const qsizetype mid = (lo + hi + 1) / 2;
    if (Start(mid) <= offset) lo = mid; else hi = mid - 1;
  }
  return lo;
}

void LineIndex::MoveStepTo(qsizetype line) {
  if (line > stepLine_) {
    starts_.MoveGapTo(line + 1);
    for (qsizetype i = stepLine_ + 1; i <= line; ++i) starts_.Ref(i) += stepDelta_;
  } else if (line < stepLine_) {
    for (qsizetype i = line + 1; i <= stepLine_; ++i) starts_.Ref(i) -= stepDelta_;
    starts_.MoveGapTo(line + 1);
  }
  stepLine_ = line;
}

void LineIndex::Inserted(qsizetype pos, QStringView text) {
  const qsizetype line = LineOf(pos);
  MoveStepTo(line);
  stepDelta_ += text.size();
  std::vector<qsizetype> added;
  // A new start lies after stepLine_, so it is stored less stepDelta_, which already includes this
  // insertion.
  ForEachBreak(text, [&](qsizetype start) { added.push_back(pos + start - stepDelta_); });
  if (!added.empty()) starts_.Insert(line + 1, added);
}

void LineIndex::Erased(qsizetype pos, qsizetype count) {
  const qsizetype line = LineOf(pos);
  // The lines that start in (pos, pos + count] lose their line break.
  const qsizetype last = LineOf(pos + count);
  MoveStepTo(line);
  if (last > line) starts_.Erase(line + 1, last - line);
  stepDelta_ -= count;
}
