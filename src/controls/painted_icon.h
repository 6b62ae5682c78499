#pragma once
// Icons the program draws itself: a routine paints the picture with vectors
// into a box of kPaintedIconGrid x kPaintedIconGrid units, and the icon scales
// it to whatever size and device pixel ratio it is shown at, so it is as sharp
// on a high-density screen as on an ordinary one.
#include <QIcon>
#include <functional>

class QPainter;

inline constexpr qreal kPaintedIconGrid = 24.0;

// `paint` draws the picture in the box (0, 0) to (24, 24); the painter has
// antialiasing on. A disabled icon is the same picture, faded.
QIcon PaintedIcon(std::function<void(QPainter&)> paint);
