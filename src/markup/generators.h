#pragma once
// The commands that build markup from the person's answers.

// "Sentence Genorator": the chain of questions, then the sentence goes in.
// The toolbar's button runs it without the progress animation.
void SentenceGenerator(bool animate);
// "Font Selector Selector( font name)": the chosen face goes in, bare.
void FontNameInsert();
// "section maker": five answers make a one-cell table section.
void SectionMaker();
