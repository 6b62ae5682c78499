#include "controls/text_buffer.h"

#include <algorithm>

QString TextBuffer::Text(qsizetype pos, qsizetype count) const {
  QString out(count, Qt::Uninitialized);
  text_.CopyOut(pos, count, reinterpret_cast<char16_t*>(out.data()));
  return out;
}

QStringView TextBuffer::View() {
  auto s = text_.All();
  return QStringView(s.data(), qsizetype(s.size()));
}

QStringView TextBuffer::Tail(qsizetype from) {
  auto s = text_.Tail(from);
  return QStringView(s.data(), qsizetype(s.size()));
}

qsizetype TextBuffer::ClampBack(qsizetype pos) const {
  pos = std::clamp<qsizetype>(pos, 0, Size());
  if (pos > 0 && pos < Size() && text_.At(pos) == u'\n' && text_.At(pos - 1) == u'\r') --pos;
  return pos;
}

qsizetype TextBuffer::ClampForward(qsizetype pos) const {
  pos = std::clamp<qsizetype>(pos, 0, Size());
  if (pos > 0 && pos < Size() && text_.At(pos) == u'\n' && text_.At(pos - 1) == u'\r') ++pos;
  return pos;
}

void TextBuffer::SetText(QStringView text) {
  text_.Assign(std::span<const char16_t>(reinterpret_cast<const char16_t*>(text.data()),
                                         std::size_t(text.size())));
  colours_.AssignFill(text.size(), kNoColour);
  lines_.Reset(text);
  undo_.clear();
  redo_.clear();
  typingEnd_ = -1;
  stepOpened_ = false;
}

void TextBuffer::RawInsert(qsizetype pos, QStringView text, const std::vector<ColourSpan>& colours) {
  text_.Insert(pos, std::span<const char16_t>(reinterpret_cast<const char16_t*>(text.data()),
                                              std::size_t(text.size())));
  qsizetype at = pos;
  for (const ColourSpan& c : colours) {
    colours_.InsertFill(at, c.length, c.colour);
    at += c.length;
  }
  lines_.Inserted(pos, text);
}

void TextBuffer::RawErase(qsizetype pos, qsizetype count) {
  const QString removed = Text(pos, count);
  text_.Erase(pos, count);
  colours_.Erase(pos, count);
  lines_.Erased(pos, removed);
}

std::vector<TextBuffer::ColourSpan> TextBuffer::ColoursOf(qsizetype pos, qsizetype count) const {
  std::vector<ColourSpan> spans;
  for (qsizetype i = pos; i < pos + count; ++i) {
    const Colour c = colours_.At(i);
    if (!spans.empty() && spans.back().colour == c) ++spans.back().length;
    else spans.push_back({1, c});
  }
  return spans;
}

void TextBuffer::Record(Op op, bool isColour) {
  redo_.clear();
  if (depth_ > 0 && stepOpened_) {
    undo_.back().push_back(std::move(op));
  } else if (isColour) {
    if (undo_.empty()) return;  // nothing of the user's to join: not undoable on its own
    undo_.back().push_back(std::move(op));
  } else {
    undo_.push_back(Step{std::move(op)});
    if (depth_ > 0) stepOpened_ = true;
  }
}

void TextBuffer::Insert(qsizetype pos, QStringView text, Colour colour) {
  if (text.isEmpty()) return;
  typingEnd_ = -1;
  RawInsert(pos, text, {{text.size(), colour}});
  Record(Op{Op::Insert, pos, text.toString(), {{text.size(), colour}}, 0}, false);
}

void TextBuffer::InsertTyped(qsizetype pos, QStringView text, Colour colour) {
  if (text.isEmpty()) return;
  const bool merge = depth_ == 0 && typingEnd_ == pos && !undo_.empty() && !undo_.back().empty() &&
                     undo_.back().back().kind == Op::Insert &&
                     undo_.back().back().pos + undo_.back().back().text.size() == pos &&
                     !text.contains(u'\r');
  RawInsert(pos, text, {{text.size(), colour}});
  if (merge) {
    Op& last = undo_.back().back();
    last.text += text;
    if (last.colours.back().colour == colour) last.colours.back().length += text.size();
    else last.colours.push_back({text.size(), colour});
    redo_.clear();
  } else {
    Record(Op{Op::Insert, pos, text.toString(), {{text.size(), colour}}, 0}, false);
  }
  typingEnd_ = text.contains(u'\r') ? -1 : pos + text.size();
}

