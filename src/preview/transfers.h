#pragma once
// Text between the editor and the designer, through working files: the
// active document into the designer ("temp001.html"), the designer's text
// into a new numbered document ("temp002.html"). Each way adds one CR LF, the
// line break every writer ends its file with. Nothing ties the two texts
// together afterwards.
class Form3;

// "...transfer current": shows the designer and gives it the active
// document's text. With no document active, or when the working file cannot
// be written or read, the designer keeps its text (and a failure says so); it
// is shown and maximised in any case.
void TransferCurrentToDesigner();

// "New Prellwick Project": the designer's New from the main window.
void NewPrellwickProject();

// "Export Current Project To varnello...": a new numbered document holding
// the designer's text, then the designer is hidden (its text stays). When the
// working file cannot be written or read this says so and makes no document.
void ExportToVarnello(Form3& designer);
