/*
 * Builds the sentence generator's markup by joining the answers into a font tag wrapped in the
 * chosen style tags.
 */
#include "markup/sentence_builder.h"

QString BuildSentence(const SentenceAnswers& a) {
  // An unchosen style gives two empty strings, so only its tags drop out, while the blanks after
  // the closers are always added. With only bold chosen, the text ends "</font>  </b>  ".
  const QString bold = a.bold ? QStringLiteral("<b>") : QString();
  const QString boldEnd = a.bold ? QStringLiteral("</b>") : QString();
  const QString italic = a.italic ? QStringLiteral("<i>") : QString();
  const QString italicEnd = a.italic ? QStringLiteral("</i>") : QString();
  const QString underline = a.underline ? QStringLiteral("<u>") : QString();
  const QString underlineEnd = a.underline ? QStringLiteral("</u>") : QString();
  return bold + underline + italic + QStringLiteral("<font color=") + a.colour + QStringLiteral(" size=") +
         a.size + QStringLiteral(" face=") + a.face + QStringLiteral(" >") + a.sentence +
         QStringLiteral("</font> ") + underlineEnd + u' ' + boldEnd + u' ' + italicEnd + u' ';
}
