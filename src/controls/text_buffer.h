#pragma once
// The text of a rich text control and the colour of each of its characters,
// with the line index and the undo history. No widget: the control draws it.
//
// Line breaks are stored as CR LF, so offsets here are the control's offsets.
// Every CR is followed by its LF; edits never split the pair.
//
// Memory: two bytes a character for the text, one for its colour (an index
// into the colours in use), eight a line for the index. An undo step holds
// only what its edit took out of the text or changed: typed and pasted text
// stays in the text until it is undone, and a colouring pass records the old
// colours of what it changed, as runs. The history keeps to a budget.
#include <QString>
#include <QStringView>
#include <array>
#include <deque>
#include <vector>

#include "controls/colour.h"
#include "controls/colour_column.h"
#include "controls/gap_buffer.h"
#include "controls/line_index.h"

class TextBuffer {
 public:
  // A character that never got a colour.
  static constexpr Colour kNoColour = 0xFF000000u;
  // What the history may hold when nobody says otherwise.
  static constexpr qsizetype kDefaultUndoBudget = qsizetype(64) * 1024 * 1024;

  TextBuffer();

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
  // True when `text` is a view of this buffer's own characters (which an
  // edit can move).
  bool Holds(QStringView text) const {
    return !text.isEmpty() && text_.Holds(reinterpret_cast<const char16_t*>(text.data()));
  }

  // The first offset at or after `from` that holds `a` or `b`, or -1. The
  // last answer for each pair is kept through edits (typing at the caret
  // moves it along), so asking again while typing reads nothing, however far
  // away the answer lies.
  qsizetype FindEither(qsizetype from, char16_t a, char16_t b);

  // A position moved off the middle of a CR LF pair (to the CR).
  qsizetype ClampBack(qsizetype pos) const;
  // A position moved off the middle of a CR LF pair (past the LF).
  qsizetype ClampForward(qsizetype pos) const;

  // Replaces everything; the colours and the undo history start afresh.
  // Every CR LF, lone CR and lone LF becomes one CR LF.
  void SetText(QStringView text);
  // The same, taking the string's storage: the line breaks are made CR LF in
  // place, so a big text costs no second copy.
  void SetText(QString&& text);
  // `text` must have CR LF line breaks only.
  void Insert(qsizetype pos, QStringView text, Colour colour);
  // Returns what was taken out (shared with the undo step: no copy).
  QString Erase(qsizetype pos, qsizetype count);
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

  // What the last Undo or Redo changed, text or colours, as offsets in the
  // text as it is now: [from, to).
  struct Range {
    qsizetype from = 0;
    qsizetype to = 0;
  };
  Range LastChange() const { return changed_; }

  // The history keeps to about this many bytes (undo and redo together),
  // dropping its oldest steps first; the newest step stays whatever it costs.
  void SetUndoBudget(qsizetype bytes);
  qsizetype UndoBudget() const { return budget_; }
  // What the history holds now, in bytes.
  qsizetype UndoBytes() const { return undoBytes_; }
  qsizetype UndoSteps() const { return qsizetype(undo_.size()); }

 private:
  struct ColourSpan {
    quint32 length;
    Colour colour;
  };
  // A stretch of characters and one colour: the colour they had before a
  // change (on the undo list) or after it (on the redo list).
  struct Piece {
    qsizetype pos;
    quint32 length;
    Colour colour;
  };
  struct Op {
    enum Kind { Insert, Erase, Recolour } kind;
    qsizetype pos = 0;
    qsizetype length = 0;             // Insert, Erase: characters
    // Insert, Erase: the characters and their colours while they are out of
    // the text (an Erase to undo, an Insert to redo); empty while in it.
    QString text;
    std::vector<ColourSpan> colours;
    std::vector<Piece> pieces;        // Recolour, swapped on undo and redo
  };
  struct Step {
    std::vector<Op> ops;
    qsizetype bytes = 0;
  };

  void RawInsert(qsizetype pos, QStringView text, const std::vector<ColourSpan>& colours);
  void RawErase(qsizetype pos, qsizetype count);
  std::vector<ColourSpan> ColoursOf(qsizetype pos, qsizetype count) const;
  // Takes the op's characters out of the text into it, or puts them back.
  void TakeOut(Op& op);
  void PutBack(Op& op);
  // Gives each piece the colours its stretch has now, and the stretch the
  // piece's colour; undo goes through the pieces backwards.
  void SwapColours(Op& op, bool backwards);
  void Record(Op op);
  // A change starting at `start` can join `piece` (see SetColour).
  bool Bridges(const Piece& piece, qsizetype start) const;
  void Recount(Step& step);
  void Trim();
  void ClearHistory();
  void ClearRedo();
  // Keep LastChange() while an undo or redo runs.
  void Inserted(qsizetype pos, qsizetype count);
  void Erased(qsizetype pos, qsizetype count);
  void Touched(qsizetype from, qsizetype to);
  // Keep the finders' answers true through an edit.
  void FindersInserted(qsizetype pos, QStringView text);
  void FindersErased(qsizetype pos, qsizetype count);

  GapBuffer<char16_t, StringBlock> text_;
  ColourColumn colours_{kNoColour};
  LineIndex lines_;

  std::deque<Step> undo_;
  std::deque<Step> redo_;
  qsizetype undoBytes_ = 0;
  qsizetype budget_ = kDefaultUndoBudget;
  int depth_ = 0;
  bool stepOpened_ = false;   // the open step has its entry on undo_
  qsizetype typingEnd_ = -1;  // where the last typed run ends
  // A remembered answer of FindEither: no `a` or `b` in [from, found), and
  // one at found (-1: none from `from` to the end). from -1: nothing known.
  struct Finder {
    char16_t a = 0;
    char16_t b = 0;
    qsizetype from = -1;
    qsizetype found = -1;
  };
  std::array<Finder, 2> finders_;
  std::size_t nextFinder_ = 0;
  Range changed_;
  bool changing_ = false;     // an undo or redo is collecting changed_
};
