// The whole-document and range colouring: worked examples, the odd corners of
// the tag walk, the end of the scan, the server-script pass laid over the tag
// colours, and unterminated constructs.
#include <gtest/gtest.h>

#include <string>

#include "colouring/colour_range.h"
#include "colouring/run_paint.h"

using namespace std::string_literals;

namespace {

// Each row holds a text, a 1-based start and end as ColorRange takes them, whether the script pass
// is skipped, and the expected paint in Paint's letters.
struct RangeCase {
  const char* name;
  std::u16string text;
  qsizetype start;
  qsizetype end;
  bool skipScript;
  std::string paint;
};

// Each row's runs are checked for order and overlap before the letters are compared, so a broken
// run list is reported as such.
void RunTable(const std::vector<RangeCase>& cases) {
  const SyntaxPalette palette;
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // fromStdU16String keeps embedded NULs. The NUL row relies on this, and its literal uses the s
    // suffix so the string is not cut at the first NUL.
    const QString text = QString::fromStdU16String(c.text);
    // A paint whose length differs from the text is a mistake in the table, not in the engine.
    ASSERT_EQ(c.paint.size(), static_cast<size_t>(text.size())) << "bad expectation";
    const RangeColouring got = ColorRange(text, c.start, c.end, c.skipScript, palette);
    EXPECT_EQ(RunsProblem(got.runs), "");
    EXPECT_EQ(Paint(text.size(), got.runs), c.paint);
  }
}

// In the font example, the value "red " includes its blank (offsets 12 to 15), "size=" is red
// again, and the "3" at 21 is purple. "Hi" gets no run.
TEST(ColorRange, WholeDocumentTags) {
  RunTable({
      {"font example", u"<font color=red size=3>Hi</font>", 1, -1, false,
       "RRRRRRRRRRRRPPPPRRRRRPR--RRRRRRR"},
      {"td nowrap: the last run starts again at the value", u"<td width=5 nowrap>", 1, -1, false,
       "RRRRRRRRRRPPPPPPRRR"},
      {"quoted value with a blank", u"<a href=\"my page.htm\">", 1, -1, false,
       "RRRRRRRRPPPPPPPPPPPPPR"},
      {"two unquoted values", u"<a href=x.htm target=_blank>", 1, -1, false,
       "RRRRRRRRPPPPPPRRRRRRRPPPPPPR"},
      {"two quoted values", u"<a href=\"a b\" title=\"c d\">", 1, -1, false,
       "RRRRRRRRPPPPPRRRRRRRPPPPPR"},
      {"quoted value without a blank", u"<a href=\"x\">", 1, -1, false, "RRRRRRRRPPPR"},
      {"tag without =", u"<b>x</b>", 1, -1, false, "RRR-RRRR"},
      {"doctype is an ordinary tag", u"<!DOCTYPE html>", 1, -1, false, "RRRRRRRRRRRRRRR"},
      {"empty tag", u"<>", 1, -1, false, "RR"},
      {"<!> is a tag", u"<!>", 1, -1, false, "RRR"},
      {"a blank right after = is the whole value", u"<a b= c>", 1, -1, false, "RRRRRPRR"},
      {"a quote inside a value ends it at that quote", u"<a b=x\"y z\">", 1, -1, false,
       "RRRRRPPPPRRR"},
      {"an unclosed quote leaves the value at the blank", u"<a b=\"x y>", 1, -1, false,
       "RRRRRPPPRR"},
      {"an = inside quotes starts the next value", u"<a title=\"x=y\">", 1, -1, false,
       "RRRRRRRRRRRRPPR"},
      {"a second = straight after a value's = skips it", u"<a b=x=y>", 1, -1, false, "RRRRRRRPR"},
      {"a part starting with < recolours the whole tag", u"<a b=c d=<e=f>", 1, -1, false,
       "RRRRRRRRRRRRPR"},
      {"tabs do not end a value", u"<a b=x\ty c=d>", 1, -1, false, "RRRRRPPPPRRPR"},
      {"line breaks do not end a value", u"<a b=x\r\ny c>", 1, -1, false, "RRRRRPPPPPRR"},
      {"CR LF counts two", u"<b>\r\n<i x=1>\r\n", 1, -1, false, "RRR--RRRRRPR--"},
      {"NUL is an ordinary character", u"<a\0b=\0c>"s, 1, -1, false, "RRRRRPPR"},
      {"stray < runs to the next >", u"a < b and <i>x</i>", 1, -1, false, "--RRRRRRRRRRR-RRRR"},
      {"no > after the last <", u"<b>x<i", 1, -1, false, "RRR---"},
      {"a lone >", u"x>y", 1, -1, false, "---"},
      {"empty text", u"", 1, -1, false, ""},
      {"no <", u"plain text = \"x\"", 1, -1, false, "----------------"},
  });
}

