/*
 * Implements the editor on a scroll area: a TextBuffer holds the characters, their colours, the
 * line index and the undo history, and a LineLayout splits each line into pieces that paintEvent
 * draws. The selection is the pair anchor_ and caret_, and every move goes through SetSelection,
 * which clamps both ends, drops the pending colour, ends a typing run and scrolls to the caret.
 * Every edit goes through ReplaceSelection or the buffer's undo and redo, then Edited, which tells
 * the layout, widens the horizontal range, refreshes the scroll bars and emits textChanged. Keys
 * pass the KeyDown and KeyPress hooks first, then are typed or run as edit commands.
 */
#include "controls/rich_text_box.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

#include "controls/clipboard.h"
#include "controls/line_breaks.h"
#include "controls/qt_colour.h"
#include "controls/text_navigation.h"

namespace {

// The blink lambda flips caretOn_ at this interval and repaints only CaretRect.
constexpr int kCaretBlinkMs = 530;
constexpr int kFontPointSize = 10;
// The horizontal bar counts cells, not pixels, so one arrow click scrolls four character widths.
constexpr int kHorizontalScrollStep = 4;  // cells per click of the scroll arrow
const QColor kSelectionColour(0x26, 0x4f, 0x78);
const QColor kCaretColour(0xf0, 0xf0, 0xf0);

// A key that types this character (control characters type nothing but
// Enter, Backspace, Escape and Tab).
bool IsCharacterKey(char16_t c) { return c >= 0x20 ? c != 0x7f : (c == u'\r' || c == u'\b' || c == 0x1b || c == u'\t'); }

}  // namespace

// One font goes to the widget, its viewport and the layout, so the line height, ascent and cell
// width used for positions match what is drawn.
RichTextBox::RichTextBox(QWidget* parent) : QAbstractScrollArea(parent) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamily(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(kFontPointSize);
  setFont(font);
  viewport()->setFont(font);
  layout_.SetFont(font);
  const QFontMetrics fm(font);
  // Kept at least 1 because OffsetAt and VisibleLines divide by it.
  lineHeight_ = std::max(1, fm.height());
  ascent_ = fm.ascent();
  viewport()->setCursor(Qt::IBeamCursor);
  // paintEvent fills the whole viewport with background_ before anything else, so Qt need not
  // clear it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The timer is created stopped; focusInEvent starts it and focusOutEvent stops it.
  blink_ = new QTimer(this);
  blink_->setInterval(kCaretBlinkMs);
  connect(blink_, &QTimer::timeout, this, [this] {
    caretOn_ = !caretOn_;
    viewport()->update(CaretRect());
  });
  // Gives the empty buffer its ranges before any text is set.
  UpdateScrollBars();
}

// Resets selection, pending colour, cached layout and scroll position; widestLine_ is measured
// afresh here because Edited only ever widens it.
void RichTextBox::SetText(QStringView text) {
  const QString normal = NormalizeLineBreaks(text);
  buffer_.SetText(normal);
  layout_.ForgetAll();
  anchor_ = caret_ = 0;
  pending_.reset();
  preferredX_ = -1;
  // Measured on the normalized text, the same characters the buffer now holds.
  widestLine_ = LineLayout::WidestLine(reinterpret_cast<const char16_t*>(normal.constData()), normal.size());
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  UpdateScrollBars();
  viewport()->update();
  emit textChanged();
}

// ClampBack moves an offset between CR and LF back onto the CR: in "a\r\nb", 2 becomes 1, so the
// caret never splits a break.
void RichTextBox::SetSelStart(qsizetype offset) {
  const qsizetype at = buffer_.ClampBack(offset);
  SetSelection(at, at);
}

// A negative length counts as 0, and ClampForward takes the LF with its CR: in "a\r\nb", start 0
// and length 2 give an end of 3.
void RichTextBox::SetSelLength(qsizetype length) {
  const qsizetype start = SelStart();
  SetSelection(start, buffer_.ClampForward(start + std::max<qsizetype>(0, length)));
}

