#pragma once
// The preview window's pictures, drawn by the program as vectors so they stay
// sharp at any size and screen density: the image list of its toolbar and the
// window's own icon.
#include <QIcon>
#include <QStringList>
#include <QStringView>

// The image list's keys in order, icons 1 to 6: "Back", "Forward", "Stop",
// "Refresh", "Home", "Search".
QStringList PreviewIconKeys();
// The toolbar picture under `key`; a null icon for any other key.
QIcon PreviewIcon(QStringView key);
// The preview window's own icon.
QIcon PreviewWindowIcon();
