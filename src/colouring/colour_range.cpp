#include "colouring/colour_range.h"

#include <algorithm>

// The scans count 1-based positions as the text control's users see them;
// every search below works on 0-based offsets (offset = position - 1) and
// returns -1 when there is nothing to find.
//
// Cost: every pass only moves forwards. The tag scan reads each character a
// bounded number of times, also inside a tag, where the searches for the next
// "=", blank and double quote each remember their last answer (see
// ForwardFinder). Nothing is copied: tags and parts of tags are index ranges.

namespace {

// Runs go out in batches of this many when the caller takes them as they come.
constexpr std::size_t kBatch = 16384;

// Where the runs go. Runs arrive sorted and disjoint; an empty run is dropped
// and a run that carries on the last one in the same colour lengthens it.
// With a taker, every run that can no longer grow is handed over once a batch
// is full, so the runs of a big text never sit in memory all at once.
class RunOutput {
 public:
  RunOutput(ColourRuns& runs, const RunTaker* take) : runs_(runs), take_(take) {}

  void Append(qsizetype start, qsizetype length, Colour colour) {
    if (length <= 0) return;
    if (!runs_.empty()) {
      ColourRun& last = runs_.back();
      if (last.colour == colour && last.start + last.length == start) {
        last.length += length;
        return;
      }
    }
    if (take_ && runs_.size() >= kBatch) {
      (*take_)(runs_);
      runs_.clear();
    }
    runs_.push_back({start, length, colour});
  }

 private:
  ColourRuns& runs_;
  const RunTaker* take_;
};

// First offset at or after `from` where `first` is followed by `second`.
qsizetype FindPair(QStringView text, char16_t first, char16_t second, qsizetype from) {
  while (from < text.size()) {
    const qsizetype at = text.indexOf(QChar(first), from);
    if (at < 0 || at + 1 >= text.size()) return -1;
    if (text[at + 1] == QChar(second)) return at;
    from = at + 1;
  }
  return -1;
}

// The server-script pass: each "<%" up to the ">" of the next "%>", from
// 1-based `start` (at least 1), going on while the last ">" lies before `end`.
// The blocks are found one at a time, as the tag scan reaches them.
class ScriptBlocks {
 public:
  ScriptBlocks(QStringView text, qsizetype start, qsizetype end, bool skip, Colour colour)
      : text_(text), end_(end), b_(start), colour_(colour), done_(skip) {
    Advance();
  }
  bool Any() const { return any_; }
  const ColourRun& Current() const { return current_; }
  void Advance() {
    any_ = false;
    if (done_) return;
    done_ = true;
    const qsizetype open = FindPair(text_, u'<', u'%', b_ - 1);
    if (open < 0) return;
    const qsizetype close = FindPair(text_, u'%', u'>', open);
    if (close < 0) return;  // an unterminated block ends the pass
    b_ = close + 2;
    current_ = {open, b_ - open, colour_};
    any_ = true;
    done_ = b_ >= end_;
  }

 private:
  QStringView text_;
  qsizetype end_;
  qsizetype b_;
  Colour colour_;
  bool done_;
  bool any_ = false;
  ColourRun current_;
};

// Takes the tag scan's runs in order and lays the script blocks over them on
// the way (one merge, no second list): a character inside a block takes the
// block's colour, any other the colour the tag scan gives it.
class RunSink {
 public:
  RunSink(RunOutput& out, ScriptBlocks& over) : out_(out), over_(over) {}

  void Add(qsizetype start, qsizetype length, Colour colour) {
    const qsizetype end = start + length;
    start = std::max(start, covered_);
    while (start < end) {
      if (over_.Any() && over_.Current().start <= start) {
        EmitOver();
        start = std::max(start, covered_);
        continue;
      }
      const qsizetype stop = over_.Any() ? std::min(end, over_.Current().start) : end;
      out_.Append(start, stop - start, colour);
      start = stop;
    }
  }

  void Finish() {
    while (over_.Any()) EmitOver();
  }

 private:
  void EmitOver() {
    const ColourRun run = over_.Current();
    over_.Advance();
    out_.Append(run.start, run.length, run.colour);
    covered_ = run.start + run.length;
  }

