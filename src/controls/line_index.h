#pragma once
// Where each line starts in a text whose line breaks are CR LF. Kept current
// on every edit: a run of lines after the last edit carries one pending
// shift, so edits at one place cost only what they add or remove.
#include <QStringView>
#include <vector>

class LineIndex {
 public:
  LineIndex() { Reset({}); }
  void Reset(QStringView text);

  qsizetype Count() const { return qsizetype(starts_.size()); }
  qsizetype Start(qsizetype line) const {
    return starts_[std::size_t(line)] + (line > stepLine_ ? stepDelta_ : 0);
  }
  // The line holding `offset` (the last line whose start is <= offset).
  qsizetype LineOf(qsizetype offset) const;

  // After `text` went in at `pos` (never between a CR and its LF).
  void Inserted(qsizetype pos, QStringView text);
  // After `removed` was taken out at `pos`.
  void Erased(qsizetype pos, QStringView removed);

 private:
  void MoveStepTo(qsizetype line);

  std::vector<qsizetype> starts_;
  qsizetype stepLine_ = 0;   // lines after this one carry stepDelta_
  qsizetype stepDelta_ = 0;
};
