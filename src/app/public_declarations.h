#pragma once
// Program-wide services many commands use.
#include <QString>

class RichTextBox;

// The active document window's text control, looked up at the moment of use;
// nullptr when no document window is the active child.
RichTextBox* ActiveDocument();
// Animates the main window's progress bar once: 0 up to 200 and back.
void AnimateProgress();
// The time of day the main window was loaded, as text.
QString& StartTime();
// The system's formats for the current date and time of day.
QString SystemShortDate();
QString SystemTime();