void TextBuffer::Erase(qsizetype pos, qsizetype count) {
  if (count <= 0) return;
  typingEnd_ = -1;
  Op op{Op::Erase, pos, Text(pos, count), ColoursOf(pos, count), 0};
  RawErase(pos, count);
  Record(std::move(op), false);
}

void TextBuffer::SetColour(qsizetype pos, qsizetype count, Colour colour) {
  pos = std::clamp<qsizetype>(pos, 0, Size());
  count = std::clamp<qsizetype>(count, 0, Size() - pos);
  if (count == 0) return;
  const bool recording = (depth_ > 0 && stepOpened_) || !undo_.empty();
  if (!recording) {
    colours_.ForPieces(pos, count, [colour](Colour* p, qsizetype n) { std::fill_n(p, n, colour); });
    return;
  }
  // Record only what really changes, so a pass over text that already has
  // its colours costs no memory.
  qsizetype runStart = -1;
  auto flush = [&](qsizetype end) {
    if (runStart < 0) return;
    Record(Op{Op::Recolour, runStart, {}, ColoursOf(runStart, end - runStart), colour}, true);
    colours_.ForPieces(runStart, end - runStart, [colour](Colour* p, qsizetype n) { std::fill_n(p, n, colour); });
    runStart = -1;
  };
  qsizetype i = pos;
  colours_.ForPieces(pos, count, [&](Colour* p, qsizetype n) {
    for (qsizetype k = 0; k < n; ++k, ++i) {
      if (p[k] != colour) {
        if (runStart < 0) runStart = i;
      } else {
        flush(i);
      }
    }
  });
  flush(pos + count);
}

void TextBuffer::ApplyRuns(const ColourRuns& runs) {
  for (const ColourRun& r : runs) SetColour(r.start, r.length, r.colour);
}

void TextBuffer::BeginStep() {
  if (depth_++ == 0) stepOpened_ = false;
}

void TextBuffer::EndStep() {
  if (depth_ > 0 && --depth_ == 0) stepOpened_ = false;
}

qsizetype TextBuffer::Undo() {
  if (undo_.empty() || depth_ > 0) return -1;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  qsizetype caret = -1;
  for (auto it = step.rbegin(); it != step.rend(); ++it) {
    switch (it->kind) {
      case Op::Insert:
        RawErase(it->pos, it->text.size());
        caret = it->pos;
        break;
      case Op::Erase:
        RawInsert(it->pos, it->text, it->colours);
        caret = it->pos + it->text.size();
        break;
      case Op::Recolour: {
        qsizetype at = it->pos;
        for (const ColourSpan& c : it->colours) {
          for (qsizetype i = 0; i < c.length; ++i) colours_.Ref(at + i) = c.colour;
          at += c.length;
        }
        break;
      }
    }
  }
  redo_.push_back(std::move(step));
  typingEnd_ = -1;
  return caret;
}

qsizetype TextBuffer::Redo() {
  if (redo_.empty() || depth_ > 0) return -1;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  qsizetype caret = -1;
  for (const Op& op : step) {
    switch (op.kind) {
      case Op::Insert:
        RawInsert(op.pos, op.text, op.colours);
        caret = op.pos + op.text.size();
        break;
      case Op::Erase:
        RawErase(op.pos, op.text.size());
        caret = op.pos;
        break;
      case Op::Recolour: {
        qsizetype len = 0;
        for (const ColourSpan& c : op.colours) len += c.length;
        for (qsizetype i = 0; i < len; ++i) colours_.Ref(op.pos + i) = op.newColour;
        break;
      }
    }
  }
  undo_.push_back(std::move(step));
  typingEnd_ = -1;
  return caret;
}
