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

#include "colouring/colour.h"
#include "controls/text_buffer.h"

class QTimer;

class RichTextBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr);

  QString Text() const { return buffer_.text(); }
  void SetText(QStringView text);
  qsizetype SelStart() const { return std::min(anchor_, caret_); }
  void SetSelStart(qsizetype offset);
  qsizetype SelLength() const { return std::abs(caret_ - anchor_); }
  void SetSelLength(qsizetype length);
  QString SelText() const { return buffer_.text(SelStart(), SelLength()); }
  void SetSelText(QStringView text);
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

  // Beyond the contract: what the colouring and the commands need cheaply.
  void ApplyColours(const ColourRuns& runs);       // one batch, one repaint
  QStringView TextView() { return buffer_.view(); }  // valid until the next edit
  QStringView TextAfter(qsizetype offset) { return buffer_.tail(offset); }
  qsizetype TextLength() const { return buffer_.size(); }
  std::optional<QChar> CharBefore(qsizetype offset) const;
  const TextBuffer& Buffer() const { return buffer_; }

  void Undo();
  void Redo();
  void Cut();
  void Copy();
  void Paste();
  void SelectAll();

  // Edits made while one lives undo as one step.
  class EditStep {
   public:
    explicit EditStep(RichTextBox& box) : box_(box) { box_.buffer_.beginStep(); }
    ~EditStep() { box_.buffer_.endStep(); }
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
  void typeCharacter(char16_t ch);
  void replaceSelection(QStringView text, bool typed);
  Colour insertionColour() const;
  void setSelection(qsizetype anchor, qsizetype caret);
  void moveCaret(qsizetype to, bool extend);
  bool handleEditingKey(QKeyEvent* e);
  bool isWindowShortcut(QKeyEvent* e) const;
  void edited(qsizetype pos);
  void updateScrollBars();
  void ensureCaretVisible();
  qsizetype lineEnd(qsizetype line) const;
  // A place in a line: its offset, the cell it starts at, the character before.
  struct LineCursor {
    qsizetype pos;
    qsizetype col;
    char16_t prev;
  };
  // Walks a line to `targetOffset`, or to the first character that reaches
  // past `targetCell` (`nearest`: past its middle), starting from the last
  // remembered place before it, so long lines are not walked from their start.
  LineCursor seek(qsizetype line, qsizetype targetOffset, qsizetype targetCell, bool nearest) const;
  qsizetype cellsBefore(qsizetype line, qsizetype offset) const;
  qsizetype offsetAtCell(qsizetype line, qsizetype cell) const;
  qsizetype offsetAt(const QPoint& p) const;
  qsizetype nextPosition(qsizetype pos) const;
  qsizetype previousPosition(qsizetype pos) const;
  qsizetype wordBoundary(qsizetype pos, int direction) const;
  int visibleLines() const;
  QRect caretRect() const;

  TextBuffer buffer_;
  qsizetype anchor_ = 0;
  qsizetype caret_ = 0;
  std::optional<Colour> pending_;   // colour for the next character typed at the caret
  qsizetype preferredCell_ = -1;    // kept while moving up and down
  bool hideSelection_ = true;
  bool caretOn_ = true;
  bool selectingWithMouse_ = false;
  qsizetype widestLine_ = 0;        // in cells, for the horizontal scroll range
  static constexpr qsizetype kMarkStride = 16384;
  mutable std::vector<LineCursor> marks_;  // every kMarkStride characters of one long line
  QTimer* blink_ = nullptr;
  int charWidth_ = 8;
  int lineHeight_ = 16;
  int ascent_ = 12;
  Colour defaultTextColour_ = 0xD8D8D8;
  QColor background_{0x1c, 0x1c, 0x24};
};
