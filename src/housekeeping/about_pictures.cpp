/*
 * Paints the about box's two pictures, a 32-pixel icon and a scalable scene, each onto a new
 * QPixmap returned by value. AboutPicture derives every position and size from the pixmap's width
 * and height, so it scales to any size from 40×30 up. The colour constants are shared by both
 * pictures, and Piece rows describe the lines of source pictured in the scene's editor window.
 */
#include "housekeeping/about_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <vector>

namespace {

const QColor kDeepRed(0x40, 0x00, 0x00);   // the program's own dark red
const QColor kWine(0x80, 0x10, 0x20);
const QColor kGold(0xff, 0xd7, 0x00);
const QColor kPaper(0xfb, 0xf7, 0xea);
// The editor's syntax colours.
const QColor kTag(0xff, 0x00, 0x00);
const QColor kValue(0x80, 0x00, 0x80);
const QColor kComment(0x00, 0xa0, 0x00);
const QColor kText(0xff, 0xff, 0x00);

constexpr int kIconSize = 32;

// One line of source as coloured pieces: (length in cells, colour).
struct Piece {
  // Width in cells, each a 34th of the pictured window's width; the drawn bar is 0.4 cell shorter,
  // leaving a gap before the next piece.
  int cells;
  // Qt::transparent marks indentation: the piece moves x on but nothing is drawn.
  QColor colour;
};

}  // namespace

