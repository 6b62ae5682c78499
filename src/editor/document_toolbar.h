#pragma once
// The document window's toolbar as data, and where its clicks go. The buttons
// run commands of the shell's other folders, which the editor does not see:
// the document window reports the key of the clicked button to the handler
// the shell installs, after making itself the active document window.
#include <QLatin1StringView>
#include <QString>
#include <array>
#include <functional>

struct ToolbarButton {
  QLatin1StringView key;      // identifies the button when it is clicked
  QLatin1StringView tooltip;
  QLatin1StringView picture;  // key of its picture in the image list; empty: the caption shows
  QLatin1StringView caption;  // shown only by a button without a picture
  bool separatorBefore = false;
};

// Left to right.
inline constexpr std::array<ToolbarButton, 10> kToolbarButtons{{
    {QLatin1StringView("Save"), QLatin1StringView("Save"), QLatin1StringView("Save"), {}},
    {QLatin1StringView("Open"), QLatin1StringView("Open"), QLatin1StringView("Open"), {}},
    {QLatin1StringView("New"), QLatin1StringView("New"), QLatin1StringView("New"), {}},
    {QLatin1StringView("Bold"), QLatin1StringView("Bold"), QLatin1StringView("Bold"), {}, true},
    {QLatin1StringView("Italic"), QLatin1StringView("Italic"), QLatin1StringView("Italic"), {}},
    {QLatin1StringView("Underline"), QLatin1StringView("Underline"), QLatin1StringView("Underline"), {}},
    {QLatin1StringView("Line Style"), QLatin1StringView("Horizontal Rule"), QLatin1StringView("Line Style"), {},
     true},
    {QLatin1StringView("Justify"), QLatin1StringView("Line Break"), QLatin1StringView("Justify"), {}},
    {QLatin1StringView("Sum"), QLatin1StringView("Sentance Genorator"), QLatin1StringView("Sum"), {}},
    {QLatin1StringView("p"), QLatin1StringView("Preview"), {}, QLatin1StringView("p")},
}};

// Runs the action of a clicked toolbar button, given its key.
using ToolbarClickHandler = std::function<void(const QString& key)>;
// Installed once by the shell; without one a click does nothing.
void SetToolbarClickHandler(ToolbarClickHandler handler);
const ToolbarClickHandler& ToolbarClickHandlerNow();