  RunOutput& out_;
  ScriptBlocks& over_;
  qsizetype covered_ = 0; // the end of the last block out
};

// Searches one character forwards in a fixed stretch of text and keeps its
// last answer: when the next search starts at or after the previous start but
// not past the previous find, the answer is the same and nothing is read
// again. Searches from non-decreasing starts therefore read each character at
// most once in all, however many times they are asked.
class ForwardFinder {
 public:
  ForwardFinder(QStringView text, char16_t ch) : text_(text), ch_(ch) {}

  qsizetype From(qsizetype from) {
    if (asked_ && from >= lastFrom_ && (found_ < 0 || from <= found_)) return found_;
    asked_ = true;
    lastFrom_ = from;
    found_ = from < text_.size() ? text_.indexOf(QChar(ch_), from) : -1;
    return found_;
  }

 private:
  QStringView text_;
  char16_t ch_;
  bool asked_ = false;
  qsizetype lastFrom_ = 0;
  qsizetype found_ = -1;
};

struct Span {
  qsizetype begin;  // offsets within the tag, end exclusive
  qsizetype end;
};

// The value runs of one tag, in tag offsets. Each new run starts at or after
// the start of the one before, so overlapping runs fold into one.
class ValueSpans {
 public:
  void Clear() { spans_.clear(); }
  void Add(qsizetype begin, qsizetype end) {
    if (end <= begin) return;
    if (!spans_.empty() && begin <= spans_.back().end) {
      spans_.back().end = std::max(spans_.back().end, end);
      return;
    }
    spans_.push_back({begin, end});
  }
  const std::vector<Span>& Spans() const { return spans_; }

 private:
  std::vector<Span> spans_;
};

// Hands out a tag's runs from its value runs (in tag offsets), which come
// each starting at or after the start of the one before: only the last can
// still grow, so each run goes out as soon as the next one starts past it.
class TagRuns {
 public:
  TagRuns(qsizetype base, qsizetype size, const SyntaxPalette& palette, RunSink& out)
      : base_(base), size_(size), palette_(palette), out_(out) {}

  void Value(qsizetype begin, qsizetype end) {
    if (end <= begin) return;
    if (open_ && begin <= pending_.end) {
      pending_.end = std::max(pending_.end, end);
      return;
    }
    Flush();
    pending_ = {begin, end};
    open_ = true;
  }
  void Finish() {
    Flush();
    out_.Add(base_ + at_, size_ - at_, palette_.TagColor);
  }

 private:
  void Flush() {
    if (!open_) return;
    out_.Add(base_ + at_, pending_.begin - at_, palette_.TagColor);
    out_.Add(base_ + pending_.begin, pending_.end - pending_.begin, palette_.ValueColor);
    at_ = pending_.end;
    open_ = false;
  }

