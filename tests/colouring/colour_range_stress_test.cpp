// The engine against a plain, slow model of the colouring on random texts, and
// on large hostile inputs whose result is known by construction. The large
// inputs have no time limit; they would only hang if a search went back over
// text it had already read.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "colouring/colour_range.h"
#include "colouring/run_paint.h"

namespace {

// A deliberately naive model: 1-based positions, string copies for every part
// of a tag, and a canvas that each selection paints over, in the order the
// colouring does it.
class Model {
 public:
  // The canvas holds one letter per character, all '-' until a selection paints it.
  Model(const QString& text, const SyntaxPalette& palette)
      : text_(text), palette_(palette), canvas_(static_cast<size_t>(text.size()), '-') {}

  // Run takes a 1-based start and end, as the engine does. An end of -1 means the text's length, a
  // start of 0 means 1, and a negative start returns the blank canvas. The tag pass checks end
  // only after painting, so the first construct is painted even when it lies beyond end. The
  // script pass then paints blocks over the tag letters, which is why a block hides a tag's red.
  std::string Run(qsizetype start, qsizetype end, bool skipScript) {
    if (end == -1) end = text_.size();
    if (start == 0) start = 1;
    if (start < 0) return canvas_;
    qsizetype e = start;
    for (;;) {
      const qsizetype pos = InStr(e, text_, "<");
      // With no '<' left, or no '>' after it, the tag pass ends.
      if (pos == 0) break;
      e = InStr(pos, text_, ">");
      if (e == 0) break;
      // The tag runs from its '<' to the next '>' inclusive. mid takes a 0-based index, hence pos
      // - 1.
      const QString tag = text_.mid(pos - 1, e - pos + 1);
      // A tag opening with "<!-" is a comment. It ends at the next "->" searched from its '<', not
      // at its own '>'. So "<!-->" closes itself, and a missing "->" ends the whole tag pass,
      // leaving earlier tags painted and the rest blank.
      if (tag.left(3) == "<!-") {
        const qsizetype c = InStr(pos, text_, "->");
        if (c == 0) break;
        // c is the '-' of "->", so e becomes the position of its '>', and the next '<' is searched
        // from there.
        e = c + 1;
        Select(pos - 1, e - pos + 1, 'G');
      } else {
        ColorTag(tag, pos, e);
      }
      // end is compared with the 1-based position of the construct's last '>'. So end 3 on
      // "<b>x<i>" stops after "<b>", while end 4 also paints "<i>".
      if (!(e < end)) break;
    }
    if (!skipScript) {
      qsizetype b = start;
      for (;;) {
        // Blocks are found apart from the tags: from "<%" to the next "%>", which may share its
        // '%'. So "<%>" is a three-character block.
        const qsizetype pos = InStr(b, text_, "<%");
        if (pos == 0) break;
        b = InStr(pos, text_, "%>");
        if (b == 0) break;
        // This moves b from the '%' of "%>" to its '>', so the block includes it and the end test
        // uses that position.
        b += 1;
        Select(pos - 1, b - pos + 1, 'M');
        if (!(b < end)) break;
      }
    }
    return canvas_;
  }

 private:
  // Returns the 1-based position of find at or after the 1-based start, or 0 when there is none or
  // start lies past the text.
  static qsizetype InStr(qsizetype start, const QString& s, const QString& find) {
    if (start > s.size()) return 0;
    const qsizetype at = s.indexOf(find, start - 1);
    return at < 0 ? 0 : at + 1;
  }

  // Later selections overwrite earlier ones. The engine must instead give disjoint runs, which
  // Paint checks.
  void Select(qsizetype offset, qsizetype length, char letter) {
    for (qsizetype i = offset; i < offset + length; ++i) canvas_[static_cast<size_t>(i)] = letter;
  }

