#pragma once
// The rich text control every document, the page template and scripts are
// edited in: plain text with a colour per character, drawn by us so that a
// multi-megabyte page, even on one line, stays instant to show, colour and type in.
//
// Offsets are 0-based and a line break is CR LF, two characters, everywhere.
// Colours are 0x00BBGGRR. Text goes in and out as plain text only.
#include <QAbstractScrollArea>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

#include "controls/colour.h"
#include "controls/key_commands.h"
#include "controls/line_layout.h"
#include "controls/text_buffer.h"

class QPainter;
class QTimer;

class RichTextBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr);

  QString Text() const { return buffer_.Text(); }
  void SetText(QStringView text);
  // The same, taking the string's storage (a file just read and decoded):
  // a big page costs no second copy.
  void SetText(QString&& text);
  qsizetype SelStart() const { return std::min(anchor_, caret_); }
  void SetSelStart(qsizetype offset);
  qsizetype SelLength() const { return std::abs(caret_ - anchor_); }
  void SetSelLength(qsizetype length);
  QString SelText() const { return buffer_.Text(SelStart(), SelLength()); }
  void SetSelText(QStringView text);
  // Beyond the contract: takes the selection out as one edit and returns
  // it, sharing the characters with the undo step (what a cut needs).
  QString TakeSelText();
  // nullopt: the selection holds several colours.
  std::optional<Colour> SelColor() const;
  void SetSelColor(Colour colour);
  void SetHideSelection(bool hide);
  bool HideSelection() const { return hideSelection_; }
  void SetFocus() { setFocus(Qt::OtherFocusReason); }
  void SetVisible(bool on) { setVisible(on); }
  void SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }
  void Move(int x, int y, int width, int height) { setGeometry(x, y, width, height); }

  // Cancellable key events. KeyDown comes first for every key; set keyCode to
  // 0 to cancel the key. KeyPress comes for a key that types a character,
  // before it goes in; set keyAscii to 0 to cancel it, or change it.
  struct KeyDownArgs {
    int keyCode;                     // Qt::Key
    Qt::KeyboardModifiers shift;     // Shift, Control, Alt
    bool keypad;                     // the key is on the numeric keypad
  };
  struct KeyPressArgs {
    char16_t keyAscii;
  };
  std::function<void(KeyDownArgs&)> KeyDown;
  std::function<void(KeyPressArgs&)> KeyPress;
  // The window the control sits in tells which keys are its own shortcuts
  // (its menu's); those are left to the window. Unset: every key is the control's.
  std::function<bool(const QKeySequence&)> IsWindowShortcut;

  // Beyond the contract: what the colouring and the commands need cheaply.
  void ApplyColours(const ColourRuns& runs);  // one batch, one repaint
  // Views of the text in place: valid only until the next edit or the next
  // TextView or TextAfter call (each may move the text under an earlier view).
  QStringView TextView() { return buffer_.View(); }
  QStringView TextAfter(qsizetype offset) { return buffer_.Tail(offset); }
  qsizetype TextLength() const { return buffer_.Size(); }
  std::optional<QChar> CharBefore(qsizetype offset) const;
  // The first offset at or after `from` holding `a` or `b`, or -1; kept
  // from key to key, so it costs nothing while typing (TextBuffer::FindEither).
  qsizetype FindEither(qsizetype from, char16_t a, char16_t b) { return buffer_.FindEither(from, a, b); }
  const TextBuffer& Buffer() const { return buffer_; }
  // The undo history keeps to about this many bytes (TextBuffer::SetUndoBudget).
  void SetUndoBudget(qsizetype bytes) { buffer_.SetUndoBudget(bytes); }
  void SetBackgroundColour(Colour colour);
  QColor BackgroundColour() const { return background_; }
  // The colour of text that was never coloured (a plain text box's text colour).
  void SetDefaultTextColour(Colour colour);

  void Undo();
  void Redo();
  void Cut();
  void Copy();
  void Paste();
  void SelectAll();

  // Edits made while one lives undo as one step.
  class EditStep {
   public:
    explicit EditStep(RichTextBox& box) : box_(box) { box_.buffer_.BeginStep(); }
    ~EditStep() { box_.buffer_.EndStep(); }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

   private:
    RichTextBox& box_;
  };

 signals:
  void textChanged();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void TypeCharacter(char16_t ch);
  // Returns what was selected.
  QString ReplaceSelection(QStringView text, bool typed);
  Colour InsertionColour() const;
  void SetSelection(qsizetype anchor, qsizetype caret);
  void MoveCaret(qsizetype to, bool extend);
  void RunEditCommand(KeyCommand command);
  void MoveVertically(qsizetype lines, bool extend);
  // The text changed from `from` to `to` (offsets in the text as it is now).
  void Edited(qsizetype from, qsizetype to);
  void UpdateScrollBars();
  void EnsureCaretVisible();
  qsizetype OffsetAt(const QPoint& p) const;
  int VisibleLines() const;
  QRect CaretRect() const;
  qreal CellWidth() const { return layout_.CellWidth(); }
  qreal ScrollX() const;  // the x of the line start that the view's left edge shows
  void PaintPiece(QPainter& p, const LineLayout::Piece& piece, int y, qreal left, qreal right);
  void PaintSelection(QPainter& p, const LineLayout::Piece& piece, int y, qreal left, qsizetype from, qsizetype to);
  QColor Shown(Colour colour) const;

  TextBuffer buffer_;
  LineLayout layout_{buffer_};
  qsizetype anchor_ = 0;
  qsizetype caret_ = 0;
  std::optional<Colour> pending_;   // colour for the next character typed at the caret
  qreal preferredX_ = -1;           // kept while moving up and down
  bool hideSelection_ = true;
  bool caretOn_ = true;
  bool selectingWithMouse_ = false;
  qsizetype widestLine_ = 0;        // in cells, for the horizontal scroll range
  QTimer* blink_ = nullptr;
  int lineHeight_ = 16;
  int ascent_ = 12;
  Colour defaultTextColour_ = 0xD8D8D8;
  QColor background_{0x1c, 0x1c, 0x24};
};