// A comment runs from "<!-" to the next "->", ignoring any '>' in between. With no "->", the tag
// scan stops there, but the script pass still runs.
TEST(ColorRange, Comments) {
  RunTable({
      {"comment with tags inside", u"<!-- <b>note</b> -->", 1, -1, false, std::string(20, 'G')},
      {"comment then tag", u"<!--x--><b>", 1, -1, false, "GGGGGGGGRRR"},
      {"shortest comment", u"<!->", 1, -1, false, "GGGG"},
      {"<!--> closes itself", u"<!-->x<b>", 1, -1, false, "GGGGG-RRR"},
      {"a > inside a comment does not end it", u"<!-- a > b -->c", 1, -1, false,
       "GGGGGGGGGGGGGG-"},
      {"no -> ends the scan uncoloured", u"<!-- note > <b>x</b>", 1, -1, false,
       std::string(20, '-')},
      {"tags before an unterminated comment keep their colour", u"<b><!-- x >", 1, -1, false,
       "RRR--------"},
      {"the script pass still runs after an unterminated comment", u"<!-- note > <%x%>", 1, -1,
       false, "------------MMMMM"},
  });
}

// Without skipScript, each block from "<%" to "%>" is painted maroon over whatever the tag pass
// gave. With skipScript, the block is just a tag ending at its first '>'. In "<b x=1 <%y%> z>",
// the tag pass colours up to the "%>" and the block then takes offsets 7 to 11.
TEST(ColorRange, ServerScriptBlocks) {
  RunTable({
      {"block after ColorDocument", u"<% Response.Write(\"x\") %>", 1, -1, false,
       std::string(25, 'M')},
      {"block keeps the tag colour with skipScript", u"<% Response.Write(\"x\") %>", 1, -1, true,
       std::string(25, 'R')},
      {"a > inside a block: maroon over all", u"<% if a > b then %>", 1, -1, false,
       std::string(19, 'M')},
      {"a > inside a block with skipScript", u"<% if a > b then %>", 1, -1, true,
       "RRRRRRRRR----------"},
      {"<%= with skipScript is a tag with a value", u"<%= x %>", 1, -1, true, "RRRPPPRR"},
      {"<%= after ColorDocument", u"<%= x %>", 1, -1, false, "MMMMMMMM"},
      {"a block over part of a tag", u"<b x=1 <%y%> z>", 1, -1, false, "RRRRRPPMMMMM---"},
      {"a block over several tags", u"<%a<b>c%>", 1, -1, false, "MMMMMMMMM"},
      {"block then tag", u"<%x%><b>", 1, -1, false, "MMMMMRRR"},
      {"<%> is a whole block", u"<%>x", 1, -1, false, "MMM-"},
      {"unterminated block: tags only", u"<%a>b<i>", 1, -1, false, "RRRR-RRR"},
      {"text around blocks", u"a<%b%>c<%d%>e", 1, -1, false, "-MMMMM-MMMMM-"},
  });
}

