/*
 * Keeps the editor's text in gap storage with one colour per character, a line index, a few cached
 * searches and an undo history bounded in bytes. RawInsert and RawErase change text, colours,
 * lines and cached searches together, and while undo or redo runs they widen changed_. Insert,
 * InsertTyped, Erase and SetColour record Ops; ops made between BeginStep and the matching EndStep
 * join one Step. Undo replays a step's ops last to first and moves it to redo; Redo replays first
 * to last and moves it back.
 */
#include "controls/text_buffer.h"

#include <algorithm>
#include <limits>

namespace {

// Span lengths are stored as quint32, so longer runs are split into pieces of at most this.
constexpr qsizetype kMaxSpan = std::numeric_limits<quint32>::max();

// Counts capacity, not size: the memory the vector holds.
template <typename V>
qsizetype HeapBytes(const V& v) {
  return qsizetype(v.capacity() * sizeof(typename V::value_type));
}

}  // namespace

// An empty buffer is set up the same way a load sets one up.
TextBuffer::TextBuffer() { SetText(QString()); }

// A count of 0 or less gives an empty string; otherwise the characters are copied into a string
// left uninitialized.
QString TextBuffer::Text(qsizetype pos, qsizetype count) const {
  if (count <= 0) return {};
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

// Moves an offset between CR and LF back to the CR: in "a\r\nb", 2 becomes 1.
qsizetype TextBuffer::ClampBack(qsizetype pos) const {
  pos = std::clamp<qsizetype>(pos, 0, Size());
  if (pos > 0 && pos < Size() && text_.At(pos) == u'\n' && text_.At(pos - 1) == u'\r') --pos;
  return pos;
}

// Moves an offset between CR and LF on past the LF: in "a\r\nb", 2 becomes 3.
qsizetype TextBuffer::ClampForward(qsizetype pos) const {
  pos = std::clamp<qsizetype>(pos, 0, Size());
  if (pos > 0 && pos < Size() && text_.At(pos) == u'\n' && text_.At(pos - 1) == u'\r') ++pos;
  return pos;
}

// Copies the view, then takes the owning path.
void TextBuffer::SetText(QStringView text) { SetText(text.toString()); }

void TextBuffer::SetText(QString&& text) {
  // Each lone CR or lone LF grows by one character.
  const qsizetype n = text.size();
  const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
  qsizetype extra = 0;
  // Example: "a\nb\r" has a lone LF and a lone CR, so extra is 2 and the stored text has 6
  // characters.
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = in[i];
    if (c > u'\r') continue;
    if (c == u'\r') {
      if (i + 1 < n && in[i + 1] == u'\n') ++i;
      else ++extra;
    } else if (c == u'\n') {
      ++extra;
    }
  }
  // The text goes to the end of its storage, after a gap where the caret
  // will be (the start): its first key then moves nothing. Working from the
  // back, each character moves to its place and never over one not yet read.
  const qsizetype size = n + extra;
  // The gap goes in front so the text ends at the end of its storage.
  const qsizetype slack = decltype(text_)::SlackFor(size);
  text_.Storage().Adopt(std::move(text));
  text_.Storage().Resize(slack + size);
  char16_t* d = text_.Storage().Data();
  if (extra == 0) {
    // Source and destination overlap, so memmove rather than memcpy.
    if (n > 0) std::memmove(d + slack, d, std::size_t(n) * sizeof(char16_t));
  } else {
    // w starts at the end and drops at least as fast as i, so no write lands on a character not
    // yet read: "a\nb" with gap S puts b at S+3, CR LF at S+1 and S+2, and a at S.
    qsizetype w = slack + size;
    for (qsizetype i = n; i-- > 0;) {
      const char16_t c = d[i];
      if (c == u'\n' || c == u'\r') {
        // An LF after a CR is taken with it, so the pair is written once.
        if (c == u'\n' && i > 0 && d[i - 1] == u'\r') --i;
        d[--w] = u'\n';
        d[--w] = u'\r';
      } else {
        d[--w] = c;
      }
    }
  }
  // Colours, lines, cached searches and history start over with the new text, with no typing run
  // and no open step.
  text_.TakeStored(size);
  colours_.Reset(size);
  lines_.Reset(View());
  finders_ = {};
  ClearHistory();
  typingEnd_ = -1;
  stepOpened_ = false;
}