  qsizetype base_;
  qsizetype size_;
  const SyntaxPalette& palette_;
  RunSink& out_;
  Span pending_{0, 0};
  bool open_ = false;
  qsizetype at_ = 0;
};

// Walks one tag from its "<" to its ">" inclusive: the tag is red and what
// follows each "=" purple, walking from "=" to "=" with a working part that
// is always a tail of the tag (held as the offset `p` of its first
// character). Calls restart() where the whole tag turns red again, over any
// value coloured so far, and value(begin, end) for each value run.
template <typename Restart, typename Value>
void WalkTag(QStringView tag, Restart&& restart, Value&& value) {
  const qsizetype size = tag.size();
  ForwardFinder nextEquals(tag, u'=');
  ForwardFinder nextBlank(tag, u' ');
  ForwardFinder nextQuote(tag, u'"');

  qsizetype p = 0;
  bool first = true;
  for (;;) {
    const qsizetype eq = nextEquals.From(p);
    if (eq < 0 && first) break;  // no "=" at all: the whole tag red, nothing more
    if (eq >= 0 && tag[p] == u'<') {
      // The whole tag red again, over any value coloured so far.
      restart();
      p = eq + 1;
    }

    // The value: up to and including the first blank (none without a blank).
    // A double quote in it stretches it to the first double quote after the
    // part's first character.
    qsizetype valueLength = 0;
    if (const qsizetype blank = nextBlank.From(p); blank >= 0) {
      valueLength = blank - p + 1;
      if (const qsizetype quote = nextQuote.From(p); quote >= 0 && quote < p + valueLength) {
        if (const qsizetype closing = nextQuote.From(p + 1); closing >= 0)
          valueLength = closing - p + 1;
      }
    }
    const qsizetype valueOffset = p;
    value(valueOffset, valueOffset + valueLength);
    p += valueLength;

    const qsizetype nextEq = nextEquals.From(p);
    if (nextEq < 0) {
      // The last value: from the value's start for as many characters as the
      // rest of the tag has, less its ">". The part always ends with the ">",
      // so this is never negative; it is empty when only the ">" is left.
      value(valueOffset, valueOffset + (size - p) - 1);
      break;
    }
    p = nextEq + 1;
    first = false;
  }
}

// A tag longer than this keeps no list of its values: it is walked twice.
constexpr qsizetype kBigTag = 4096;

// Colours one tag: `tag` runs from its "<" to its ">" inclusive and starts at
// text offset `base`.
void ColorTag(QStringView tag, qsizetype base, const SyntaxPalette& palette, ValueSpans& values,
              RunSink& out) {
  TagRuns runs(base, tag.size(), palette, out);
  if (tag.size() <= kBigTag) {
    values.Clear();
    WalkTag(tag, [&] { values.Clear(); }, [&](qsizetype b, qsizetype e) { values.Add(b, e); });
    for (const Span& span : values.Spans()) runs.Value(span.begin, span.end);
  } else {
    // A giant tag: the first walk counts the restarts, the second hands out
    // the values after the last one as they come, so memory stays flat.
    int restarts = 0;
    WalkTag(tag, [&] { ++restarts; }, [](qsizetype, qsizetype) {});
    int seen = 0;
    WalkTag(tag, [&] { ++seen; }, [&](qsizetype b, qsizetype e) {
      if (seen == restarts) runs.Value(b, e);
    });
  }
  runs.Finish();
}

// The tag scan from 1-based `start` (at least 1), going on while the last
// construct's ">" lies before position `end`.
void ScanTags(QStringView text, qsizetype start, qsizetype end, const SyntaxPalette& palette,
              RunSink& runs) {
  ValueSpans values;
  qsizetype e = start;
  do {
    const qsizetype lt = e - 1 < text.size() ? text.indexOf(u'<', e - 1) : -1;
    if (lt < 0) break;
    const qsizetype gt = text.indexOf(u'>', lt);
    if (gt < 0) break;  // the "<" and all after it stay as they are
    e = gt + 1;
    const QStringView tag = text.sliced(lt, gt - lt + 1);
    if (tag.startsWith(u"<!-")) {
      const qsizetype close = FindPair(text, u'-', u'>', lt);
      if (close < 0) break;  // an unterminated comment ends the scan
      e = close + 2;
      runs.Add(lt, e - lt, palette.CommentColor);
    } else {
      ColorTag(tag, lt, palette, values, runs);
    }
  } while (e < end);
}

}  // namespace

void ColorRangeInto(QStringView text, qsizetype start, qsizetype end, bool skipScript,
                    const SyntaxPalette& palette, ColourRuns& runs, const RunTaker& take) {
  runs.clear();
  if (end == -1) end = text.size();
  if (start == 0) start = 1;
  // There is no position before the first: a search cannot start there, and
  // the call colours nothing.
  if (start < 0) return;

  // The server-script pass does not depend on the tag scan, so its blocks are
  // laid over the tag colours as the scan hands them out.
  ScriptBlocks blocks(text, start, end, skipScript, palette.ScriptColor);
  RunOutput out(runs, take ? &take : nullptr);
  RunSink sink(out, blocks);
  ScanTags(text, start, end, palette, sink);
  sink.Finish();
}

void ColorRangeInto(QStringView text, qsizetype start, qsizetype end, bool skipScript,
                    const SyntaxPalette& palette, ColourRuns& runs) {
  ColorRangeInto(text, start, end, skipScript, palette, runs, RunTaker());
}

RangeColouring ColorRange(QStringView text, qsizetype start, qsizetype end, bool skipScript,
                          const SyntaxPalette& palette) {
  RangeColouring result;
  ColorRangeInto(text, start, end, skipScript, palette, result.runs);
  return result;
}

RangeColouring ColorDocumentRuns(QStringView text, const SyntaxPalette& palette) {
  return ColorRange(text, 1, -1, false, palette);
}

RangeColouring InsertColoredRuns(QStringView text, qsizetype caretBefore, qsizetype insertedLength,
                                 bool skipScript, const SyntaxPalette& palette) {
  return ColorRange(text, caretBefore, caretBefore + insertedLength, skipScript, palette);
}
