#include "controls/rich_text_box.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "controls/clipboard.h"
#include "controls/line_breaks.h"

namespace {

constexpr int kTabCells = 8;

bool IsWide(char16_t c) {
  return c >= 0x1100 &&
         (c <= 0x115F || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) || (c >= 0xAC00 && c <= 0xD7A3) ||
          (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
          (c >= 0xFFE0 && c <= 0xFFE6));
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Cells a character takes at column `col` (the low half of a pair takes none).
int CellsAt(char16_t c, char16_t prev, qsizetype col) {
  if (c == u'\t') return int(kTabCells - col % kTabCells);
  if (IsLow(c) && IsHigh(prev)) return 0;
  if (IsHigh(c)) return 2;
  return IsWide(c) ? 2 : 1;
}

QColor ToQColor(Colour c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QAbstractScrollArea(parent) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamily(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(10);
  setFont(font);
  viewport()->setFont(font);
  const QFontMetrics fm(font);
  charWidth_ = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
  lineHeight_ = std::max(1, fm.height());
  ascent_ = fm.ascent();
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  blink_ = new QTimer(this);
  blink_->setInterval(530);
  connect(blink_, &QTimer::timeout, this, [this] {
    caretOn_ = !caretOn_;
    viewport()->update(caretRect());
  });
  updateScrollBars();
}

void RichTextBox::SetText(QStringView text) {
  const QString normal = NormalizeLineBreaks(text);
  buffer_.setText(normal);
  marks_.clear();
  anchor_ = caret_ = 0;
  pending_.reset();
  preferredCell_ = -1;
  widestLine_ = 0;
  qsizetype col = 0;
  char16_t prev = 0;
  for (const QChar qc : buffer_.view()) {
    const char16_t c = qc.unicode();
    if (c == u'\r' || c == u'\n') {
      widestLine_ = std::max(widestLine_, col);
      col = 0;
    } else {
      col += CellsAt(c, prev, col);
    }
    prev = c;
  }
  widestLine_ = std::max(widestLine_, col);
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  updateScrollBars();
  viewport()->update();
  emit textChanged();
}

void RichTextBox::SetSelStart(qsizetype offset) {
  const qsizetype at = buffer_.clampBack(offset);
  setSelection(at, at);
}

void RichTextBox::SetSelLength(qsizetype length) {
  const qsizetype start = SelStart();
  setSelection(start, buffer_.clampForward(start + std::max<qsizetype>(0, length)));
}

void RichTextBox::SetSelText(QStringView text) { replaceSelection(NormalizeLineBreaks(text), false); }

std::optional<Colour> RichTextBox::SelColor() const {
  auto shown = [this](Colour c) { return c == TextBuffer::kNoColour ? defaultTextColour_ : c; };
  const qsizetype len = SelLength();
  if (len == 0) {
    if (pending_) return *pending_;
    if (caret_ > 0) return shown(buffer_.colourAt(caret_ - 1));
    return buffer_.size() > 0 ? shown(buffer_.colourAt(0)) : defaultTextColour_;
  }
  const qsizetype start = SelStart();
  const Colour first = shown(buffer_.colourAt(start));
  for (qsizetype i = start + 1; i < start + len; ++i) {
    if (shown(buffer_.colourAt(i)) != first) return std::nullopt;
  }
  return first;
}

void RichTextBox::SetSelColor(Colour colour) {
  colour &= 0xFFFFFF;
  if (SelLength() == 0) {
    pending_ = colour;
    return;
  }
  buffer_.setColour(SelStart(), SelLength(), colour);
  viewport()->update();
}

void RichTextBox::SetHideSelection(bool hide) {
  if (hideSelection_ == hide) return;
  hideSelection_ = hide;
  if (!hasFocus()) viewport()->update();
}

void RichTextBox::ApplyColours(const ColourRuns& runs) {
  buffer_.applyRuns(runs);
  viewport()->update();
}

std::optional<QChar> RichTextBox::CharBefore(qsizetype offset) const {
  if (offset <= 0 || offset > buffer_.size()) return std::nullopt;
  return buffer_.at(offset - 1);
}

void RichTextBox::Undo() {
  const qsizetype at = buffer_.undo();
  if (at < 0) return;
  marks_.clear();
  setSelection(buffer_.clampBack(at), buffer_.clampBack(at));
  edited(0);
}

void RichTextBox::Redo() {
  const qsizetype at = buffer_.redo();
  if (at < 0) return;
  marks_.clear();
  setSelection(buffer_.clampBack(at), buffer_.clampBack(at));
  edited(0);
}

void RichTextBox::Copy() {
  if (SelLength() > 0) SetClipboardText(SelText());
}

void RichTextBox::Cut() {
  if (SelLength() == 0) return;
  SetClipboardText(SelText());
  replaceSelection(u"", false);
}

void RichTextBox::Paste() {
  const QString text = ClipboardText();
  if (!text.isEmpty()) replaceSelection(text, false);
}

void RichTextBox::SelectAll() { setSelection(0, buffer_.size()); }

Colour RichTextBox::insertionColour() const {
  if (pending_) return *pending_;
  if (SelLength() > 0) return buffer_.colourAt(SelStart());
  if (caret_ > 0) return buffer_.colourAt(caret_ - 1);
  return buffer_.size() > 0 ? buffer_.colourAt(0) : TextBuffer::kNoColour;
}

void RichTextBox::replaceSelection(QStringView text, bool typed) {
  const Colour colour = insertionColour();
  const qsizetype start = SelStart();
  const qsizetype len = SelLength();
  if (typed && len == 0) {
    buffer_.insertTyped(start, text, colour);  // neighbouring typed characters undo together
  } else {
    EditStep step(*this);
    if (len > 0) buffer_.erase(start, len);
    buffer_.insert(start, text, colour);
  }
  anchor_ = caret_ = start + text.size();
  pending_.reset();
  preferredCell_ = -1;
  edited(start);
}

void RichTextBox::typeCharacter(char16_t ch) {
  switch (ch) {
    case u'\b': {
      if (SelLength() == 0) {
        if (caret_ == 0) return;
        const qsizetype from = previousPosition(caret_);
        setSelection(caret_, from);
      }
      buffer_.breakTyping();
      replaceSelection(u"", false);
      return;
    }
    case u'\r':
      replaceSelection(u"\r\n", true);
      return;
    case 0x1b:
      return;
    default:
      if (ch < 0x20 && ch != u'\t') return;
      replaceSelection(QStringView(&ch, 1), true);
  }
}

void RichTextBox::setSelection(qsizetype anchor, qsizetype caret) {
  anchor = std::clamp<qsizetype>(anchor, 0, buffer_.size());
  caret = std::clamp<qsizetype>(caret, 0, buffer_.size());
  if (anchor != anchor_ || caret != caret_) {
    pending_.reset();
    buffer_.breakTyping();
  }
  anchor_ = anchor;
  caret_ = caret;
  caretOn_ = true;
  ensureCaretVisible();
  viewport()->update();
}

void RichTextBox::moveCaret(qsizetype to, bool extend) {
  setSelection(extend ? anchor_ : to, to);
}

qsizetype RichTextBox::lineEnd(qsizetype line) const {
  const LineIndex& lines = buffer_.lines();
  return line + 1 < lines.count() ? lines.start(line + 1) - 2 : buffer_.size();
}

RichTextBox::LineCursor RichTextBox::seek(qsizetype line, qsizetype targetOffset, qsizetype targetCell,
                                          bool nearest) const {
  const qsizetype start = buffer_.lines().start(line);
  const qsizetype end = std::min(lineEnd(line), targetOffset);
  const bool longLine = lineEnd(line) - start > kMarkStride;
  LineCursor at{start, 0, 0};
  if (longLine) {
    // Start from the last remembered place that lies before the target.
    if (marks_.empty() || marks_.front().pos != start) marks_.assign(1, at);
    auto before = [&](const LineCursor& m) { return m.pos <= targetOffset && m.col < targetCell; };
    auto it = std::partition_point(marks_.begin(), marks_.end(), before);
    at = *(it == marks_.begin() ? it : it - 1);
  }
  qsizetype i = at.pos, col = at.col;
  char16_t prev = at.prev;
  for (; i < end; ++i) {
    if (longLine && i >= marks_.back().pos + kMarkStride) marks_.push_back({i, col, prev});
    const char16_t c = buffer_.at(i).unicode();
    const int w = CellsAt(c, prev, col);
    if (w > 0 && (nearest ? col + (w + 1) / 2 > targetCell : col + w > targetCell)) break;
    col += w;
    prev = c;
  }
  return {i, col, prev};
}

qsizetype RichTextBox::cellsBefore(qsizetype line, qsizetype offset) const {
  return seek(line, offset, std::numeric_limits<qsizetype>::max(), false).col;
}

qsizetype RichTextBox::offsetAtCell(qsizetype line, qsizetype cell) const {
  qsizetype i = seek(line, std::numeric_limits<qsizetype>::max(), cell, true).pos;
  if (i > 0 && i < lineEnd(line) && IsLow(buffer_.at(i).unicode()) && IsHigh(buffer_.at(i - 1).unicode())) --i;
  return i;
}

qsizetype RichTextBox::offsetAt(const QPoint& p) const {
  const LineIndex& lines = buffer_.lines();
  const qsizetype line =
      std::clamp<qsizetype>(verticalScrollBar()->value() + (p.y() < 0 ? -1 : p.y() / lineHeight_), 0,
                            lines.count() - 1);
  const qsizetype cell =
      std::max<qsizetype>(0, horizontalScrollBar()->value() + (p.x() + charWidth_ / 2) / charWidth_);
  return offsetAtCell(line, cell);
}

qsizetype RichTextBox::nextPosition(qsizetype pos) const {
  if (pos >= buffer_.size()) return pos;
  const char16_t c = buffer_.at(pos).unicode();
  if (c == u'\r' && pos + 1 < buffer_.size() && buffer_.at(pos + 1) == u'\n') return pos + 2;
  if (IsHigh(c) && pos + 1 < buffer_.size() && IsLow(buffer_.at(pos + 1).unicode())) return pos + 2;
  return pos + 1;
}

qsizetype RichTextBox::previousPosition(qsizetype pos) const {
  if (pos <= 0) return 0;
  const char16_t c = buffer_.at(pos - 1).unicode();
  if (pos >= 2 && c == u'\n' && buffer_.at(pos - 2) == u'\r') return pos - 2;
  if (pos >= 2 && IsLow(c) && IsHigh(buffer_.at(pos - 2).unicode())) return pos - 2;
  return pos - 1;
}

qsizetype RichTextBox::wordBoundary(qsizetype pos, int direction) const {
  const qsizetype n = buffer_.size();
  if (direction > 0) {
    if (pos < n && !IsWordChar(buffer_.at(pos)) && !buffer_.at(pos).isSpace()) return nextPosition(pos);
    while (pos < n && IsWordChar(buffer_.at(pos))) ++pos;
    while (pos < n && buffer_.at(pos).isSpace()) pos = nextPosition(pos);
    return pos;
  }
  while (pos > 0 && buffer_.at(pos - 1).isSpace()) pos = previousPosition(pos);
  if (pos > 0 && !IsWordChar(buffer_.at(pos - 1))) return previousPosition(pos);
  while (pos > 0 && IsWordChar(buffer_.at(pos - 1))) --pos;
  return pos;
}

int RichTextBox::visibleLines() const { return std::max(1, viewport()->height() / lineHeight_); }

void RichTextBox::edited(qsizetype pos) {
  // Remembered places after the edit are stale.
  while (!marks_.empty() && marks_.back().pos > pos) marks_.pop_back();
  const LineIndex& lines = buffer_.lines();
  const qsizetype line = lines.lineOf(std::min(pos, buffer_.size()));
  const qsizetype caretLine = lines.lineOf(caret_);
  for (qsizetype l = line; l <= std::max(line, caretLine) && l < lines.count(); ++l) {
    const qsizetype len = lineEnd(l) - lines.start(l);
    widestLine_ = std::max(widestLine_, len > 200000 ? len : cellsBefore(l, lineEnd(l)));
  }
  updateScrollBars();
  ensureCaretVisible();
  viewport()->update();
  emit textChanged();
}

void RichTextBox::updateScrollBars() {
  const int lines = int(std::min<qsizetype>(buffer_.lines().count(), INT_MAX / 2));
  const int shown = visibleLines();
  verticalScrollBar()->setRange(0, std::max(0, lines - shown));
  verticalScrollBar()->setPageStep(shown);
  const int cells = std::max(1, viewport()->width() / charWidth_);
  const int widest = int(std::min<qsizetype>(widestLine_ + 2, INT_MAX / 2));
  horizontalScrollBar()->setRange(0, std::max(0, widest - cells));
  horizontalScrollBar()->setPageStep(cells);
  horizontalScrollBar()->setSingleStep(4);
}

void RichTextBox::ensureCaretVisible() {
  const LineIndex& lines = buffer_.lines();
  const qsizetype line = lines.lineOf(caret_);
  const int shown = visibleLines();
  QScrollBar* v = verticalScrollBar();
  if (line < v->value()) v->setValue(int(line));
  else if (line >= v->value() + shown) v->setValue(int(line - shown + 1));
  const qsizetype cell = cellsBefore(line, caret_);
  const int cells = std::max(1, viewport()->width() / charWidth_);
  QScrollBar* h = horizontalScrollBar();
  if (h->maximum() < cell) updateScrollBars();
  if (cell < h->value()) h->setValue(int(std::max<qsizetype>(0, cell - cells / 4)));
  else if (cell >= h->value() + cells) h->setValue(int(cell - cells + cells / 4));
}

QRect RichTextBox::caretRect() const {
  const LineIndex& lines = buffer_.lines();
  const qsizetype line = lines.lineOf(caret_);
  const qsizetype row = line - verticalScrollBar()->value();
  const qsizetype cell = cellsBefore(line, caret_) - horizontalScrollBar()->value();
  return QRect(int(cell * charWidth_) - 1, int(row * lineHeight_), 3, lineHeight_);
}

void RichTextBox::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  updateScrollBars();
}

void RichTextBox::scrollContentsBy(int, int) { viewport()->update(); }

void RichTextBox::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), background_);
  const LineIndex& lines = buffer_.lines();
  const qsizetype first = verticalScrollBar()->value();
  const qsizetype firstCell = horizontalScrollBar()->value();
  const qsizetype cells = viewport()->width() / charWidth_ + 2;
  const qsizetype selStart = SelStart(), selEnd = SelStart() + SelLength();
  const bool showSelection = selEnd > selStart && (hasFocus() || !hideSelection_);
  const QColor selectionColour(0x26, 0x4f, 0x78);
  QString run;
  for (qsizetype row = 0; row <= visibleLines() && first + row < lines.count(); ++row) {
    const qsizetype line = first + row;
    const int y = int(row * lineHeight_);
    const qsizetype start = lines.start(line), end = lineEnd(line);
    // Skip to the first visible cell.
    const LineCursor visible = seek(line, end, firstCell, false);
    qsizetype i = visible.pos, col = visible.col;
    char16_t prev = visible.prev;
    if (showSelection && selStart <= end && selEnd > start) {
      const qsizetype a = std::max(selStart, start), b = std::min(selEnd, end);
      const qsizetype ca = a <= i ? col : cellsBefore(line, a);
      const qsizetype cb = std::min(cellsBefore(line, b), firstCell + cells) + (selEnd > end ? 1 : 0);
      p.fillRect(QRect(int((ca - firstCell) * charWidth_), y, int((cb - ca) * charWidth_), lineHeight_),
                 selectionColour);
    }
    // Draw runs of one colour; plain ASCII goes in one call, the rest cell by cell.
    qsizetype runCol = col;
    Colour runColour = 0;
    auto flush = [&] {
      if (run.isEmpty()) return;
      p.setPen(ToQColor(runColour == TextBuffer::kNoColour ? defaultTextColour_ : runColour));
      p.drawText(int((runCol - firstCell) * charWidth_), y + ascent_, run);
      run.clear();
    };
    for (; i < end && col < firstCell + cells; ++i) {
      const char16_t c = buffer_.at(i).unicode();
      const int w = CellsAt(c, prev, col);
      const Colour colour = buffer_.colourAt(i);
      const bool plain = c >= 0x20 && c < 0x7f;
      if (!plain || colour != runColour) flush();
      if (plain) {
        if (run.isEmpty()) {
          runCol = col;
          runColour = colour;
        }
        run += QChar(c);
      } else if (c != u'\t' && w > 0) {
        const Colour shown = colour == TextBuffer::kNoColour ? defaultTextColour_ : colour;
        QString glyph;
        if (IsHigh(c) && i + 1 < end && IsLow(buffer_.at(i + 1).unicode())) {
          glyph = QString(QChar(c)) + buffer_.at(i + 1);
        } else if (IsLow(c) || IsHigh(c) || c < 0x20 || c == 0x7f) {
          glyph = QString(QChar(0xFFFD));  // a byte that is not text, or a control character
        } else {
          glyph = QString(QChar(c));
        }
        p.setPen(ToQColor(shown));
        p.drawText(int((col - firstCell) * charWidth_), y + ascent_, glyph);
      }
      col += w;
      prev = c;
    }
    flush();
  }
  if (hasFocus() && caretOn_) p.fillRect(caretRect().adjusted(1, 0, -1, 0), QColor(0xf0, 0xf0, 0xf0));
}

