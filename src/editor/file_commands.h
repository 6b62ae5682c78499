#pragma once
// The file commands: new documents from the page template or blank, opening a
// file into a new document window, saving the active document.
#include <QString>
#include <QtGlobal>

class Form1;

// Numbers new documents (" 1", " 2", ...); stops at 32767.
qint16& DocumentCounter();
// Adds one to the counter unless it is at its largest value; returns it.
qint16 NextDocumentNumber();
// The document window created last; a new empty "Form1" when there is none
// (or it was closed).
Form1* NewestDocumentWindow();
// Makes a new document window in the main window and the newest document.
Form1* CreateDocumentWindow();

// The steps of "New Web Document" with `text` in place of the page template:
// the palette reset under the busy pointer, the next number, a new window
// captioned with it and made the newest, shown maximised, the progress
// animation when `animate`, the text, maximised again, coloured with the
// caret at the start. The designer's export and the script editor's transfer
// make their documents with it too.
Form1* NewNumberedDocument(QString text, bool animate);

void NewWebDocument();
void NewBlankPage();
void OpenFile();
void SaveAs();
