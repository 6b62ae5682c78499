#pragma once
// The About window's two pictures, drawn here so no picture file has to
// travel with the program.
#include <QPixmap>
#include <QSize>

// The small picture at the top left: 32 by 32 pixels.
QPixmap AboutIcon();
// The large picture, drawn for the given size.
QPixmap AboutPicture(QSize size);