bool RichTextBox::isWindowShortcut(QKeyEvent* e) const {
  const QKeySequence pressed(e->keyCombination());
  auto claims = [&](const QAction* a) { return a->isEnabled() && a->shortcuts().contains(pressed); };
  const QWidget* top = window();
  // A main window's shortcuts live in its menus: look there, not through
  // every document's widgets.
  const auto* main = qobject_cast<const QMainWindow*>(top);
  const QObject* owner = main && main->menuWidget() ? static_cast<const QObject*>(main->menuWidget()) : top;
  for (const QAction* a : owner->findChildren<QAction*>()) {
    if (claims(a)) return true;
  }
  for (const QAction* a : top->actions()) {
    if (claims(a)) return true;
  }
  return false;
}

bool RichTextBox::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The window's menu shortcuts win; every other key is ours to handle.
    if (!isWindowShortcut(k)) {
      e->accept();
      return true;
    }
    return QAbstractScrollArea::event(e);
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

void RichTextBox::keyPressEvent(QKeyEvent* e) {
  e->accept();
  caretOn_ = true;
  if (blink_->isActive()) blink_->start();
  const Qt::KeyboardModifiers mods =
      e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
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
  const bool ctrlOnly = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
  bool typed = false;
  if (!text.isEmpty() && !ctrlOnly) {
    for (QChar qc : text) {
      const char16_t c = qc.unicode();
      const bool charKey = c >= 0x20 ? c != 0x7f : (c == u'\r' || c == u'\b' || c == 0x1b || c == u'\t');
      if (!charKey) continue;
      typed = true;
      KeyPressArgs args{c};
      if (KeyPress) {
        EditStep step(*this);
        KeyPress(args);
      }
      if (args.keyAscii != 0) typeCharacter(args.keyAscii);
    }
  }
  if (!typed) handleEditingKey(e);
  viewport()->update();
}

