/*
 * Paints each toolbar picture with QPainter in a 24 by 24 unit box, and keys the painters in
 * kPictures. ToolbarIcon and ToolbarIconKeys hand that table to PictureIcon and PictureKeys, which
 * turn a key into an icon and list the keys. Within a painter, later shapes are drawn over earlier
 * ones.
 */
#include "editor/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>
#include <utility>
#include <vector>

#include "controls/painted_icon.h"

// Every picture is drawn in a box of 24 x 24 units (controls/painted_icon.h).
namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kNavy(0x1f, 0x3f, 0x8f);
const QColor kOutline(0x40, 0x40, 0x40);

// Round caps and joins round off every line end and corner.
QPen Pen(const QColor& colour, qreal width) { return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A letter filling most of the box, as a path so it scales like the rest.
void Letter(QPainter& p, QChar letter, bool bold, bool italic, qreal baseline = 19.0) {
  // The serif style hint lets Qt pick another serif font when this family is missing.
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(18);
  font.setBold(bold);
  font.setItalic(italic);
  QPainterPath path;
  path.addText(0, 0, font, QString(letter));
  const QRectF box = path.boundingRect();
  // The text path starts at the origin. Shifting it by its box's centre centres the letter on x =
  // 12, with its baseline at y = 19 unless another is given.
  path.translate(12.0 - box.center().x(), baseline);
  p.fillPath(path, kInk);
}

void Save(QPainter& p) {
  // A diskette: body, metal shutter, paper label.
  p.setPen(Pen(kNavy.darker(140), 1.0));
  p.setBrush(kNavy);
  QPainterPath body;
  body.moveTo(3.5, 3.5);
  body.lineTo(18.0, 3.5);
  body.lineTo(20.5, 6.0);
  body.lineTo(20.5, 20.5);
  body.lineTo(3.5, 20.5);
  body.closeSubpath();
  p.drawPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xc8, 0xcc, 0xd4));
  // The shutter runs from x 7 to 16.5 along the top edge, with a darker slot drawn inside it.
  p.drawRect(QRectF(7.0, 3.5, 9.5, 6.5));
  p.setBrush(kNavy.darker(130));
  p.drawRect(QRectF(13.0, 4.5, 2.0, 4.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(6.0, 12.5, 12.0, 8.0), 1.0, 1.0);
  p.setPen(Pen(QColor(0x90, 0x98, 0xb0), 0.9));
  p.drawLine(QPointF(8.0, 15.0), QPointF(16.0, 15.0));
  p.drawLine(QPointF(8.0, 17.5), QPointF(16.0, 17.5));
}

void Open(QPainter& p) {
  // An open folder.
  const QColor back(0xd9, 0x9a, 0x1c), front(0xf7, 0xcf, 0x4a);
  p.setPen(Pen(back.darker(150), 1.0));
  p.setBrush(back);
  // The back is drawn first, then the sheet of paper, then the front flap, which covers the
  // paper's lower part.
  p.drawPolygon(QPolygonF({{2.5, 5.5}, {9.0, 5.5}, {11.0, 7.5}, {19.5, 7.5}, {19.5, 19.5}, {2.5, 19.5}}));
  p.setBrush(QColor(0xff, 0xff, 0xff));
  p.setPen(Pen(QColor(0xa0, 0xa0, 0xa0), 0.8));
  p.drawRect(QRectF(5.0, 9.0, 12.5, 6.0));
  p.setPen(Pen(back.darker(150), 1.0));
  p.setBrush(front);
  p.drawPolygon(QPolygonF({{2.5, 19.5}, {6.0, 11.5}, {22.5, 11.5}, {19.5, 19.5}}));
}

void New(QPainter& p) {
  // A blank sheet with a folded corner, and a spark for "new".
  p.setPen(Pen(kOutline, 1.0));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({{5.5, 2.5}, {14.5, 2.5}, {19.5, 7.5}, {19.5, 21.5}, {5.5, 21.5}}));
  p.setBrush(QColor(0xdc, 0xdc, 0xdc));
  p.drawPolygon(QPolygonF({{14.5, 2.5}, {14.5, 7.5}, {19.5, 7.5}}));
  p.setPen(Pen(QColor(0xe8, 0xa0, 0x00), 1.4));
  const QPointF c(7.0, 6.0);
  for (const auto& [dx, dy] : {std::pair{3.2, 0.0}, {0.0, 3.2}, {2.2, 2.2}, {-2.2, 2.2}}) {
    p.drawLine(c - QPointF(dx, dy), c + QPointF(dx, dy));
  }
}

