#include "controls/line_index.h"

#include <algorithm>

void LineIndex::reset(QStringView text) {
  starts_.assign(1, 0);
  stepLine_ = 0;
  stepDelta_ = 0;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'\r' && text[i + 1] == u'\n') starts_.push_back(i + 2);
  }
}

qsizetype LineIndex::lineOf(qsizetype offset) const {
  qsizetype lo = 0, hi = count() - 1;
  while (lo < hi) {
    const qsizetype mid = (lo + hi + 1) / 2;
    if (start(mid) <= offset) lo = mid; else hi = mid - 1;
  }
  return lo;
}

void LineIndex::moveStepTo(qsizetype line) {
  if (line > stepLine_) {
    for (qsizetype i = stepLine_ + 1; i <= line; ++i) starts_[std::size_t(i)] += stepDelta_;
  } else if (line < stepLine_) {
    for (qsizetype i = line + 1; i <= stepLine_; ++i) starts_[std::size_t(i)] -= stepDelta_;
  }
  stepLine_ = line;
}

void LineIndex::inserted(qsizetype pos, QStringView text) {
  const qsizetype line = lineOf(pos);
  moveStepTo(line);
  stepDelta_ += text.size();
  std::vector<qsizetype> added;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'\r' && text[i + 1] == u'\n') added.push_back(pos + i + 2 - stepDelta_);
  }
  if (!added.empty()) starts_.insert(starts_.begin() + line + 1, added.begin(), added.end());
}

void LineIndex::erased(qsizetype pos, QStringView removed) {
  const qsizetype line = lineOf(pos);
  moveStepTo(line);
  qsizetype breaks = 0;
  for (qsizetype i = 0; i + 1 < removed.size(); ++i) {
    if (removed[i] == u'\r' && removed[i + 1] == u'\n') ++breaks;
  }
  if (breaks) starts_.erase(starts_.begin() + line + 1, starts_.begin() + line + 1 + breaks);
  stepDelta_ -= removed.size();
}