bool RichTextBox::handleEditingKey(QKeyEvent* e) {
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const LineIndex& lines = buffer_.lines();
  const qsizetype line = lines.lineOf(caret_);
  auto vertical = [&](qsizetype delta) {
    if (preferredCell_ < 0) preferredCell_ = cellsBefore(line, caret_);
    const qsizetype target = std::clamp<qsizetype>(line + delta, 0, lines.count() - 1);
    const qsizetype keep = preferredCell_;
    moveCaret(target == line && delta != 0 ? (delta < 0 ? 0 : buffer_.size()) : offsetAtCell(target, keep), shift);
    preferredCell_ = keep;
  };
  switch (e->key()) {
    case Qt::Key_Left:
      if (!shift && SelLength() > 0) moveCaret(SelStart(), false);
      else moveCaret(ctrl ? wordBoundary(caret_, -1) : previousPosition(caret_), shift);
      return true;
    case Qt::Key_Right:
      if (!shift && SelLength() > 0) moveCaret(SelStart() + SelLength(), false);
      else moveCaret(ctrl ? wordBoundary(caret_, 1) : nextPosition(caret_), shift);
      return true;
    case Qt::Key_Up: vertical(-1); return true;
    case Qt::Key_Down: vertical(1); return true;
    case Qt::Key_PageUp: vertical(-visibleLines()); return true;
    case Qt::Key_PageDown: vertical(visibleLines()); return true;
    case Qt::Key_Home: moveCaret(ctrl ? 0 : lines.start(line), shift); return true;
    case Qt::Key_End: moveCaret(ctrl ? buffer_.size() : lineEnd(line), shift); return true;
    case Qt::Key_Delete:
      if (shift && !ctrl) { Cut(); return true; }
      if (SelLength() == 0) {
        if (caret_ >= buffer_.size()) return true;
        setSelection(caret_, ctrl ? wordBoundary(caret_, 1) : nextPosition(caret_));
      }
      replaceSelection(u"", false);
      return true;
    case Qt::Key_Backspace:
      if (ctrl && SelLength() == 0) setSelection(caret_, wordBoundary(caret_, -1));
      typeCharacter(u'\b');
      return true;
    case Qt::Key_Insert:
      if (ctrl) Copy();
      else if (shift) Paste();
      return true;
    default: break;
  }
  if (ctrl) {
    switch (e->key()) {
      case Qt::Key_Z: shift ? Redo() : Undo(); return true;
      case Qt::Key_Y: Redo(); return true;
      case Qt::Key_A: SelectAll(); return true;
      case Qt::Key_C: Copy(); return true;
      case Qt::Key_X: Cut(); return true;
      case Qt::Key_V: Paste(); return true;
      default: break;
    }
  }
  return false;
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* e) {
  for (QChar qc : e->commitString()) {
    KeyPressArgs args{qc.unicode()};
    if (KeyPress) {
      EditStep step(*this);
      KeyPress(args);
    }
    if (args.keyAscii != 0) typeCharacter(args.keyAscii);
  }
  e->accept();
}

