#pragma once
// The image list of the document toolbar: the program's own pictures, drawn
// as vectors so they stay sharp at any size and screen density.
#include <QIcon>
#include <QStringList>
#include <QStringView>

// The keys of the pictures, in the list's order: "Save", "Open", "New",
// "Bold", "Italic", "Underline", "Line Style", "Justify", "Sum", "lt".
QStringList ToolbarIconKeys();
// The picture under `key`; a null icon for a key the list does not hold.
QIcon ToolbarIcon(QStringView key);
