#include "controls/text_buffer.h"

#include <algorithm>

QString TextBuffer::text(qsizetype pos, qsizetype count) const {
  QString out(count, Qt::Uninitialized);
  text_.copyOut(pos, count, reinterpret_cast<char16_t*>(out.data()));
  return out;
}

QStringView TextBuffer::view() {
  auto s = text_.all();
  return QStringView(s.data(), qsizetype(s.size()));
}

QStringView TextBuffer::tail(qsizetype from) {
  auto s = text_.tail(from);
  return QStringView(s.data(), qsizetype(s.size()));
}

qsizetype TextBuffer::clampBack(qsizetype pos) const {
  pos = std::clamp<qsizetype>(pos, 0, size());
  if (pos > 0 && pos < size() && text_.at(pos) == u'\n' && text_.at(pos - 1) == u'\r') --pos;
  return pos;
}

qsizetype TextBuffer::clampForward(qsizetype pos) const {
  pos = std::clamp<qsizetype>(pos, 0, size());
  if (pos > 0 && pos < size() && text_.at(pos) == u'\n' && text_.at(pos - 1) == u'\r') ++pos;
  return pos;
}

void TextBuffer::setText(QStringView text) {
  text_.assign(std::span<const char16_t>(reinterpret_cast<const char16_t*>(text.data()),
                                         std::size_t(text.size())));
  colours_.assignFill(text.size(), kNoColour);
  lines_.reset(text);
  undo_.clear();
  redo_.clear();
  typingEnd_ = -1;
  stepOpened_ = false;
}

void TextBuffer::rawInsert(qsizetype pos, QStringView text, const std::vector<ColourSpan>& colours) {
  text_.insert(pos, std::span<const char16_t>(reinterpret_cast<const char16_t*>(text.data()),
                                              std::size_t(text.size())));
  qsizetype at = pos;
  for (const ColourSpan& c : colours) {
    colours_.insertFill(at, c.length, c.colour);
    at += c.length;
  }
  lines_.inserted(pos, text);
}

void TextBuffer::rawErase(qsizetype pos, qsizetype count) {
  const QString removed = text(pos, count);
  text_.erase(pos, count);
  colours_.erase(pos, count);
  lines_.erased(pos, removed);
}

std::vector<TextBuffer::ColourSpan> TextBuffer::coloursOf(qsizetype pos, qsizetype count) const {
  std::vector<ColourSpan> spans;
  for (qsizetype i = pos; i < pos + count; ++i) {
    const Colour c = colours_.at(i);
    if (!spans.empty() && spans.back().colour == c) ++spans.back().length;
    else spans.push_back({1, c});
  }
  return spans;
}

void TextBuffer::record(Op op, bool isColour) {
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

void TextBuffer::insert(qsizetype pos, QStringView text, Colour colour) {
  if (text.isEmpty()) return;
  typingEnd_ = -1;
  rawInsert(pos, text, {{text.size(), colour}});
  record(Op{Op::Insert, pos, text.toString(), {{text.size(), colour}}, 0}, false);
}

void TextBuffer::insertTyped(qsizetype pos, QStringView text, Colour colour) {
  if (text.isEmpty()) return;
  const bool merge = depth_ == 0 && typingEnd_ == pos && !undo_.empty() && !undo_.back().empty() &&
                     undo_.back().back().kind == Op::Insert &&
                     undo_.back().back().pos + undo_.back().back().text.size() == pos &&
                     !text.contains(u'\r');
  rawInsert(pos, text, {{text.size(), colour}});
  if (merge) {
    Op& last = undo_.back().back();
    last.text += text;
    if (last.colours.back().colour == colour) last.colours.back().length += text.size();
    else last.colours.push_back({text.size(), colour});
    redo_.clear();
  } else {
    record(Op{Op::Insert, pos, text.toString(), {{text.size(), colour}}, 0}, false);
  }
  typingEnd_ = text.contains(u'\r') ? -1 : pos + text.size();
}

void TextBuffer::erase(qsizetype pos, qsizetype count) {
  if (count <= 0) return;
  typingEnd_ = -1;
  Op op{Op::Erase, pos, text(pos, count), coloursOf(pos, count), 0};
  rawErase(pos, count);
  record(std::move(op), false);
}

void TextBuffer::setColour(qsizetype pos, qsizetype count, Colour colour) {
  pos = std::clamp<qsizetype>(pos, 0, size());
  count = std::clamp<qsizetype>(count, 0, size() - pos);
  if (count == 0) return;
  const bool recording = (depth_ > 0 && stepOpened_) || !undo_.empty();
  if (!recording) {
    colours_.forPieces(pos, count, [colour](Colour* p, qsizetype n) { std::fill_n(p, n, colour); });
    return;
  }
  // Record only what really changes, so a pass over text that already has
  // its colours costs no memory.
  qsizetype runStart = -1;
  auto flush = [&](qsizetype end) {
    if (runStart < 0) return;
    record(Op{Op::Recolour, runStart, {}, coloursOf(runStart, end - runStart), colour}, true);
    colours_.forPieces(runStart, end - runStart, [colour](Colour* p, qsizetype n) { std::fill_n(p, n, colour); });
    runStart = -1;
  };
  qsizetype i = pos;
  colours_.forPieces(pos, count, [&](Colour* p, qsizetype n) {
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

void TextBuffer::applyRuns(const ColourRuns& runs) {
  for (const ColourRun& r : runs) setColour(r.start, r.length, r.colour);
}

void TextBuffer::beginStep() {
  if (depth_++ == 0) stepOpened_ = false;
}

void TextBuffer::endStep() {
  if (depth_ > 0 && --depth_ == 0) stepOpened_ = false;
}

qsizetype TextBuffer::undo() {
  if (undo_.empty() || depth_ > 0) return -1;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  qsizetype caret = -1;
  for (auto it = step.rbegin(); it != step.rend(); ++it) {
    switch (it->kind) {
      case Op::Insert:
        rawErase(it->pos, it->text.size());
        caret = it->pos;
        break;
      case Op::Erase:
        rawInsert(it->pos, it->text, it->colours);
        caret = it->pos + it->text.size();
        break;
      case Op::Recolour: {
        qsizetype at = it->pos;
        for (const ColourSpan& c : it->colours) {
          for (qsizetype i = 0; i < c.length; ++i) colours_.ref(at + i) = c.colour;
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

qsizetype TextBuffer::redo() {
  if (redo_.empty() || depth_ > 0) return -1;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  qsizetype caret = -1;
  for (const Op& op : step) {
    switch (op.kind) {
      case Op::Insert:
        rawInsert(op.pos, op.text, op.colours);
        caret = op.pos + op.text.size();
        break;
      case Op::Erase:
        rawErase(op.pos, op.text.size());
        caret = op.pos;
        break;
      case Op::Recolour: {
        qsizetype len = 0;
        for (const ColourSpan& c : op.colours) len += c.length;
        for (qsizetype i = 0; i < len; ++i) colours_.ref(op.pos + i) = op.newColour;
        break;
      }
    }
  }
  undo_.push_back(std::move(step));
  typingEnd_ = -1;
  return caret;
}