QVariant RichTextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle) return caretRect();
  if (query == Qt::ImEnabled) return true;
  return QAbstractScrollArea::inputMethodQuery(query);
}

void RichTextBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  const qsizetype at = offsetAt(e->position().toPoint());
  preferredCell_ = -1;
  moveCaret(at, e->modifiers() & Qt::ShiftModifier);
  selectingWithMouse_ = true;
}

void RichTextBox::mouseMoveEvent(QMouseEvent* e) {
  if (!selectingWithMouse_) return;
  moveCaret(offsetAt(e->position().toPoint()), true);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent*) { selectingWithMouse_ = false; }

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* e) {
  qsizetype at = offsetAt(e->position().toPoint());
  qsizetype from = at, to = at;
  while (from > 0 && IsWordChar(buffer_.at(from - 1))) --from;
  while (to < buffer_.size() && IsWordChar(buffer_.at(to))) ++to;
  setSelection(from, to);
}

void RichTextBox::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  caretOn_ = true;
  blink_->start();
  viewport()->update();
}

void RichTextBox::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  blink_->stop();
  viewport()->update();
}

void RichTextBox::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  menu.addAction(tr("Undo"), this, &RichTextBox::Undo)->setEnabled(buffer_.canUndo());
  menu.addAction(tr("Redo"), this, &RichTextBox::Redo)->setEnabled(buffer_.canRedo());
  menu.addSeparator();
  menu.addAction(tr("Cut"), this, &RichTextBox::Cut)->setEnabled(SelLength() > 0);
  menu.addAction(tr("Copy"), this, &RichTextBox::Copy)->setEnabled(SelLength() > 0);
  menu.addAction(tr("Paste"), this, &RichTextBox::Paste)->setEnabled(ClipboardHasText());
  menu.addSeparator();
  menu.addAction(tr("Select All"), this, &RichTextBox::SelectAll);
  menu.exec(e->globalPos());
}