QPixmap AboutIcon() {
  QPixmap pixmap(kIconSize, kIconSize);
  // A new pixmap's contents are undefined, so it is cleared to let the tile's rounded corners stay
  // see-through.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A sheet of paper with a folded corner on a dark red tile.
  p.setPen(Qt::NoPen);
  p.setBrush(kDeepRed);
  p.drawRoundedRect(QRectF(0, 0, kIconSize, kIconSize), 5, 5);
  QPainterPath sheet;
  // The sheet's top-right corner is cut from (20,4) to (26,10); the fold triangle below fills that
  // cut in a darker paper shade.
  sheet.moveTo(7, 4);
  sheet.lineTo(20, 4);
  sheet.lineTo(26, 10);
  sheet.lineTo(26, 28);
  sheet.lineTo(7, 28);
  sheet.closeSubpath();
  p.setBrush(kPaper);
  p.drawPath(sheet);
  p.setBrush(QColor(0xd8, 0xd0, 0xb8));
  QPainterPath fold;
  fold.moveTo(20, 4);
  fold.lineTo(20, 10);
  fold.lineTo(26, 10);
  fold.closeSubpath();
  p.drawPath(fold);
  // "< >" in the tag colour, a line of text below it.
  QPen pen(kTag, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  // Two chevrons, each 4 pixels wide and 8 tall, both centred on y = 16.
  p.drawPolyline(QPolygonF({QPointF(14, 12), QPointF(10, 16), QPointF(14, 20)}));
  p.drawPolyline(QPolygonF({QPointF(19, 12), QPointF(23, 16), QPointF(19, 20)}));
  p.setPen(QPen(kValue, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 24), QPointF(23, 24));
  return pixmap;
}

QPixmap AboutPicture(QSize size) {
  // Each side is raised separately: 30×50 becomes 40×50.
  size = size.expandedTo(QSize(40, 30));
  QPixmap pixmap(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width(), h = size.height();

  // An evening sky from the program's dark red to black, with a low sun.
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(0x10, 0x00, 0x08));
  sky.setColorAt(0.6, kDeepRed);
  sky.setColorAt(1, kWine);
  // The opaque sky covers the whole pixmap, so no clearing is needed; the sun then fades over it
  // to alpha 0 at radius h * 0.45.
  p.fillRect(pixmap.rect(), sky);
  QRadialGradient sun(QPointF(w * 0.8, h * 0.78), h * 0.45);
  sun.setColorAt(0, QColor(0xff, 0xc0, 0x40, 220));
  sun.setColorAt(0.25, QColor(0xff, 0x80, 0x20, 120));
  sun.setColorAt(1, QColor(0xff, 0x40, 0x00, 0));
  p.fillRect(pixmap.rect(), sun);

  // An editor window, tilted a little, holding coloured source.
  p.save();
  // From here until restore, coordinates are the window's own, turned 4 degrees counter-clockwise.
  p.translate(w * 0.08, h * 0.14);
  p.rotate(-4);
  const QRectF frame(0, 0, w * 0.62, h * 0.72);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 110));
  // The shadow is the same rectangle moved by (5,6), drawn first so the window hides most of it.
  p.drawRoundedRect(frame.translated(5, 6), 6, 6);
  p.setBrush(QColor(0x1c, 0x1c, 0x24));
  p.drawRoundedRect(frame, 6, 6);
  p.setBrush(kWine);
  // The title bar is 10% of the window's height but at least 6: a 216-high window gets a 21.6 bar.
  const qreal bar = std::max<qreal>(6, frame.height() * 0.1);
  p.drawRoundedRect(QRectF(0, 0, frame.width(), bar), 6, 6);
  // Squares off the title bar's lower rounded corners where it meets the window body.
  p.fillRect(QRectF(0, bar / 2, frame.width(), bar / 2), kWine);
  p.setBrush(kGold);
  const qreal dot = bar * 0.4;
  // Dots run right to left, 1.8 dot widths apart.
  for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(frame.width() - (i + 1) * dot * 1.8, bar * 0.3, dot, dot));

  const std::vector<std::vector<Piece>> lines = {
      {{6, kTag}},
      {{2, Qt::transparent}, {6, kTag}},
      {{4, Qt::transparent}, {7, kTag}, {9, kText}, {8, kTag}},
      {{2, Qt::transparent}, {7, kTag}},
      {{2, Qt::transparent}, {11, kTag}, {7, kValue}, {1, kTag}},
      {{4, Qt::transparent}, {14, kComment}},
      {{4, Qt::transparent}, {4, kTag}, {12, kText}, {5, kTag}},
      {{4, Qt::transparent}, {8, kTag}, {6, kValue}, {1, kTag}, {5, kText}},
      {{2, Qt::transparent}, {7, kTag}},
      {{7, kTag}},
  };
  const qreal top = bar + frame.height() * 0.06;
  // One spare step beyond the ten rows keeps the last row off the window's bottom edge.
  const qreal step = (frame.height() - top) / qreal(lines.size() + 1);
  const qreal cell = frame.width() / 34.0;
  // Bars are 45% of a row step thick (at least 1.5) with end radius half the thickness, so each is
  // a capsule.
  const qreal thickness = std::max<qreal>(1.5, step * 0.45);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    qreal x = frame.width() * 0.05;
    const qreal y = top + step * qreal(row);
    for (const Piece& piece : lines[row]) {
      const qreal length = cell * piece.cells;
      if (piece.colour != Qt::transparent) {
        p.setBrush(piece.colour);
        p.drawRoundedRect(QRectF(x, y, length - cell * 0.4, thickness), thickness / 2, thickness / 2);
      }
      x += length;
    }
  }
  p.restore();

  // A quill over the right-hand side, its tip on the page.
  p.save();
  p.translate(w * 0.70, h * 0.70);
  p.rotate(-50);
  // For a 400×300 picture, min(400, 480) * 0.55 gives a 220-long quill.
  const qreal len = std::min(w, h * 1.6) * 0.55;
  QPainterPath feather;
  feather.moveTo(0, 0);
  // The upper curve bulges further out than the lower one returning to the origin, so the feather
  // is lopsided.
  feather.cubicTo(len * 0.3, -len * 0.16, len * 0.8, -len * 0.14, len, 0);
  feather.cubicTo(len * 0.8, len * 0.1, len * 0.3, len * 0.12, 0, 0);
  QLinearGradient plume(0, 0, len, 0);
  plume.setColorAt(0, kPaper);
  plume.setColorAt(1, kGold);
  p.setPen(QPen(QColor(0x60, 0x40, 0x10), 1));
  p.setBrush(plume);
  p.drawPath(feather);
  // The shaft's width grows with the quill's length but never drops below 1.
  p.setPen(QPen(QColor(0x60, 0x40, 0x10), std::max<qreal>(1, len / 90)));
  p.drawLine(QPointF(-len * 0.05, 0), QPointF(len * 0.95, 0));
  p.restore();

  // The name in the program's yellow, bottom left.
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setItalic(true);
  font.setBold(true);
  // The text is 11% of the height, at least 10 pixels.
  font.setPixelSize(std::max(10, int(h * 0.11)));
  p.setFont(font);
  p.setPen(QColor(0, 0, 0, 150));
  const QRectF label(w * 0.05, h * 0.84, w * 0.9, h * 0.14);
  // A dark copy offset by (2,2) is drawn first, so it shows as a shadow under the yellow text.
  p.drawText(label.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Varnello 3.0"));
  p.setPen(kText);
  p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Varnello 3.0"));
  return pixmap;
}