  // Walks the tag from '=' to '='. Each value is the text up to and including the next blank, or
  // up to the second quote when that text holds a '"'. For "<font color=red size=3>", the value
  // "red " paints offsets 12 to 15, and the closing step after "size=" paints the "3" at offset
  // 21.
  void ColorTag(const QString& tagText, qsizetype tagStart, qsizetype tagEnd) {
    QString part = tagText;
    bool first = true;
    for (;;) {
      const qsizetype eq = InStr(1, part, "=");
      // A tag with no '=' at all is red and nothing else.
      if (eq == 0 && first) {
        Select(tagStart - 1, tagEnd - tagStart + 1, 'R');
        return;
      }
      // On the first pass, part still starts with the tag's '<'. Later, a part starting with '<'
      // is text straight after an '=', as in "d=<e", and it turns every value painted so far red
      // again.
      if (eq != 0 && part.startsWith('<')) {
        Select(tagStart - 1, tagEnd - tagStart + 1, 'R');
        part = part.mid(eq);
      }
      const qsizetype blank = InStr(1, part, " ");
      // left(blank) keeps the blank itself, so an unquoted value is purple up to and including the
      // blank after it. With no blank, the value is empty and only the closing step paints.
      QString value = blank == 0 ? QString() : part.left(blank);
      if (value.contains('"')) {
        // The search starts at the second character so the opening quote is not found again.
        const qsizetype quote = InStr(2, part, "\"");
        if (quote != 0) value = part.left(quote);
      }
      // part is always a suffix of the tag, which ends at 0-based index tagEnd - 1, so this is the
      // 0-based offset where part begins.
      const qsizetype valueOffset = tagEnd - part.size();
      Select(valueOffset, value.size(), 'P');
      part = part.mid(value.size());
      const qsizetype next = InStr(1, part, "=");
      if (next == 0) {
        // The last step paints from the start of the current value, not from where part now
        // begins, for the length of what remains less its '>'. In "<td width=5 nowrap>", the value
        // "5 " starts at 10 and "nowrap>" leaves 6, so offsets 10 to 15 are purple.
        Select(valueOffset, part.size() - 1, 'P');
        return;
      }
      part = part.mid(next);
      first = false;
    }
  }

