#pragma once
// The preview command ("PREVIEW" in the Edit menu and on the menu bar, and
// the document toolbar's "p"): the active document's text, followed by CR LF,
// goes into the working file "temp000.html", which the preview window then
// shows, maximised. Without an active document the file is emptied and the
// preview shows an empty page.
//
// When the file cannot be written the person is told so and the preview is
// left as it was, so it never shows an older page as if it were the document.
void PreviewCommand();

// Writes the working file as the command does; false (after the message) when
// it could not be written.
bool WritePreviewFile();