namespace {

// The first offset of `a` or `b` in `text`, or -1, reading it in stretches
// so that a near answer costs little and a far one runs at memory speed.
qsizetype FirstOfEither(QStringView text, char16_t a, char16_t b) {
  // Within a stretch, b is looked for only before where a was found, so the earlier of the two
  // wins: in "xxbxa", a is at 4, b at 2, and 2 is returned.
  constexpr qsizetype kStretch = 4096;
  for (qsizetype at = 0; at < text.size(); at += kStretch) {
    const QStringView part = text.sliced(at, std::min(kStretch, text.size() - at));
    qsizetype i = part.indexOf(QChar(a));
    if (b != a) {
      const qsizetype j = i < 0 ? part.indexOf(QChar(b)) : part.first(i).indexOf(QChar(b));
      if (j >= 0) i = j;
    }
    if (i >= 0) return at + i;
  }
  return -1;
}

}  // namespace

// A cached answer for the same pair serves any start from its own start up to its answer, since
// nothing in between matches: from 100 found 500 answers a query at 300 with 500.
qsizetype TextBuffer::FindEither(qsizetype from, char16_t a, char16_t b) {
  from = std::clamp<qsizetype>(from, 0, Size());
  Finder* same = nullptr;
  for (Finder& f : finders_) {
    if (f.from < 0 || f.a != a || f.b != b) continue;
    if (f.from <= from && (f.found < 0 || from <= f.found)) return f.found;
    same = &f;
  }
  // Read from `from`; when the answer kept starts further on, only up to it.
  const qsizetype until = same && same->from > from ? same->from : Size();
  qsizetype found = -1;
  qsizetype at = from;
  text_.ForPieces(from, until - from, [&](const char16_t* p, qsizetype n) {
    if (found >= 0) return;
    const qsizetype i = FirstOfEither(QStringView(p, n), a, b);
    if (i >= 0) found = at + i;
    at += n;
  });
  if (found < 0 && until < Size()) found = same->found;
  // The matching entry is overwritten with the new start; otherwise slots are reused in turn.
  Finder& f = same ? *same : finders_[nextFinder_++ % finders_.size()];
  f = {a, b, from, found};
  return found;
}

// Text inserted at or before an entry's start shifts it whole. Text inside the searched span may
// hold a nearer match, so only the new text is searched: from 10, found 50, ";" inserted at 20
// gives found 20. Text after the answer changes nothing.
void TextBuffer::FindersInserted(qsizetype pos, QStringView text) {
  const qsizetype n = text.size();
  for (Finder& f : finders_) {
    if (f.from < 0) continue;
    if (pos <= f.from) {
      f.from += n;
      if (f.found >= 0) f.found += n;
    } else if (f.found < 0 || pos <= f.found) {
      const qsizetype k = FirstOfEither(text, f.a, f.b);
      if (k >= 0) f.found = pos + k;
      else if (f.found >= 0) f.found += n;
    }
  }
}

// An erase before the start shifts the entry; one reaching over the start drops it; one inside the
// span shifts the answer, or drops the entry if it took the answer away.
void TextBuffer::FindersErased(qsizetype pos, qsizetype count) {
  for (Finder& f : finders_) {
    if (f.from < 0) continue;
    if (pos + count <= f.from) {
      f.from -= count;
      if (f.found >= 0) f.found -= count;
    } else if (pos < f.from) {
      f.from = -1;  // the start went: ask afresh
    } else if (f.found >= 0 && pos <= f.found) {
      if (pos + count > f.found) f.from = -1;  // the answer went
      else f.found -= count;
    }
  }
}

// Tracks the span touched during undo or redo, in current offsets: span 10..20 with 5 inserted at
// 15 becomes 10..25.
void TextBuffer::Inserted(qsizetype pos, qsizetype count) {
  if (!changing_) return;
  if (changed_.from < 0) {
    changed_ = {pos, pos + count};
    return;
  }
  changed_.from = std::min(changed_.from, pos);
  if (changed_.to >= pos) changed_.to += count;
  changed_.to = std::max(changed_.to, pos + count);
}

// Span 10..20 with 3 erased at 12 becomes 10..17; with 5 erased at 18 it becomes 10..18.
void TextBuffer::Erased(qsizetype pos, qsizetype count) {
  if (!changing_) return;
  if (changed_.from < 0) {
    changed_ = {pos, pos};
    return;
  }
  changed_.from = std::min(changed_.from, pos);
  if (changed_.to >= pos + count) changed_.to -= count;
  else if (changed_.to > pos) changed_.to = pos;
  changed_.to = std::max(changed_.to, pos);
}

