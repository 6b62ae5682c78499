#include "controls/line_index.h"

#include <algorithm>

void LineIndex::Reset(QStringView text) {
  starts_.assign(1, 0);
  stepLine_ = 0;
  stepDelta_ = 0;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'\r' && text[i + 1] == u'\n') starts_.push_back(i + 2);
  }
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
    for (qsizetype i = stepLine_ + 1; i <= line; ++i) starts_[std::size_t(i)] += stepDelta_;
  } else if (line < stepLine_) {
    for (qsizetype i = line + 1; i <= stepLine_; ++i) starts_[std::size_t(i)] -= stepDelta_;
  }
  stepLine_ = line;
}

void LineIndex::Inserted(qsizetype pos, QStringView text) {
  const qsizetype line = LineOf(pos);
  MoveStepTo(line);
  stepDelta_ += text.size();
  std::vector<qsizetype> added;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'\r' && text[i + 1] == u'\n') added.push_back(pos + i + 2 - stepDelta_);
  }
  if (!added.empty()) starts_.insert(starts_.begin() + line + 1, added.begin(), added.end());
}

void LineIndex::Erased(qsizetype pos, QStringView removed) {
  const qsizetype line = LineOf(pos);
  MoveStepTo(line);
  qsizetype breaks = 0;
  for (qsizetype i = 0; i + 1 < removed.size(); ++i) {
    if (removed[i] == u'\r' && removed[i + 1] == u'\n') ++breaks;
  }
  if (breaks) starts_.erase(starts_.begin() + line + 1, starts_.begin() + line + 1 + breaks);
  stepDelta_ -= removed.size();
}
