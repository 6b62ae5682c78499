#pragma once
// Where each line starts in a text whose line breaks are CR LF. Kept current
// on every edit: the lines after the last edit carry one pending shift, and
// the starts are kept in a gap buffer whose gap sits at that edit, so edits
// at one place cost only what they add or remove, line breaks included.
#include <QStringView>

#include "controls/gap_buffer.h"

class LineIndex {
 public:
  LineIndex() { Reset({}); }
  void Reset(QStringView text);

  qsizetype Count() const { return starts_.Size(); }
  qsizetype Start(qsizetype line) const { return starts_.At(line) + (line > stepLine_ ? stepDelta_ : 0); }
  // The line holding `offset` (the last line whose start is <= offset).
  qsizetype LineOf(qsizetype offset) const;

  // After `text` went in at `pos` (never between a CR and its LF).
  void Inserted(qsizetype pos, QStringView text);
  // After `count` characters were taken out at `pos` (never splitting a CR LF).
  void Erased(qsizetype pos, qsizetype count);

 private:
  void MoveStepTo(qsizetype line);

  GapBuffer<qsizetype> starts_;  // the gap sits after stepLine_
  qsizetype stepLine_ = 0;       // lines after this one carry stepDelta_
  qsizetype stepDelta_ = 0;
};