void RichTextBox::SetSelText(QStringView text) { ReplaceSelection(NormalizeLineBreaks(text), false); }

// Uncoloured text is drawn in the default text colour.
QColor RichTextBox::Shown(Colour colour) const {
  return ToQColor(colour == TextBuffer::kNoColour ? defaultTextColour_ : colour);
}

// With nothing selected this is the colour the next typed character would get: pending, else the
// one before the caret, else the first; with a selection each character is compared to the first,
// stopping at the first difference.
std::optional<Colour> RichTextBox::SelColor() const {
  auto shown = [this](Colour c) { return c == TextBuffer::kNoColour ? defaultTextColour_ : c; };
  const qsizetype len = SelLength();
  if (len == 0) {
    if (pending_) return *pending_;
    if (caret_ > 0) return shown(buffer_.ColourAt(caret_ - 1));
    return buffer_.Size() > 0 ? shown(buffer_.ColourAt(0)) : defaultTextColour_;
  }
  const qsizetype start = SelStart();
  const Colour first = shown(buffer_.ColourAt(start));
  for (qsizetype i = start + 1; i < start + len; ++i) {
    if (shown(buffer_.ColourAt(i)) != first) return std::nullopt;
  }
  return first;
}

// Masked to 24 bits so a high byte never reaches the buffer. With an empty selection the colour is
// only remembered; InsertionColour gives it to the next insertion, and any move of the selection
// drops it.
void RichTextBox::SetSelColor(Colour colour) {
  colour &= 0xFFFFFF;
  if (SelLength() == 0) {
    pending_ = colour;
    return;
  }
  buffer_.SetColour(SelStart(), SelLength(), colour);
  viewport()->update();
}

void RichTextBox::SetHideSelection(bool hide) {
  if (hideSelection_ == hide) return;
  hideSelection_ = hide;
  // A focused box always shows its selection, so only an unfocused one looks different.
  if (!hasFocus()) viewport()->update();
}

void RichTextBox::SetBackgroundColour(Colour colour) {
  background_ = ToQColor(colour & 0xFFFFFF);
  viewport()->update();
}

// All runs go to the buffer before a single repaint.
void RichTextBox::ApplyColours(const ColourRuns& runs) {
  buffer_.ApplyRuns(runs);
  viewport()->update();
}

// Offset 0 and offsets past the end have no character before them; an offset equal to the size
// gives the last character.
std::optional<QChar> RichTextBox::CharBefore(qsizetype offset) const {
  if (offset <= 0 || offset > buffer_.Size()) return std::nullopt;
  return buffer_.At(offset - 1);
}

void RichTextBox::Undo() {
  const qsizetype at = buffer_.Undo();
  if (at < 0) return;
  layout_.ForgetAll();
  // ClampBack keeps the restored caret off the middle of a CR LF pair.
  SetSelection(buffer_.ClampBack(at), buffer_.ClampBack(at));
  Edited(0);
}

// Mirrors Undo, with the caret placed after what was redone.
void RichTextBox::Redo() {
  const qsizetype at = buffer_.Redo();
  if (at < 0) return;
  layout_.ForgetAll();
  SetSelection(buffer_.ClampBack(at), buffer_.ClampBack(at));
  Edited(0);
}

// An empty selection leaves the clipboard as it was.
void RichTextBox::Copy() {
  if (SelLength() > 0) SetClipboardText(SelText());
}

// The delete is a non-typed replacement, so it undoes as a step of its own.
void RichTextBox::Cut() {
  if (SelLength() == 0) return;
  SetClipboardText(SelText());
  ReplaceSelection(u"", false);
}

// An empty clipboard leaves the selection alone; otherwise the paste replaces it in one undo step.
void RichTextBox::Paste() {
  const QString text = ClipboardText();
  if (!text.isEmpty()) ReplaceSelection(text, false);
}

