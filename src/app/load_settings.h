#pragma once
// LoadSettings: reads "settings.qdat" into the four settings and applies the
// colours: the designer's source box, then the background of the main
// window, the preview, the settings window, the snippets window and the
// newest document (each made when it is missing); then hides the preview,
// the settings and the snippets windows. A colour line that is not a colour
// leaves only its own windows as they were. Runs at start-up and after
// "Save And Exit".
#include <QColor>

class QWidget;

void LoadSettings();

// Gives a window (or the widget behind a window's controls) this background.
void SetWindowBackground(QWidget* window, const QColor& colour);
