#pragma once
// The commands that build markup from the person's answers.
#include "markup/sentence_builder.h"

class SharedDialog;

// The sentence generator's questions, in order, up to " compileing... ": the
// font dialog is `dialog` (the main window's, or the designer's own).
SentenceAnswers AskSentence(SharedDialog& dialog);

// "Sentence Genorator": the chain of questions, then the sentence goes in.
// The toolbar's button runs it without the progress animation.
void SentenceGenerator(bool animate);
// "Font Selector Selector( font name)": the chosen face goes in, bare.
void FontNameInsert();
// "section maker": five answers make a one-cell table section.
void SectionMaker();
