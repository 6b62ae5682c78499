#pragma once
// Icons the program draws itself: a routine paints the picture with vectors
// into a box of kPaintedIconGrid x kPaintedIconGrid units, and the icon scales
// it to whatever size and device pixel ratio it is shown at, so it is as sharp
// on a high-density screen as on an ordinary one.
#include <QIcon>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <span>

class QPainter;

inline constexpr qreal kPaintedIconGrid = 24.0;

// `paint` draws the picture in the box (0, 0) to (24, 24); the painter has
// antialiasing on. A disabled icon is the same picture, faded.
QIcon PaintedIcon(std::function<void(QPainter&)> paint);

// A set of painted pictures, each found by its key (a toolbar button's key).
struct KeyedPicture {
  const char16_t* key;
  void (*paint)(QPainter&);
};

// The keys of the set, in its order.
QStringList PictureKeys(std::span<const KeyedPicture> pictures);
// The icon of the picture with that key; a null icon for a key not in the set.
QIcon PictureIcon(std::span<const KeyedPicture> pictures, QStringView key);