  QString text_;
  SyntaxPalette palette_;
  std::string canvas_;
};

TEST(ColorRangeModel, RandomTextsMatchTheModel) {
  // Alphabets weighted towards the characters the scans look for.
  const std::vector<QString> alphabets{
      QStringLiteral("<>= \"a"),
      QStringLiteral("<>=\" !-%ab\r\n"),
      QStringLiteral("<<>>==\"\"   -%!x"),
      QStringLiteral("<%>-!= "),
  };
  const SyntaxPalette palette;
  // A fixed seed makes a failing round the same on every run.
  std::mt19937 random(20240611);
  for (int round = 0; round < 4000; ++round) {
    const QString& alphabet = alphabets[static_cast<size_t>(round) % alphabets.size()];
    const int length = std::uniform_int_distribution<int>(0, 60)(random);
    QString text;
    for (int i = 0; i < length; ++i)
      text += alphabet[std::uniform_int_distribution<qsizetype>(0, alphabet.size() - 1)(random)];
    // start ranges from -1 to two past the end, covering the negative, zero and beyond-the-text
    // cases. end is -1 on every third round; otherwise it may be -2, before start, or past the
    // text.
    const qsizetype start = std::uniform_int_distribution<qsizetype>(-1, length + 2)(random);
    const qsizetype end = round % 3 == 0 ? -1 : std::uniform_int_distribution<qsizetype>(-2, length + 2)(random);
    const bool skipScript = round % 5 == 0;

    const RangeColouring got = ColorRange(text, start, end, skipScript, palette);
    const std::string expected = Model(text, palette).Run(start, end, skipScript);
    // The runs are checked for order and overlap first, because Paint marks an overlap with '!'
    // rather than saying which rule broke.
    ASSERT_EQ(RunsProblem(got.runs), "") << text.toStdString();
    ASSERT_EQ(Paint(text.size(), got.runs), expected)
        << "text \"" << text.toStdString() << "\" start " << start << " end " << end
        << " skipScript " << skipScript;
  }
}

std::string Join(std::initializer_list<std::string> pieces) {
  std::string out;
  for (const std::string& piece : pieces) out.append(piece);
  return out;
}

struct LargeCase {
  const char* name;
  QString text;
  std::string paint;
};

// Each case pairs a large input with a paint written out from the model's rules. The model itself
// is not run on these inputs.
std::vector<LargeCase> LargeCases() {
  std::vector<LargeCase> cases;
  {
    // 1 MB tag, 100,000 "=" and no blank: every "=" is a step of the walk.
    const QString text = "<" + Repeat(QStringLiteral("b=cccccccc"), 100000) + ">";
    // The walk from the last '=' paints its eight c's. Every earlier value is empty for want of a
    // blank, so the rest stays red.
    cases.push_back({"one tag, 100,000 = and no blank", text,
                     Join({std::string(static_cast<size_t>(text.size()) - 9, 'R'), "PPPPPPPPR"})});
  }
  {
    // Quoted values back to back and one blank at the very end: every value
    // looks for that far blank.
    const QString text = "<" + Repeat(QStringLiteral("b=\"c\""), 200000) + " >";
    // Each value's blank search reaches the one blank at the end before the quote cuts the value
    // back to "\"c\"", so that far search happens 200,000 times.
    cases.push_back({"quoted values and one far blank", text,
                     Join({"R", Repeat(std::string("RRPPP"), 200000), "RR"})});
  }
  {
    const QString text = "<" + Repeat(QStringLiteral("=\""), 500000) + ">";
    cases.push_back({"= and quotes, no blank", text,
                     Join({std::string(static_cast<size_t>(text.size()) - 2, 'R'), "PR"})});
  }
  {
    // The blank right after '=' is the first value, at offset 3. The closing step then paints from
    // 3 for the 999,999 blanks that remain, leaving the last blank and the '>' red.
    const QString text = "<a=" + Repeat(QStringLiteral(" "), 1000000) + ">";
    cases.push_back({"a million blanks after one =", text,
                     Join({"RRR", std::string(999999, 'P'), "RR"})});
  }
  {
    const QString text = Repeat(QStringLiteral("<"), 1000000);
    cases.push_back({"a million < and no >", text, std::string(1000000, '-')});
  }
  {
    const QString text = Repeat(QStringLiteral("<"), 1000000) + ">";
    cases.push_back({"a million < then one >", text, std::string(1000001, 'R')});
  }
  {
    // The whole text is one tag with no '='. No "%>" occurs, since each '%' is followed by '<' or
    // 'x', so the script pass paints nothing.
    const QString text = Repeat(QStringLiteral("<%"), 500000) + "x>";
    cases.push_back({"unterminated script blocks", text, std::string(1000002, 'R')});
  }
  {
    // After "<b>", the first "<!--x>" has no "->" anywhere after it. The scan ends there, and the
    // remaining 1,200,000 characters get no run.
    const QString text = "<b>" + Repeat(QStringLiteral("<!--x>"), 200000);
    cases.push_back({"unterminated comment", text, Join({"RRR", std::string(1200000, '-')})});
  }
  {
    const QString text = Repeat(QStringLiteral("<!-- a -->"), 100000);
    cases.push_back({"100,000 comments", text, std::string(1000000, 'G')});
  }
  {
    // 5 MB on one line.
    const QString unit = QStringLiteral("<a href=\"x y\" b=c>text ");
    // Units of 23 characters fill 5 MiB, rounded down, and each paints as the 23 letters below.
    const qsizetype count = 5 * 1024 * 1024 / unit.size();
    cases.push_back({"5 MB on one line", Repeat(unit, count),
                     Repeat(std::string("RRRRRRRRPPPPPRRRPR-----"), static_cast<size_t>(count))});
  }
  {
    QString unit = QStringLiteral("<a=x>y<%z%>");
    // Offsets 1 and 5 become NUL, and the expected paint treats NUL like any other letter.
    unit[1] = QChar(0);
    unit[5] = QChar(0);
    cases.push_back({"NUL bytes", Repeat(unit, 100000),
                     Repeat(std::string("RRRPR-MMMMM"), 100000)});
  }
  return cases;
}

TEST(ColorRangeLarge, HostileInputsGiveTheKnownResult) {
  const SyntaxPalette palette;
  for (const LargeCase& c : LargeCases()) {
    SCOPED_TRACE(c.name);
    // This guards the table itself, since a paint of the wrong length would make the comparison
    // below meaningless.
    ASSERT_EQ(c.paint.size(), static_cast<size_t>(c.text.size())) << "bad expectation";
    const RangeColouring got = ColorDocumentRuns(c.text, palette);
    ASSERT_EQ(RunsProblem(got.runs), "");
    // Compare without printing megabytes on a failure.
    const std::string paint = Paint(c.text.size(), got.runs);
    // The lengths are equal by the assertion above, so the three-iterator mismatch stays in range.
    // gtest streams the message only on failure, when mismatch.first points at a real character.
    const auto mismatch = std::mismatch(paint.begin(), paint.end(), c.paint.begin());
    EXPECT_TRUE(mismatch.first == paint.end())
        << "first difference at offset " << (mismatch.first - paint.begin()) << ": got '"
        << *mismatch.first << "', want '" << *mismatch.second << "'";
  }
}

}  // namespace