void RichTextBox::SelectAll() { SetSelection(0, buffer_.Size()); }

// Returns the stored colour, not the shown one, so text typed next to uncoloured text stays
// uncoloured. Order: pending colour, first selected character, the character before the caret, the
// first character, then kNoColour.
Colour RichTextBox::InsertionColour() const {
  if (pending_) return *pending_;
  if (SelLength() > 0) return buffer_.ColourAt(SelStart());
  if (caret_ > 0) return buffer_.ColourAt(caret_ - 1);
  return buffer_.Size() > 0 ? buffer_.ColourAt(0) : TextBuffer::kNoColour;
}

// Typing into an empty selection goes through InsertTyped, so neighbouring keystrokes merge into
// one undo op; anything else erases and inserts inside one EditStep, so both parts undo together.
void RichTextBox::ReplaceSelection(QStringView text, bool typed) {
  // Read before the erase, which removes the characters it is read from.
  const Colour colour = InsertionColour();
  const qsizetype start = SelStart();
  const qsizetype len = SelLength();
  if (typed && len == 0) {
    buffer_.InsertTyped(start, text, colour);  // neighbouring typed characters undo together
  } else {
    EditStep step(*this);
    if (len > 0) buffer_.Erase(start, len);
    buffer_.Insert(start, text, colour);
  }
  // The selection collapses after the new text: replacing 3 characters at 10 with "ab" leaves the
  // caret at 12.
  anchor_ = caret_ = start + text.size();
  pending_.reset();
  preferredX_ = -1;
  Edited(start);
}

// Backspace with no selection first selects back one position, then deletes the selection like a
// cut; BreakTyping keeps the next typed character from merging with earlier typing.
void RichTextBox::TypeCharacter(char16_t ch) {
  switch (ch) {
    case u'\b': {
      if (SelLength() == 0) {
        if (caret_ == 0) return;
        // PreviousPosition steps over a CR LF pair as one, so a break goes in one keystroke.
        SetSelection(caret_, PreviousPosition(buffer_, caret_));
      }
      buffer_.BreakTyping();
      ReplaceSelection(u"", false);
      return;
    }
    case u'\r':
      // Enter types the whole CR LF pair; InsertTyped never merges text holding a CR, so each
      // Enter is its own undo step.
      ReplaceSelection(u"\r\n", true);
      return;
    case 0x1b:
      return;
    default:
      // Escape and control characters other than Tab type nothing here.
      if (ch < 0x20 && ch != u'\t') return;
      ReplaceSelection(QStringView(&ch, 1), true);
  }
}

// Clamped to the text without ClampBack, so callers that may land between CR and LF clamp first.
void RichTextBox::SetSelection(qsizetype anchor, qsizetype caret) {
  anchor = std::clamp<qsizetype>(anchor, 0, buffer_.Size());
  caret = std::clamp<qsizetype>(caret, 0, buffer_.Size());
  // Only a real move drops the pending colour and ends the typing run; setting the same selection
  // again keeps a chosen colour.
  if (anchor != anchor_ || caret != caret_) {
    pending_.reset();
    buffer_.BreakTyping();
  }
  anchor_ = anchor;
  caret_ = caret;
  preferredX_ = -1;  // moving up and down sets it again
  // The caret shows solid right after any move.
  caretOn_ = true;
  EnsureCaretVisible();
  viewport()->update();
}

// Extending keeps the anchor and moves only the caret.
void RichTextBox::MoveCaret(qsizetype to, bool extend) { SetSelection(extend ? anchor_ : to, to); }

// Whole lines that fit, at least one: a 100 px view with 16 px lines shows 6.
int RichTextBox::VisibleLines() const { return std::max(1, viewport()->height() / lineHeight_); }

// The bar counts cells, so the pixel offset is its value times the cell width.
qreal RichTextBox::ScrollX() const { return horizontalScrollBar()->value() * CellWidth(); }

