#include "preview/preview_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>

#include "controls/painted_icon.h"

// Every picture is drawn in a box of 24 x 24 units (controls/painted_icon.h).
namespace {

QPen Pen(const QColor& colour, qreal width) { return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A round button face with a soft light from the top left.
void Disc(QPainter& p, const QColor& colour) {
  QRadialGradient shade(QPointF(9.0, 8.0), 14.0);
  shade.setColorAt(0.0, colour.lighter(150));
  shade.setColorAt(1.0, colour);
  p.setPen(Pen(colour.darker(150), 1.0));
  p.setBrush(shade);
  p.drawEllipse(QRectF(2.0, 2.0, 20.0, 20.0));
}

// A broad white arrow across the disc, pointing left or right.
void Arrow(QPainter& p, bool left) {
  QPolygonF arrow({{6.0, 12.0}, {12.0, 6.0}, {12.0, 9.5}, {18.0, 9.5}, {18.0, 14.5}, {12.0, 14.5}, {12.0, 18.0}});
  if (!left) {
    for (QPointF& point : arrow) point.setX(24.0 - point.x());
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
}

const QColor kGreen(0x2e, 0x8b, 0x3a);

void Back(QPainter& p) {
  Disc(p, kGreen);
  Arrow(p, true);
}

void Forward(QPainter& p) {
  Disc(p, kGreen);
  Arrow(p, false);
}

void Stop(QPainter& p) {
  // A red octagon with a white cross.
  const QColor red(0xc8, 0x1e, 0x1e);
  QPolygonF octagon;
  for (int i = 0; i < 8; ++i) {
    const double angle = (22.5 + 45.0 * i) * M_PI / 180.0;
    octagon << QPointF(12.0 + 10.5 * std::cos(angle), 12.0 + 10.5 * std::sin(angle));
  }
  p.setPen(Pen(red.darker(150), 1.0));
  p.setBrush(red);
  p.drawPolygon(octagon);
  p.setPen(Pen(Qt::white, 2.6));
  p.drawLine(QPointF(8.0, 8.0), QPointF(16.0, 16.0));
  p.drawLine(QPointF(16.0, 8.0), QPointF(8.0, 16.0));
}

void Refresh(QPainter& p) {
  // Two arrows chasing each other round a circle.
  const QColor blue(0x1c, 0x5c, 0xc4);
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(blue, 2.4));
  const QRectF ring(4.5, 4.5, 15.0, 15.0);
  p.drawArc(ring, 20 * 16, 140 * 16);
  p.drawArc(ring, 200 * 16, 140 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(blue);
  // Arrowheads at the ends of the two arcs (at 160 and 340 degrees).
  p.drawPolygon(QPolygonF({{1.5, 10.0}, {8.0, 10.5}, {4.0, 15.5}}));
  p.drawPolygon(QPolygonF({{22.5, 14.0}, {16.0, 13.5}, {20.0, 8.5}}));
}

void Home(QPainter& p) {
  // A house: red roof, light walls, a door and a window.
  p.setPen(Pen(QColor(0x60, 0x50, 0x40), 1.0));
  p.setBrush(QColor(0xf4, 0xe8, 0xc8));
  p.drawRect(QRectF(5.5, 11.0, 13.0, 10.5));
  p.setBrush(QColor(0xc0, 0x30, 0x20));
  p.drawPolygon(QPolygonF({{2.0, 12.0}, {12.0, 3.0}, {22.0, 12.0}, {19.5, 12.0}, {12.0, 5.5}, {4.5, 12.0}}));
  p.setBrush(QColor(0x80, 0x50, 0x20));
  p.drawRect(QRectF(10.0, 15.0, 4.0, 6.5));
  p.setBrush(QColor(0x90, 0xc8, 0xf0));
  p.drawRect(QRectF(15.0, 13.0, 2.5, 2.5));
}

void Search(QPainter& p) {
  // A magnifying glass.
  p.setPen(Pen(QColor(0x50, 0x30, 0x10), 3.2));
  p.drawLine(QPointF(14.5, 14.5), QPointF(21.0, 21.0));
  QRadialGradient glass(QPointF(8.0, 8.0), 9.0);
  glass.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
  glass.setColorAt(1.0, QColor(0xb0, 0xd8, 0xf8));
  p.setPen(Pen(QColor(0x30, 0x30, 0x30), 2.0));
  p.setBrush(glass);
  p.drawEllipse(QRectF(3.0, 3.0, 13.0, 13.0));
}

void Globe(QPainter& p) {
  // The window's icon: the world, seen through the preview.
  const QColor sea(0x1e, 0x6e, 0xc8);
  Disc(p, sea);
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(QColor(0xe0, 0xf0, 0xff), 1.1));
  p.drawEllipse(QRectF(8.0, 2.5, 8.0, 19.0));
  p.drawLine(QPointF(12.0, 2.5), QPointF(12.0, 21.5));
  p.drawLine(QPointF(2.5, 12.0), QPointF(21.5, 12.0));
  p.drawArc(QRectF(3.5, -2.0, 17.0, 12.0), 200 * 16, 140 * 16);
  p.drawArc(QRectF(3.5, 14.0, 17.0, 12.0), 20 * 16, 140 * 16);
}

constexpr KeyedPicture kPictures[] = {{u"Back", Back},       {u"Forward", Forward}, {u"Stop", Stop},
                                      {u"Refresh", Refresh}, {u"Home", Home},       {u"Search", Search}};

}  // namespace

QStringList PreviewIconKeys() { return PictureKeys(kPictures); }

QIcon PreviewIcon(QStringView key) { return PictureIcon(kPictures, key); }

QIcon PreviewWindowIcon() { return PaintedIcon(Globe); }
