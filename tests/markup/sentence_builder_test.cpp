/*
 * Checks that the sentence builder puts its font tag and the bold, underline and italic wrappers
 * together in one fixed order, whatever the answers. It also checks that every prompt keeps its
 * exact text. Answers go into the markup untouched, including blanks, quotes and angle brackets,
 * and empty answers leave bare attribute names.
 */
#include "markup/sentence_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SentenceCase {
  const char* what;
  // Going by the cases below, the fields are text, size, face and colour, followed by the bold,
  // italic and underline flags.
  SentenceAnswers answers;
  QString expected;
};

// Openers come as b, u, i, but after </font> each style in the order u, b, i adds " </x>" when on
// and a lone blank when off, and a final blank follows. For bold only this gives " " + " </b>" + "
// " + " ", which is "</font>  </b>  ". With no styles the output is four blanks.
TEST(BuildSentence, ConcatenatesInTheFixedOrder) {
  const std::vector<SentenceCase> cases = {
      {"all styles",
       {"Hello", "3", "Arial", "red", true, true, true},
       "<b><u><i><font color=red size=3 face=Arial >Hello</font> </u> </b> </i> "},
      {"no styles", {"Hello", "3", "Arial", "red", false, false, false}, "<font color=red size=3 face=Arial >Hello</font>    "},
      {"everything empty", {}, "<font color= size= face= ></font>    "},
      {"bold only", {"Hello", "3", "Arial", "red", true, false, false},
       "<b><font color=red size=3 face=Arial >Hello</font>  </b>  "},
      {"italic only", {"Hello", "3", "Arial", "red", false, true, false},
       "<i><font color=red size=3 face=Arial >Hello</font>   </i> "},
      {"underline only", {"Hello", "3", "Arial", "red", false, false, true},
       "<u><font color=red size=3 face=Arial >Hello</font> </u>   "},
      {"face with blanks, answers kept as typed",
       {" two  words ", "+1", "Times New Roman", "#00FF00", false, false, false},
       "<font color=#00FF00 size=+1 face=Times New Roman > two  words </font>    "},
      {"quotes and markup pass through",
       {"a \"b\" <c>", "'4'", "\"Arial\"", "red blue", true, false, true},
       "<b><u><font color=red blue size='4' face=\"Arial\" >a \"b\" <c></font> </u> </b>  "},
  };
  // Each failure is labelled with its case name.
  for (const auto& c : cases) EXPECT_EQ(BuildSentence(c.answers), c.expected) << c.what;
}

TEST(SentencePrompts, ExactTexts) {
  const std::vector<std::pair<QString, QString>> cases = {
      {kSentencePrompt, " What Would You Like The Sentence To Say?"},
      {kSizePrompt, "What Would You Like The Size To BE?"},
      {kPickFontMessage, " plese pick a font face "},
      {kIgnoringOptionsMessage, " ignoring all options but font name... "},
      {kBoldQuestion, "Bold?"},
      {kItalicQuestion, "italic?"},
      {kUnderlineQuestion, "underlined?"},
      {kColourPrompt, " What color would you like it?"},
      {kCompilingMessage, " compileing... "},
  };
  // Every prompt must match exactly, including leading and trailing blanks.
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

}  // namespace
