/*
 * Checks the builders for the section table and the picture tag, plus every prompt and hint text
 * they use. Each builder is run with typical, empty and unusual answers. Answers go into the
 * markup exactly as given, with no trimming, quoting or escaping. A cancelled answer leaves only
 * the attribute name and its equals sign.
 */
#include "markup/section_builder.h"

#include <QUrl>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct SectionCase {
  const char* what;
  // Five answers in prompt order: width, height, background, border size and border colour. A
  // default-constructed set stands for every prompt cancelled.
  SectionAnswers answers;
  QString expected;
};

TEST(BuildSection, OneCellTableWithPlaceholder) {
  // Each output ends with a blank after </table>. The single cell holds a comment between two
  // blanks as the place for the section's contents. In the third case the typed "red>" is kept
  // whole, so its ">" comes right before the tag's own ">".
  const std::vector<SectionCase> cases = {
      {"typical answers",
       {"100%", "200", "#FFFFCC", "1", "black"},
       "<table width=100% height=200 bgcolor=#FFFFCC border=1 bordercolor=black><td> <!-- section contents here "
       "--> </td></table> "},
      {"all cancelled", {},
       "<table width= height= bgcolor= border= bordercolor=><td> <!-- section contents here --> </td></table> "},
      {"answers kept as typed",
       {" 50 ", "\"10\"", "light blue", "", "red>"},
       "<table width= 50  height=\"10\" bgcolor=light blue border= bordercolor=red>><td> <!-- section contents "
       "here --> </td></table> "},
  };
  // The case name labels each failure, so it is clear which set of answers broke.
  for (const auto& c : cases) EXPECT_EQ(BuildSection(c.answers), c.expected) << c.what;
}

TEST(BuildPictureTag, ValuesInDoubleQuotes) {
  struct Case {
    const char* what;
    QString source, width, height, expected;
  };
  // Each value lands between double quotes with nothing escaped. In the last case the quote and
  // ampersand inside the source are written as they are, and so are the blanks around " 1 ".
  const std::vector<Case> cases = {
      {"typical", "images/a.gif", "100", "50", "<img src=\"images/a.gif\" width=\"100\" height=\"50\">"},
      {"empty", "", "", "", "<img src=\"\" width=\"\" height=\"\">"},
      {"hints untouched", kPictureSourceHint, kPictureWidthHint, kPictureHeightHint,
       "<img src=\"picture source here ( i.e. http://www.example.com/images/mypic.bmp )\" width=\"Width Of "
       "Picture\" height=\"Height Of Picture\">"},
      {"nothing escaped", "a\"b&c", " 1 ", "<2>", "<img src=\"a\"b&c\" width=\" 1 \" height=\"<2>\">"},
  };
  // Source, width and height are passed separately and come out in that attribute order.
  for (const auto& c : cases) EXPECT_EQ(BuildPictureTag(c.source, c.width, c.height), c.expected) << c.what;
}

TEST(SectionTexts, ExactTexts) {
  const std::vector<std::pair<QString, QString>> cases = {
      {kSectionIntroMessage, " This uses a table to make a section "},
      {kSectionWidthPrompt, "Please Select A Width.."},
      {kSectionHeightPrompt, "Please Select A Height"},
      {kSectionBackgroundPrompt, "Please Select A Background Color For The Section.."},
      {kSectionBorderSizePrompt, "Please Select A Border Size.."},
      {kSectionBorderColourPrompt, "Please Select A Boreder Color..."},
      {kSectionCompilingMessage, " Compileing.... "},
      {kPictureWindowCaption, "Insert Picture"},
      {kPictureWidthHint, "Width Of Picture"},
      {kPictureHeightHint, "Height Of Picture"},
      {kPictureButtonText, "Insert Picture To Project"},
  };
  // The left of each pair is the library constant and the right is the text it must hold,
  // character for character, leading and trailing blanks included.
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(SectionTexts, PictureSourceHintHoldsAPictureAddress) {
  const QString hint = kPictureSourceHint;
  const QString head = QStringLiteral("picture source here ( i.e. ");
  const QString tail = QStringLiteral(" )");
  // This is an ASSERT because the slicing below assumes both affixes are present; otherwise the
  // length given to mid would be wrong.
  ASSERT_TRUE(hint.startsWith(head));
  ASSERT_TRUE(hint.endsWith(tail));
  // Takes the text between the affixes: it starts at the head's length and its length is the whole
  // minus both affixes. StrictMode makes a malformed address fail isValid instead of being
  // repaired.
  const QUrl url(hint.mid(head.size(), hint.size() - head.size() - tail.size()), QUrl::StrictMode);
  EXPECT_TRUE(url.isValid());
  // Only the scheme, a non-empty host and the final path segment are pinned, so the host can
  // change without breaking the test.
  EXPECT_EQ(url.scheme(), QStringLiteral("http"));
  EXPECT_FALSE(url.host().isEmpty());
  EXPECT_TRUE(url.path().endsWith(QStringLiteral("/mypic.bmp")));
}

}  // namespace