// A recolour only widens the span; no offsets move.
void TextBuffer::Touched(qsizetype from, qsizetype to) {
  if (!changing_) return;
  if (changed_.from < 0) {
    changed_ = {from, to};
    return;
  }
  changed_.from = std::min(changed_.from, from);
  changed_.to = std::max(changed_.to, to);
}

void TextBuffer::RawInsert(qsizetype pos, QStringView text, const std::vector<ColourSpan>& colours) {
  text_.Insert(pos, std::span<const char16_t>(reinterpret_cast<const char16_t*>(text.data()),
                                              std::size_t(text.size())));
  // One colour fills the whole new stretch in one go.
  if (colours.size() == 1) {
    colours_.Insert(pos, text.size(), colours.front().colour);
  } else {
    // Room for all at once, then each run its colour.
    colours_.Insert(pos, text.size(), kNoColour);
    qsizetype at = pos;
    for (const ColourSpan& c : colours) {
      colours_.Fill(at, c.length, c.colour);
      at += c.length;
    }
  }
  lines_.Inserted(pos, text);
  FindersInserted(pos, text);
  Inserted(pos, text.size());
}

void TextBuffer::RawErase(qsizetype pos, qsizetype count) {
  lines_.Erased(pos, count);
  FindersErased(pos, count);
  text_.Erase(pos, count);
  colours_.Erase(pos, count);
  Erased(pos, count);
}

// Runs longer than kMaxSpan give several spans each.
std::vector<TextBuffer::ColourSpan> TextBuffer::ColoursOf(qsizetype pos, qsizetype count) const {
  // Counted first, so that the list is made once at its size.
  std::size_t runs = 0;
  colours_.ForRuns(pos, count, [&](qsizetype, qsizetype length, Colour) {
    runs += std::size_t((length + kMaxSpan - 1) / kMaxSpan);
  });
  std::vector<ColourSpan> spans;
  spans.reserve(runs);
  colours_.ForRuns(pos, count, [&](qsizetype, qsizetype length, Colour c) {
    for (; length > kMaxSpan; length -= kMaxSpan) spans.push_back({quint32(kMaxSpan), c});
    spans.push_back({quint32(length), c});
  });
  return spans;
}

// Saves the characters and colours before they go, so PutBack can restore both.
void TextBuffer::TakeOut(Op& op) {
  op.text = Text(op.pos, op.length);
  op.colours = ColoursOf(op.pos, op.length);
  RawErase(op.pos, op.length);
}

// Once back in the buffer the saved copy is let go; the op keeps only its place and length.
void TextBuffer::PutBack(Op& op) {
  RawInsert(op.pos, op.text, op.colours);
  op.text = QString();
  std::vector<ColourSpan>().swap(op.colours);
}

void TextBuffer::SwapColours(Op& op, bool backwards) {
  // Each piece gives back the colours its stretch holds now and takes its
  // own. Undone last to first and redone first to last, overlapping pieces
  // come out right; the colours given back keep each piece's order.
  std::vector<Piece> swapped;
  swapped.reserve(op.pieces.size());
  auto swap = [&](const Piece& p) {
    colours_.ForRuns(p.pos, p.length, [&](qsizetype start, qsizetype length, Colour c) {
      swapped.push_back({start, quint32(length), c});
    });
    colours_.Fill(p.pos, p.length, p.colour);
    Touched(p.pos, p.pos + p.length);
  };
  if (backwards) {
    std::for_each(op.pieces.rbegin(), op.pieces.rend(), swap);
    // Put back in forward order, so a redo pass runs the same order as the pieces it undoes.
    std::reverse(swapped.begin(), swapped.end());
  } else {
    std::for_each(op.pieces.begin(), op.pieces.end(), swap);
  }
  swapped.shrink_to_fit();
  op.pieces = std::move(swapped);
}

// Adjusts undoBytes_ by the change since the step's last count, so recounting a step twice does
// not count it twice.
void TextBuffer::Recount(Step& step) {
  qsizetype bytes = qsizetype(sizeof(Step)) + HeapBytes(step.ops);
  for (const Op& op : step.ops) {
    bytes += op.text.capacity() * qsizetype(sizeof(char16_t)) + HeapBytes(op.colours) + HeapBytes(op.pieces);
  }
  undoBytes_ += bytes - step.bytes;
  step.bytes = bytes;
}