// end is compared after each construct with the 1-based position of its last '>'. So the construct
// that reaches end is the last one painted, and the first construct found is painted even beyond
// end.
TEST(ColorRange, StartAndEnd) {
  RunTable({
      {"end in the middle: the tag reaching it is the last", u"<b>x<i>y<u>", 1, 5, false,
       "RRR-RRR----"},
      {"end at a >: that tag is the last", u"<b>x<i>y<u>", 1, 3, false, "RRR--------"},
      {"end one past a >: the next tag too", u"<b>x<i>y<u>", 1, 4, false, "RRR-RRR----"},
      {"the first construct even beyond end", u"xxxx<b>x<i>", 1, 1, false, "----RRR----"},
      {"end before start", u"<b>x<i>y<u>", 5, 2, false, "----RRR----"},
      {"start 0 stands for 1", u"<b>x<i>", 0, -1, false, "RRR-RRR"},
      {"start on a tag's second character skips it", u"<b>x<i>", 2, -1, false, "----RRR"},
      {"start beyond the last <", u"<b>x</b> plain", 10, -1, false, "--------------"},
      {"start beyond the text", u"<b>", 9, -1, false, "---"},
      {"a negative start colours nothing", u"<b>x<i>", -3, -1, false, "-------"},
      {"end below -1", u"<b>x<i>", 1, -2, false, "RRR----"},
      {"script pass stops at end too", u"<%a%><%b%>", 1, 2, false, "MMMMM-----"},
      {"a block whose > is at end is the last", u"<%a%>x<%b%>", 1, 5, false, "MMMMM------"},
      {"a block whose > is before end goes on", u"<%a%>x<%b%>", 1, 6, false, "MMMMM-MMMMM"},
      {"script pass from start", u"<%a%><%b%>", 2, -1, false, "-----MMMMM"},
      {"end reached inside a comment", u"<!-- x --><b>", 1, 3, false, "GGGGGGGGGG---"},
  });
}

TEST(ColorRange, ColorDocumentRunsIsTheWholeRange) {
  const SyntaxPalette palette;
  const QString text = QStringLiteral("<p class=x>a<%b%><!-- c --><i>");
  // ColorDocumentRuns gives the same runs as the whole range with the script pass.
  EXPECT_EQ(ColorDocumentRuns(text, palette).runs, ColorRange(text, 1, -1, false, palette).runs);
  EXPECT_EQ(Paint(text.size(), ColorDocumentRuns(text, palette).runs),
            "RRRRRRRRRPR-MMMMMGGGGGGGGGGRRR");
}

TEST(ColorRange, RunsCarryThePaletteColours) {
  SyntaxPalette palette;
  palette.TagColor = 1;
  palette.ValueColor = 2;
  palette.CommentColor = 3;
  palette.ScriptColor = 4;
  const QString text = QStringLiteral("<a b=c><!--x--><%y%>");
  // Runs are 0-based start, length and the palette value itself. "<a b=c>" splits into red 0 to 4,
  // purple 5 and red 6, then the comment and the block follow.
  const ColourRuns expected{{0, 5, 1}, {5, 1, 2}, {6, 1, 1}, {7, 8, 3}, {15, 5, 4}};
  EXPECT_EQ(ColorRange(text, 1, -1, false, palette).runs, expected);
}

// caretBefore is the caret before the insertion, inserted is the number of characters added, and
// textAfter already holds them.
struct InsertCase {
  const char* name;
  QString textAfter;
  qsizetype caretBefore;
  qsizetype inserted;
  bool skipScript;
  std::string paint;
};

TEST(InsertColoredRuns, ScanStartsJustBeforeTheInsertion) {
  const SyntaxPalette palette;
  // In the third row the caret was at 2, yet the '<' at offset 1 just before it is still found, so
  // "<b>" is coloured. The last row stops after "<b>", the tag reaching the inserted end.
  const std::vector<InsertCase> cases{
      {"<P> at offset 0", QStringLiteral("<P>rest<b>"), 0, 3, false, "RRR-------"},
      {"a tag after existing ones", QStringLiteral("<b>x<i>"), 4, 3, false, "----RRR"},
      {"the character before the caret is scanned", QStringLiteral("a<b>"), 2, 2, false, "-RRR"},
      {"skipScript keeps the tag colours", QStringLiteral("<% x %>"), 0, 7, true, "RRRRRRR"},
      {"script blocks maroon without skipScript", QStringLiteral("<% x %>"), 0, 7, false, "MMMMMMM"},
      {"stops with the tag that reaches the inserted end", QStringLiteral("<b><i><u>"), 0, 3, false,
       "RRR------"},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RangeColouring got =
        InsertColoredRuns(c.textAfter, c.caretBefore, c.inserted, c.skipScript, palette);
    EXPECT_EQ(Paint(c.textAfter.size(), got.runs), c.paint);
  }
}

}  // namespace