qsizetype RichTextBox::OffsetAt(const QPoint& p) const {
  const LineIndex& lines = buffer_.Lines();
  const qsizetype line = std::clamp<qsizetype>(
      verticalScrollBar()->value() + (p.y() < 0 ? -1 : p.y() / lineHeight_), 0, lines.Count() - 1);
  // x is kept at 0 or more before the layout turns it into an offset.
  return layout_.OffsetAtX(line, std::max<qreal>(0, ScrollX() + p.x()));
}

// The text changed from `pos` to the caret.
void RichTextBox::Edited(qsizetype pos) {
  // The layout hears of the span from pos to the caret (or just pos when the caret sits before
  // it).
  layout_.Changed(pos, std::max(pos, caret_));
  const LineIndex& lines = buffer_.Lines();
  // pos is clamped to the text size before its line is looked up.
  const qsizetype line = lines.LineOf(std::min(pos, buffer_.Size()));
  const qsizetype caretLine = lines.LineOf(caret_);
  // widestLine_ only grows here: deleting the longest line leaves the range as wide as before
  // until SetText measures again.
  for (qsizetype l = line; l <= std::max(line, caretLine) && l < lines.Count(); ++l)
    widestLine_ = std::max(widestLine_, qsizetype(std::ceil(layout_.LineWidth(l) / CellWidth())));
  UpdateScrollBars();
  EnsureCaretVisible();
  viewport()->update();
  emit textChanged();
}

// Both bars take int, so counts are capped at INT_MAX / 2. The vertical maximum lets the last page
// fill the view: 100 lines with 6 shown gives 0..94. The horizontal range adds 2 cells past the
// widest line: 80 cells widest with 60 shown gives a maximum of 22.
void RichTextBox::UpdateScrollBars() {
  const int lines = int(std::min<qsizetype>(buffer_.Lines().Count(), INT_MAX / 2));
  const int shown = VisibleLines();
  verticalScrollBar()->setRange(0, std::max(0, lines - shown));
  verticalScrollBar()->setPageStep(shown);
  const int cells = std::max(1, int(viewport()->width() / CellWidth()));
  const int widest = int(std::min<qsizetype>(widestLine_ + 2, INT_MAX / 2));
  horizontalScrollBar()->setRange(0, std::max(0, widest - cells));
  horizontalScrollBar()->setPageStep(cells);
  horizontalScrollBar()->setSingleStep(kHorizontalScrollStep);
}

// Vertically it scrolls as little as it can: a caret above the view becomes the top line, one
// below it the bottom line.
void RichTextBox::EnsureCaretVisible() {
  const qsizetype line = buffer_.Lines().LineOf(caret_);
  const int shown = VisibleLines();
  QScrollBar* v = verticalScrollBar();
  if (line < v->value()) v->setValue(int(line));
  else if (line >= v->value() + shown) v->setValue(int(line - shown + 1));
  const qsizetype cell = qsizetype(layout_.X(line, caret_) / CellWidth());
  const int cells = std::max(1, int(viewport()->width() / CellWidth()));
  QScrollBar* h = horizontalScrollBar();
  // Covers carets on lines wider than any measured so far.
  if (cell + 1 > widestLine_) widestLine_ = cell + 1;  // wider than it was thought to be
  // Refreshes the range before setting a value past the old maximum, which the bar would otherwise
  // cut down.
  if (h->maximum() < cell) UpdateScrollBars();
  // Horizontally it jumps with a quarter of the view as margin: with 80 cells shown and the caret
  // at cell 200 past the right edge, the value becomes 200 - 80 + 20 = 140.
  if (cell < h->value()) h->setValue(int(std::max<qsizetype>(0, cell - cells / 4)));
  else if (cell >= h->value() + cells) h->setValue(int(cell - cells + cells / 4));
}