void Bold(QPainter& p) { Letter(p, u'B', true, false); }
void Italic(QPainter& p) { Letter(p, u'I', false, true); }

void Underline(QPainter& p) {
  // A baseline of 17, two units higher than the other letters, leaves room for the underline at y
  // 21.
  Letter(p, u'U', false, false, 17.0);
  p.setPen(Pen(kInk, 2.0));
  p.drawLine(QPointF(5.0, 21.0), QPointF(19.0, 21.0));
}

void LineStyle(QPainter& p) {
  // A horizontal rule between two lines of text, with its sunken edge.
  p.setPen(Pen(QColor(0x90, 0x90, 0x90), 1.5));
  p.drawLine(QPointF(4.0, 5.0), QPointF(20.0, 5.0));
  p.drawLine(QPointF(4.0, 19.0), QPointF(15.0, 19.0));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x50, 0x50, 0x50));
  // A dark band over a light one reads as a groove in the page.
  p.drawRect(QRectF(2.0, 10.0, 20.0, 2.0));
  p.setBrush(QColor(0xc0, 0xc0, 0xc0));
  p.drawRect(QRectF(2.0, 12.0, 20.0, 2.0));
}

void Justify(QPainter& p) {
  // Lines of text and the arrow that breaks a line.
  p.setPen(Pen(QColor(0x70, 0x70, 0x70), 1.5));
  p.drawLine(QPointF(3.0, 4.5), QPointF(21.0, 4.5));
  p.drawLine(QPointF(3.0, 9.0), QPointF(12.0, 9.0));
  p.drawLine(QPointF(3.0, 20.0), QPointF(21.0, 20.0));
  p.setPen(Pen(kNavy, 1.8));
  p.setBrush(Qt::NoBrush);
  // The arrow runs down from the line above, then left; the triangle's tip at x 7 finishes it.
  p.drawPolyline(QPolygonF({{18.5, 8.0}, {18.5, 14.5}, {8.0, 14.5}}));
  p.setBrush(kNavy);
  p.drawPolygon(QPolygonF({{10.5, 12.0}, {7.0, 14.5}, {10.5, 17.0}}));
}

void Sum(QPainter& p) {
  // The summation sign: a sentence put together from parts.
  const QColor ink(0x80, 0x10, 0x10);
  p.setPen(Pen(ink, 2.2));
  p.setBrush(Qt::NoBrush);
  // Both ends turn back for 2.5 units, forming the sign's serifs.
  p.drawPolyline(QPolygonF({{18.0, 6.5}, {18.0, 4.0}, {6.0, 4.0}, {12.5, 12.0}, {6.0, 20.0}, {18.0, 20.0}, {18.0, 17.5}}));
}

void Link(QPainter& p) {
  // "<a>", the link tag.
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(11);
  font.setBold(true);
  QPainterPath path;
  path.addText(0, 0, font, QStringLiteral("<a>"));
  const QRectF box = path.boundingRect();
  // Centred on both axes at (12, 12), unlike Letter, which sets a baseline.
  path.translate(12.0 - box.center().x(), 12.0 - box.center().y());
  p.fillPath(path, QColor(0x00, 0x40, 0xc0));
  p.setPen(Pen(QColor(0x00, 0x40, 0xc0), 1.2));
  p.drawLine(QPointF(4.0, 19.0), QPointF(20.0, 19.0));
}

// These keys are what a toolbar button's picture field must hold to get a picture. Their order is
// the one ToolbarIconKeys returns.
constexpr KeyedPicture kPictures[] = {
    {u"Save", Save},           {u"Open", Open},       {u"New", New},   {u"Bold", Bold},
    {u"Italic", Italic},       {u"Underline", Underline}, {u"Line Style", LineStyle},
    {u"Justify", Justify},     {u"Sum", Sum},         {u"lt", Link},
};

}  // namespace

QStringList ToolbarIconKeys() { return PictureKeys(kPictures); }

QIcon ToolbarIcon(QStringView key) { return PictureIcon(kPictures, key); }
