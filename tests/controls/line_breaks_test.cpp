// Line breaks as the text control keeps them: every kind becomes one CR LF.
#include <gtest/gtest.h>

#include <QString>

#include "controls/line_breaks.h"

namespace {
std::string Hex(const QString& s) {
  std::string out;
  for (QChar c : s) out += QString::number(c.unicode(), 16).rightJustified(4, u'0').toStdString() + " ";
  return out;
}
}  // namespace

TEST(NormalizeLineBreaks, EveryKindBecomesOneCrLf) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"", ""},
      {"abc", "abc"},
      {"a\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\r\nb", "a\r\nb"},
      {"\n", "\r\n"},
      {"\r", "\r\n"},
      {"\n\r", "\r\n\r\n"},          // LF then CR: two breaks
      {"\r\r\n", "\r\n\r\n"},        // lone CR, then CR LF
      {"\r\n\n\r\r\n", "\r\n\r\n\r\n\r\n"},
      {"a\n\nb\r\rc\r\n\r\nd", "a\r\n\r\nb\r\n\r\nc\r\n\r\nd"},
      {"end\r", "end\r\n"},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(NormalizeLineBreaks(in), out) << Hex(in);
    EXPECT_EQ(NormalizeLineBreaks(out), out) << "normalised text changes again: " << Hex(out);
  }
}

TEST(NormalizeLineBreaks, LongTextOfLoneBreaks) {
  const QString in = QString(200000, u'\n') + QString(200000, u'\r');
  const QString out = NormalizeLineBreaks(in);
  ASSERT_EQ(out.size(), 800000);
  EXPECT_EQ(out.count(QStringLiteral("\r\n")), 400000);
}

// ---------------------------------------------------------------- files
