/*
 * Runs the markup generators. Each asks its questions through message and input boxes in a fixed
 * order, builds the text with the builders and puts it into a document. SentenceGenerator and
 * FontNameInsert write into the active document and then recolour it, while SectionMaker goes
 * through InsertTag, which does both. The font always comes from the shared font dialog with the
 * same flags.
 */
#include "markup/generators.h"

#include "services/document_host.h"
#include "services/progress.h"
#include "services/questions.h"
#include "services/shared_dialog.h"
#include "syntax/syntax.h"
#include "controls/rich_text_box.h"
#include "markup/insert_tag.h"
#include "markup/section_builder.h"

namespace {

constexpr int kFontDialogFlags = 262147;  // screen and printer fonts, TrueType only

// Asks with Yes and No buttons and the question icon. Any answer other than Yes counts as No.
bool YesTo(QLatin1StringView question) {
  return MsgBox(QString(question), Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes;
}

}  // namespace

// The boxes appear in the order the answers are filled. Every answer is kept as typed, and the
// "compileing" box comes after the last answer and before anything is inserted.
SentenceAnswers AskSentence(SharedDialog& dialog) {
  SentenceAnswers a;
  a.sentence = InputBox(QString(kSentencePrompt));
  a.size = InputBox(QString(kSizePrompt));
  MsgBox(QString(kPickFontMessage));
  a.face = dialog.ShowFont(kFontDialogFlags);
  MsgBox(QString(kIgnoringOptionsMessage));
  a.bold = YesTo(kBoldQuestion);
  a.italic = YesTo(kItalicQuestion);
  a.underline = YesTo(kUnderlineQuestion);
  a.colour = InputBox(QString(kColourPrompt));
  MsgBox(QString(kCompilingMessage));
  return a;
}

void SentenceGenerator(bool animate) {
  const SentenceAnswers a = AskSentence(CommonDialog1());
  // Without an active document the answers are dropped, but the animation and the recolouring
  // still run.
  if (RichTextBox* box = ActiveDocument()) box->SetSelText(BuildSentence(a));
  if (animate) AnimateProgress();
  ColorDocument(ActiveDocument());
}

void FontNameInsert() {
  const QString face = CommonDialog1().ShowFont(kFontDialogFlags);
  if (RichTextBox* box = ActiveDocument()) box->SetSelText(face);
  // Here the message follows the insertion, whereas in AskSentence it comes straight after the
  // font dialog.
  MsgBox(QString(kIgnoringOptionsMessage));
  ColorDocument(ActiveDocument());
}

void SectionMaker() {
  MsgBox(QString(kSectionIntroMessage));
  SectionAnswers a;
  a.width = InputBox(QString(kSectionWidthPrompt));
  a.height = InputBox(QString(kSectionHeightPrompt));
  a.background = InputBox(QString(kSectionBackgroundPrompt));
  a.borderSize = InputBox(QString(kSectionBorderSizePrompt));
  a.borderColour = InputBox(QString(kSectionBorderColourPrompt));
  MsgBox(QString(kSectionCompilingMessage));
  // Here the animation always runs, before InsertTag puts the table in and recolours.
  AnimateProgress();
  InsertTag(BuildSection(a));
}