// A 3 px box centred on the caret x, one line tall, in viewport pixels; the blink repaints this
// box and paintEvent fills only its middle column.
QRect RichTextBox::CaretRect() const {
  const qsizetype line = buffer_.Lines().LineOf(caret_);
  const qsizetype row = line - verticalScrollBar()->value();
  const qreal x = layout_.X(line, caret_) - ScrollX();
  return QRect(int(std::lround(x)) - 1, int(row * lineHeight_), 3, lineHeight_);
}

void RichTextBox::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // A new viewport size changes the lines and cells shown, so the ranges and page steps change.
  UpdateScrollBars();
}

// Paint works straight from the scroll values, so the whole view is redrawn instead of moving
// pixels.
void RichTextBox::scrollContentsBy(int, int) { viewport()->update(); }

// Draws from the top line down, only the pieces between left and right, each piece's selection
// under its glyphs. An unfocused box hides its selection while hideSelection_ is set.
void RichTextBox::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), background_);
  const LineIndex& lines = buffer_.Lines();
  const qsizetype first = verticalScrollBar()->value();
  const qreal left = ScrollX();
  const qreal right = left + viewport()->width();
  const qsizetype selStart = SelStart(), selEnd = SelStart() + SelLength();
  const bool showSelection = selEnd > selStart && (hasFocus() || !hideSelection_);
  // <= takes in the partly shown row at the bottom.
  for (qsizetype row = 0; row <= VisibleLines() && first + row < lines.Count(); ++row) {
    const qsizetype line = first + row;
    const int y = int(row * lineHeight_);
    const qsizetype start = lines.Start(line), end = layout_.LineEnd(line);
    // The <= lets a selection that starts at the line's break still mark this line.
    const bool selected = showSelection && selStart <= end && selEnd > start;
    qreal endX = -1;
    layout_.ForEachPiece(line, left, right, [&](const LineLayout::Piece& piece) {
      if (selected) PaintSelection(p, piece, y, left, selStart, selEnd);
      PaintPiece(p, piece, y, left, right);
      // Records the right edge of the piece that ends the line, where a selected break is drawn.
      if (piece.end == end) endX = piece.x + piece.width;
    });
    // A selected line break shows as one cell past the end of the line.
    if (selected && selEnd > end && endX >= 0)
      p.fillRect(QRectF(endX - left, y, CellWidth(), lineHeight_), kSelectionColour);
  }
  // The inner 1 px column of CaretRect, drawn only while focused and in the blink's on phase.
  if (hasFocus() && caretOn_) p.fillRect(CaretRect().adjusted(1, 0, -1, 0), kCaretColour);
}

// Clips the selection to the piece, as a and b.
void RichTextBox::PaintSelection(QPainter& p, const LineLayout::Piece& piece, int y, qreal left, qsizetype from,
                                 qsizetype to) {
  const qsizetype a = std::max(from, piece.start), b = std::min(to, piece.end);
  if (a >= b) return;
  auto fill = [&](qreal x0, qreal x1) {
    p.fillRect(QRectF(piece.x + x0 - left, y, x1 - x0, lineHeight_), kSelectionColour);
  };
  if (piece.kind == LineLayout::Kind::Plain) {
    // Plain pieces are one character per cell: piece from 5, a 7, b 9 and 8 px cells fill from 16
    // to 32 past piece.x.
    fill(qreal(a - piece.start) * CellWidth(), qreal(b - piece.start) * CellWidth());
  } else if (piece.kind == LineLayout::Kind::Tab || (a == piece.start && b == piece.end)) {
    // A tab, or any piece wholly covered, fills its whole width.
    fill(0, piece.width);
  } else {
    // Part of a shaped piece: what it covers may lie in several places.
    for (const QGlyphRun& run : piece.shaped->lineAt(0).glyphRuns(int(a - piece.start), int(b - a))) {
      const QRectF box = run.boundingRect();
      // Glyph boxes are scaled horizontally as the glyphs are drawn.
      fill(box.left() * piece.scale, box.right() * piece.scale);
    }
  }
}