void TextBuffer::Trim() {
  // The newest step stays: the last thing done can always be undone.
  while (undoBytes_ > budget_ && undo_.size() > 1) {
    undoBytes_ -= undo_.front().bytes;
    undo_.pop_front();
  }
  // Redo is trimmed from its oldest end too, but never down to no history at all.
  while (undoBytes_ > budget_ && !redo_.empty() && (redo_.size() > 1 || !undo_.empty())) {
    undoBytes_ -= redo_.front().bytes;
    redo_.pop_front();
  }
}

void TextBuffer::ClearHistory() {
  undo_.clear();
  redo_.clear();
  undoBytes_ = 0;
}

// The redo steps' bytes leave the total with them.
void TextBuffer::ClearRedo() {
  for (const Step& s : redo_) undoBytes_ -= s.bytes;
  redo_.clear();
}

// A negative budget counts as 0, which leaves only the newest step.
void TextBuffer::SetUndoBudget(qsizetype bytes) {
  budget_ = std::max<qsizetype>(0, bytes);
  Trim();
}

// Any new edit ends redo. Inside a step the first op opens a new Step and later ops join it;
// outside, each op is its own step.
void TextBuffer::Record(Op op) {
  ClearRedo();
  if (depth_ > 0 && stepOpened_) {
    undo_.back().ops.push_back(std::move(op));
  } else {
    undo_.emplace_back();
    undo_.back().ops.push_back(std::move(op));
    if (depth_ > 0) stepOpened_ = true;
  }
  Recount(undo_.back());
  Trim();
}

void TextBuffer::Insert(qsizetype pos, QStringView text, Colour colour) {
  if (text.isEmpty()) return;
  // An insertion ends the typing run, so the next typed character starts a new op.
  typingEnd_ = -1;
  RawInsert(pos, text, {{quint32(std::min(text.size(), kMaxSpan)), colour}});
  Record(Op{Op::Insert, pos, text.size(), {}, {}, {}});
}

// Merges into the last Insert op when outside any step and straight after earlier typing with no
// CR: typing "ab" at 10 then "c" at 12 makes one op of length 3. An Insert op stores no text, so
// the merge needs no recount.
void TextBuffer::InsertTyped(qsizetype pos, QStringView text, Colour colour) {
  if (text.isEmpty()) return;
  const bool merge = depth_ == 0 && typingEnd_ == pos && !undo_.empty() && !undo_.back().ops.empty() &&
                     undo_.back().ops.back().kind == Op::Insert &&
                     undo_.back().ops.back().pos + undo_.back().ops.back().length == pos &&
                     !text.contains(u'\r');
  RawInsert(pos, text, {{quint32(std::min(text.size(), kMaxSpan)), colour}});
  if (merge) {
    undo_.back().ops.back().length += text.size();
    ClearRedo();
  } else {
    Record(Op{Op::Insert, pos, text.size(), {}, {}, {}});
  }
  // A CR ends the run, so each line typed undoes on its own.
  typingEnd_ = text.contains(u'\r') ? -1 : pos + text.size();
}

// Returns the removed text, read before the op is recorded.
QString TextBuffer::Erase(qsizetype pos, qsizetype count) {
  if (count <= 0) return {};
  typingEnd_ = -1;
  Op op{Op::Erase, pos, count, {}, {}, {}};
  TakeOut(op);
  QString removed = op.text;
  Record(std::move(op));
  return removed;
}

bool TextBuffer::Bridges(const Piece& piece, qsizetype start) const {
  // A piece may stretch over characters that have its colour now: undoing
  // gives them the colour they have, redoing the colour they had. So a pass
  // over pasted text of one colour keeps one piece, not one a run.
  constexpr qsizetype kBridge = 256;
  // Example: a piece at 0..10 with old colour red, the next change at 15, characters 10..15 red
  // now: the piece grows to cover 15 onward.
  const qsizetype end = piece.pos + piece.length;
  if (start < end || start - end > kBridge) return false;
  bool same = true;
  colours_.ForRuns(end, start - end, [&](qsizetype, qsizetype, Colour c) { same = same && c == piece.colour; });
  return same;
}

