#pragma once
// The text of a rich text control and the colour of each of its characters,
// with the line index and the undo history. No widget: the control draws it.
//
// Line breaks are stored as CR LF, so offsets here are the control's offsets.
// Every CR is followed by its LF; edits never split the pair.
#include <QString>
#include <QStringView>
#include <vector>

#include "controls/colour.h"
#include "controls/gap_buffer.h"
#include "controls/line_index.h"

class TextBuffer {
 public:
  // A character that never got a colour.
  static constexpr Colour kNoColour = 0xFF000000u;

  qsizetype Size() const { return text_.Size(); }
  QChar At(qsizetype i) const { return QChar(text_.At(i)); }
  Colour ColourAt(qsizetype i) const { return colours_.At(i); }
  QString Text(qsizetype pos, qsizetype count) const;
  QString Text() const { return Text(0, Size()); }
  // A view of the text in place. It stays valid only until the next edit or
  // the next View or Tail call: each moves the text to give one piece, which
  // can move what an earlier view showed.
  QStringView View();
  QStringView Tail(qsizetype from);
  const LineIndex& Lines() const { return lines_; }

  // A position moved off the middle of a CR LF pair (to the CR).
  qsizetype ClampBack(qsizetype pos) const;
  // A position moved off the middle of a CR LF pair (past the LF).
  qsizetype ClampForward(qsizetype pos) const;

  // Replaces everything; the colours and the undo history start afresh.
  void SetText(QStringView text);
  // `text` must have CR LF line breaks only.
  void Insert(qsizetype pos, QStringView text, Colour colour);
  void Erase(qsizetype pos, qsizetype count);
  void SetColour(qsizetype pos, qsizetype count, Colour colour);
  void ApplyRuns(const ColourRuns& runs);

  // Edits between begin and end undo as one step. Colour changes made outside
  // a step join the step before them: a colouring pass never undoes alone.
  void BeginStep();
  void EndStep();
  // Typed characters next to each other undo together.
  void InsertTyped(qsizetype pos, QStringView text, Colour colour);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Returns the caret offset after the undone/redone step, or -1.
  qsizetype Undo();
  qsizetype Redo();
  void BreakTyping() { typingEnd_ = -1; }

 private:
  struct ColourSpan {
    qsizetype length;
    Colour colour;
  };
  struct Op {
    enum Kind { Insert, Erase, Recolour } kind;
    qsizetype pos = 0;
    QString text;                     // Insert, Erase
    std::vector<ColourSpan> colours;  // Insert, Erase: the text's; Recolour: the old ones
    Colour newColour = 0;             // Recolour
  };
  using Step = std::vector<Op>;

  void RawInsert(qsizetype pos, QStringView text, const std::vector<ColourSpan>& colours);
  void RawErase(qsizetype pos, qsizetype count);
  std::vector<ColourSpan> ColoursOf(qsizetype pos, qsizetype count) const;
  void Record(Op op, bool isColour);

  GapBuffer<char16_t> text_;
  GapBuffer<Colour> colours_;
  LineIndex lines_;

  std::vector<Step> undo_;
  std::vector<Step> redo_;
  int depth_ = 0;
  bool stepOpened_ = false;   // the open step has its entry on undo_
  qsizetype typingEnd_ = -1;  // where the last typed run ends
};