// Only Plain and Shaped pieces draw glyphs; any other kind paints nothing here.
void RichTextBox::PaintPiece(QPainter& p, const LineLayout::Piece& piece, int y, qreal left, qreal right) {
  const qreal cell = CellWidth();
  if (piece.kind == LineLayout::Kind::Plain) {
    // Plain ASCII on the grid, one run of glyphs a colour, only what is seen:
    // the font's own glyphs where the shaping would put them, without shaping.
    const qsizetype length = piece.end - piece.start;
    // Only characters from one cell before the left edge to two past the right are drawn: piece.x
    // 0, left 800, right 1600, 8 px cells and 10000 characters give 99 to 202.
    const qsizetype from = std::clamp<qsizetype>(qsizetype((left - piece.x) / cell) - 1, 0, length);
    const qsizetype to = std::clamp<qsizetype>(qsizetype((right - piece.x) / cell) + 2, from, length);
    QGlyphRun glyphs;
    glyphs.setRawFont(layout_.PlainFont());
    QList<quint32> indexes;
    QList<QPointF> positions;
    // A flush with nothing collected draws nothing, so this first value never reaches a pen.
    Colour runColour = 0;
    auto flush = [&] {
      if (indexes.isEmpty()) return;
      glyphs.setGlyphIndexes(indexes);
      glyphs.setPositions(positions);
      p.setPen(Shown(runColour));
      p.drawGlyphRun(QPointF(0, 0), glyphs);
      indexes.clear();
      positions.clear();
    };
    const qreal baseline = y + ascent_;
    for (qsizetype k = from; k < to; ++k) {
      const Colour colour = buffer_.ColourAt(piece.start + k);
      // Each change of colour draws the glyphs gathered so far under one pen.
      if (colour != runColour) flush();
      runColour = colour;
      const char16_t c = buffer_.At(piece.start + k).unicode();
      // Spaces take their cell but add no glyph.
      if (c == u' ') continue;
      indexes.append(layout_.PlainGlyph(c));
      positions.append(QPointF(piece.x + qreal(k) * cell - left, baseline));
    }
    flush();
  } else if (piece.kind == LineLayout::Kind::Shaped) {
    // The shaped glyphs of each run of one colour, where the shaping put them.
    const QTextLine textLine = piece.shaped->lineAt(0);
    p.save();
    // Lines the shaped text's baseline up with the font's ascent on this row.
    p.translate(piece.x - left, y + ascent_ - textLine.ascent());
    if (piece.scale != 1) p.scale(piece.scale, 1);  // fitted to the room the piece takes
    const QPointF origin(0, 0);
    qsizetype runFrom = piece.start;
    // Running to piece.end inclusive lets the last colour run be drawn.
    for (qsizetype i = piece.start; i <= piece.end; ++i) {
      if (i < piece.end && buffer_.ColourAt(i) == buffer_.ColourAt(runFrom)) continue;
      p.setPen(Shown(buffer_.ColourAt(runFrom)));
      for (const QGlyphRun& run : textLine.glyphRuns(int(runFrom - piece.start), int(i - runFrom)))
        p.drawGlyphRun(origin, run);
      // The character that ended the run starts the next one.
      runFrom = i;
    }
    p.restore();
  }
}

bool RichTextBox::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The window's own shortcuts win; every other key is ours to handle.
    if (!IsWindowShortcut || !IsWindowShortcut(QKeySequence(k->keyCombination()))) {
      e->accept();
      return true;
    }
    return QAbstractScrollArea::event(e);
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Sent straight to keyPressEvent so Qt does not use Tab and Backtab to move focus.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