// pos is clamped to the text and count to what follows it: 5 characters and a call at 3 for 10
// recolour 3 and 4.
void TextBuffer::SetColour(qsizetype pos, qsizetype count, Colour colour) {
  pos = std::clamp<qsizetype>(pos, 0, Size());
  count = std::clamp<qsizetype>(count, 0, Size() - pos);
  if (count == 0) return;
  // Outside any step and with nothing of the user's to join, a colour
  // change is not undoable on its own: it is made, not recorded.
  if (undo_.empty()) {
    colours_.Fill(pos, count, colour);
    return;
  }
  // Record only what really changes, so a pass over text that already has
  // its colours costs no memory.
  Op* op = nullptr;
  // Each changed run records its old colour; a Recolour op is reused only when it is the last op
  // of the newest step.
  colours_.ForRuns(pos, count, [&](qsizetype start, qsizetype length, Colour old) {
    if (old == colour) return;
    if (!op) {
      ClearRedo();
      std::vector<Op>& ops = undo_.back().ops;
      if (ops.empty() || ops.back().kind != Op::Recolour) ops.push_back(Op{Op::Recolour, 0, 0, {}, {}, {}});
      op = &ops.back();
    }
    for (; length > 0;) {
      const qsizetype n = std::min(length, kMaxSpan);
      Piece* last = op->pieces.empty() ? nullptr : &op->pieces.back();
      // A piece grows only for the same old colour, within kMaxSpan, over a gap that Bridges
      // allows.
      if (last && last->colour == old && start + n - last->pos <= kMaxSpan && Bridges(*last, start)) {
        last->length = quint32(start + n - last->pos);
      } else {
        op->pieces.push_back({start, quint32(n), old});
      }
      start += n;
      length -= n;
    }
  });
  // When every character already had the colour, nothing is recorded or filled.
  if (!op) return;
  colours_.Fill(pos, count, colour);
  Recount(undo_.back());
  Trim();
}

void TextBuffer::ApplyRuns(const ColourRuns& runs) {
  for (const ColourRun& r : runs) SetColour(r.start, r.length, r.colour);
}

void TextBuffer::BeginStep() {
  // The outermost BeginStep clears stepOpened_, so its first op starts a new Step.
  if (depth_++ == 0) stepOpened_ = false;
}

void TextBuffer::EndStep() {
  // Unbalanced EndStep calls leave depth_ at 0.
  if (depth_ > 0 && --depth_ == 0) stepOpened_ = false;
}

// Refused while a step is open. The step's bytes leave the total and are counted again on the redo
// side; ops run last to first, so the caret ends at the earliest op handled, and changed_ becomes
// 0..0 when nothing was touched.
qsizetype TextBuffer::Undo() {
  if (undo_.empty() || depth_ > 0) return -1;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  undoBytes_ -= step.bytes;
  step.bytes = 0;
  changing_ = true;
  changed_ = {-1, -1};
  qsizetype caret = -1;
  for (auto it = step.ops.rbegin(); it != step.ops.rend(); ++it) {
    switch (it->kind) {
      case Op::Insert:
        TakeOut(*it);
        caret = it->pos;
        break;
      case Op::Erase:
        PutBack(*it);
        caret = it->pos + it->length;
        break;
      case Op::Recolour:
        SwapColours(*it, true);
        break;
    }
  }
  changing_ = false;
  if (changed_.from < 0) changed_ = {0, 0};
  redo_.push_back(std::move(step));
  Recount(redo_.back());
  Trim();
  typingEnd_ = -1;
  return caret;
}

// Mirrors Undo, running the ops first to last and moving the step back onto the undo list.
qsizetype TextBuffer::Redo() {
  if (redo_.empty() || depth_ > 0) return -1;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  undoBytes_ -= step.bytes;
  step.bytes = 0;
  changing_ = true;
  changed_ = {-1, -1};
  qsizetype caret = -1;
  for (Op& op : step.ops) {
    switch (op.kind) {
      case Op::Insert:
        PutBack(op);
        caret = op.pos + op.length;
        break;
      case Op::Erase:
        TakeOut(op);
        caret = op.pos;
        break;
      case Op::Recolour:
        SwapColours(op, false);
        break;
    }
  }
  changing_ = false;
  if (changed_.from < 0) changed_ = {0, 0};
  undo_.push_back(std::move(step));
  Recount(undo_.back());
  Trim();
  typingEnd_ = -1;
  return caret;
}
