#pragma once
// The sentence generator: the questions it asks, in the order it asks them,
// and the markup it builds from the answers. The "Quick Tags" menu item, the
// document toolbar's "Sum" button and the designer's sentence maker all use it.
#include <QLatin1StringView>
#include <QString>

// Input box: the sentence.
inline constexpr QLatin1StringView kSentencePrompt{" What Would You Like The Sentence To Say?"};
// Input box: the size.
inline constexpr QLatin1StringView kSizePrompt{"What Would You Like The Size To BE?"};
// Message box (OK) shown before the font dialog.
inline constexpr QLatin1StringView kPickFontMessage{" plese pick a font face "};
// Message box (OK) shown after the font dialog; the font command shows it too.
inline constexpr QLatin1StringView kIgnoringOptionsMessage{" ignoring all options but font name... "};
// Yes/No questions with the question icon, in this order.
inline constexpr QLatin1StringView kBoldQuestion{"Bold?"};
inline constexpr QLatin1StringView kItalicQuestion{"italic?"};
inline constexpr QLatin1StringView kUnderlineQuestion{"underlined?"};
// Input box: the colour.
inline constexpr QLatin1StringView kColourPrompt{" What color would you like it?"};
// Message box (OK) shown last, before the text goes in.
inline constexpr QLatin1StringView kCompilingMessage{" compileing... "};

struct SentenceAnswers {
  QString sentence;
  QString size;
  QString face;    // the font dialog's font name
  QString colour;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// The sentence in a font tag inside the chosen style tags. Answers go in as
// typed: nothing is trimmed, quoted or checked. The style tags open in the
// order bold, underline, italic and close in the order underline, bold,
// italic, each closer followed by a blank (a blank stays when its tag was not
// chosen):
//   <b><u><i><font color=red size=3 face=Arial >Hello</font> </u> </b> </i>
// followed by one blank.
QString BuildSentence(const SentenceAnswers& answers);