// Every key reaches KeyDown first; a hook that sets keyCode to 0 stops the rest. The hook runs
// inside an EditStep, so its edits undo as one step.
void RichTextBox::keyPressEvent(QKeyEvent* e) {
  e->accept();
  caretOn_ = true;
  // Restarting a running timer puts off the next blink, so the caret stays lit while keys come.
  if (blink_->isActive()) blink_->start();
  // Only Shift, Control and Alt reach the hook; the keypad flag is passed on its own.
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (KeyDown) {
    KeyDownArgs args{e->key(), mods, bool(e->modifiers() & Qt::KeypadModifier)};
    {
      EditStep step(*this);
      KeyDown(args);
    }
    if (args.keyCode == 0) {
      viewport()->update();
      return;
    }
  }
  const QString text = e->text();
  // Control alone means a command; with Alt as well the key's text is still typed.
  const bool ctrlOnly = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
  bool typed = false;
  if (!text.isEmpty() && !ctrlOnly) {
    for (QChar qc : text) {
      const char16_t c = qc.unicode();
      if (!IsCharacterKey(c)) continue;
      typed = true;
      KeyPressArgs args{c};
      if (KeyPress) {
        EditStep step(*this);
        KeyPress(args);
      }
      // The hook may swap the character or drop it with 0; TypeCharacter then handles what
      // remains.
      if (args.keyAscii != 0) TypeCharacter(args.keyAscii);
    }
  }
  // Reached only when no character was typed, so a key with text never also runs a command.
  if (!typed) RunEditCommand(CommandForKey(e->key(), e->modifiers()));
  viewport()->update();
}

// preferredX_ is taken from the caret on the first vertical move and put back after MoveCaret
// clears it, so a run of moves returns to the same x after passing short lines.
void RichTextBox::MoveVertically(qsizetype lines, bool extend) {
  const LineIndex& index = buffer_.Lines();
  const qsizetype line = index.LineOf(caret_);
  if (preferredX_ < 0) preferredX_ = layout_.X(line, caret_);
  const qsizetype target = std::clamp<qsizetype>(line + lines, 0, index.Count() - 1);
  const qreal keep = preferredX_;
  // Up on the first line goes to the start, down on the last to the end.
  const qsizetype to = target == line && lines != 0 ? (lines < 0 ? 0 : buffer_.Size())
                                                     : layout_.OffsetAtX(target, keep);
  MoveCaret(to, extend);
  preferredX_ = keep;
}

// The caret's line is read once, before the command moves anything.
void RichTextBox::RunEditCommand(KeyCommand k) {
  const qsizetype line = buffer_.Lines().LineOf(caret_);
  const bool extend = k.extend;
  switch (k.command) {
    case EditCommand::None: return;
    case EditCommand::CharLeft:
    case EditCommand::WordLeft:
      // Without Shift, Left on a selection collapses it to its start instead of moving.
      if (!extend && SelLength() > 0) MoveCaret(SelStart(), false);
      else MoveCaret(k.command == EditCommand::WordLeft ? WordBoundary(buffer_, caret_, -1)
                                                        : layout_.PreviousStop(caret_), extend);
      return;
    case EditCommand::CharRight:
    case EditCommand::WordRight:
      // Without Shift, Right on a selection collapses it to its end.
      if (!extend && SelLength() > 0) MoveCaret(SelStart() + SelLength(), false);
      else MoveCaret(k.command == EditCommand::WordRight ? WordBoundary(buffer_, caret_, 1)
                                                         : layout_.NextStop(caret_), extend);
      return;
    case EditCommand::LineUp: MoveVertically(-1, extend); return;
    case EditCommand::LineDown: MoveVertically(1, extend); return;
    case EditCommand::PageUp: MoveVertically(-VisibleLines(), extend); return;
    case EditCommand::PageDown: MoveVertically(VisibleLines(), extend); return;
    case EditCommand::LineStart: MoveCaret(buffer_.Lines().Start(line), extend); return;
    case EditCommand::LineEnd: MoveCaret(layout_.LineEnd(line), extend); return;
    case EditCommand::DocumentStart: MoveCaret(0, extend); return;
    case EditCommand::DocumentEnd: MoveCaret(buffer_.Size(), extend); return;
    // With no selection, selects up to the next stop or word end and deletes it as one undoable
    // edit; at the end of the text nothing happens.
    case EditCommand::DeleteForward:
    case EditCommand::DeleteWordForward:
      if (SelLength() == 0) {
        if (caret_ >= buffer_.Size()) return;
        SetSelection(caret_, k.command == EditCommand::DeleteWordForward ? WordBoundary(buffer_, caret_, 1)
                                                                         : layout_.NextStop(caret_));
      }
      ReplaceSelection(u"", false);
      return;
    case EditCommand::BackspaceWord:
      // Selects back to the word start, then takes the Backspace path, which deletes the
      // selection.
      if (SelLength() == 0) SetSelection(caret_, WordBoundary(buffer_, caret_, -1));
      TypeCharacter(u'\b');
      return;
    case EditCommand::Backspace: TypeCharacter(u'\b'); return;
    case EditCommand::Undo: Undo(); return;
    case EditCommand::Redo: Redo(); return;
    case EditCommand::SelectAll: SelectAll(); return;
    case EditCommand::Copy: Copy(); return;
    case EditCommand::Cut: Cut(); return;
    case EditCommand::Paste: Paste(); return;
  }
}