namespace {

// Where two paints first differ, without printing whole pages.
std::string FirstDifference(const std::string& got, const std::string& want) {
  if (got == want) return {};
  // The four-iterator form handles strings of different lengths. When got is a prefix of want, the
  // offset is got's length.
  const auto m = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
  return "first difference at offset " + std::to_string(m.first - got.begin()) + " of " +
         std::to_string(want.size());
}

}  // namespace

TEST(ColorRangeModel, GiantTagsMatchTheModel) {
  // A tag of more than a few thousand characters keeps no list of its values
  // (it is walked twice); an "=" followed by "<" inside it still turns every
  // value before it red again.
  const QString pieces[] = {"a=b ", "c=\"d e\" ", "=<", "f= ", "g=h", " ", "\"", "=<x y=z "};
  const SyntaxPalette palette;
  std::mt19937 random(77);
  for (int round = 0; round < 16; ++round) {
    QString text = QStringLiteral("x <p ");
    const qsizetype size = 3000 + round * 600;  // both sides of the limit
    while (text.size() < size) text += pieces[random() % (round % 4 == 0 ? 2 : 8)];
    // The tail closes the giant tag, then adds a small tag and an "=<" inside a script block after
    // it.
    text += QStringLiteral("> y <b=c d=e> <%=<%>");
    const bool skipScript = round % 2 == 0;
    const RangeColouring got = ColorRange(text, 1, -1, skipScript, palette);
    ASSERT_EQ(RunsProblem(got.runs), "");
    EXPECT_EQ(FirstDifference(Paint(text.size(), got.runs), Model(text, palette).Run(1, -1, skipScript)), "")
        << "round " << round;
  }
}

// The batches, followed by what is left in rest, must equal the single-call result. Each batch
// must be non-empty and lie wholly after the previous one.
TEST(ColorRangeBatches, RunsHandedOverInBatchesAreTheWholeList) {
  const QString text = Repeat(QStringLiteral("<a href=x>y</a> <% s %> <!-- c --> "), 20000);
  const SyntaxPalette palette;
  // The ranges are the whole text, a middle range, and start 0 with a short end.
  const std::pair<qsizetype, qsizetype> ranges[] = {{1, -1}, {50001, 400000}, {0, 10}};
  for (const auto& [start, end] : ranges) {
    SCOPED_TRACE(start);
    ColourRuns whole;
    ColorRangeInto(text, start, end, false, palette, whole);
    ColourRuns handed, rest;
    int batches = 0;
    // A failed ASSERT inside the lambda returns only from the lambda; gtest still records the
    // failure.
    ColorRangeInto(text, start, end, false, palette, rest, [&](ColourRuns& batch) {
      ++batches;
      ASSERT_FALSE(batch.empty());
      if (!handed.empty()) {
        // The previous batch's last character must come strictly before this batch's first run.
        ASSERT_LT(handed.back().start + handed.back().length - 1, batch.front().start);
      }
      handed.insert(handed.end(), batch.begin(), batch.end());
      batch.clear();
    });
    handed.insert(handed.end(), rest.begin(), rest.end());
    EXPECT_EQ(handed, whole);
    // More than one batch is required only when the whole list has over 20,000 runs.
    if (whole.size() > 20000) {
      EXPECT_GT(batches, 1);
    }
  }
}
