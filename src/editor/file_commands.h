#pragma once
// The file commands: new documents from the page template or blank, opening a
// file into a new document window, saving the active document.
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

void NewWebDocument();
void NewBlankPage();
void OpenFile();
void SaveAs();