// Only committed text is used; each character passes KeyPress and is typed like a key, so a commit
// merges into the typing run.
void RichTextBox::inputMethodEvent(QInputMethodEvent* e) {
  for (QChar qc : e->commitString()) {
    KeyPressArgs args{qc.unicode()};
    if (KeyPress) {
      EditStep step(*this);
      KeyPress(args);
    }
    if (args.keyAscii != 0) TypeCharacter(args.keyAscii);
  }
  e->accept();
}

QVariant RichTextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Gives an input method the caret box so it can place its window there.
  if (query == Qt::ImCursorRectangle) return CaretRect();
  if (query == Qt::ImEnabled) return true;
  return QAbstractScrollArea::inputMethodQuery(query);
}

// Left button only: places the caret, or extends from the anchor with Shift, and starts a drag
// selection that runs until release.
void RichTextBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  const qsizetype at = OffsetAt(e->position().toPoint());
  preferredX_ = -1;
  MoveCaret(at, e->modifiers() & Qt::ShiftModifier);
  selectingWithMouse_ = true;
}

void RichTextBox::mouseMoveEvent(QMouseEvent* e) {
  if (!selectingWithMouse_) return;
  MoveCaret(OffsetAt(e->position().toPoint()), true);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent*) { selectingWithMouse_ = false; }

// Selects the word under the point, as WordAt finds it.
void RichTextBox::mouseDoubleClickEvent(QMouseEvent* e) {
  const auto [from, to] = WordAt(buffer_, OffsetAt(e->position().toPoint()));
  SetSelection(from, to);
}

// The caret starts solid and blinking when focus comes.
void RichTextBox::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  caretOn_ = true;
  blink_->start();
  viewport()->update();
}

// The repaint hides the caret, and the selection when hideSelection_ is set.
void RichTextBox::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  blink_->stop();
  viewport()->update();
}

// Each action is enabled only when it can do something: undo and redo by the history, cut and copy
// by a selection, paste by clipboard text.
void RichTextBox::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  menu.addAction(tr("Undo"), this, &RichTextBox::Undo)->setEnabled(buffer_.CanUndo());
  menu.addAction(tr("Redo"), this, &RichTextBox::Redo)->setEnabled(buffer_.CanRedo());
  menu.addSeparator();
  menu.addAction(tr("Cut"), this, &RichTextBox::Cut)->setEnabled(SelLength() > 0);
  menu.addAction(tr("Copy"), this, &RichTextBox::Copy)->setEnabled(SelLength() > 0);
  menu.addAction(tr("Paste"), this, &RichTextBox::Paste)->setEnabled(ClipboardHasText());
  menu.addSeparator();
  menu.addAction(tr("Select All"), this, &RichTextBox::SelectAll);
  menu.exec(e->globalPos());
}
