/*
 * Turns a painting callback into a QIcon. The engine draws the callback on a square of
 * kPaintedIconGrid units, centred and scaled into any rectangle, at reduced opacity when disabled.
 * Pixmaps are made by painting into a transparent one of the requested size. PictureKeys lists the
 * keys of a table of keyed pictures, and PictureIcon makes the icon for one key.
 */
#include "controls/painted_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr qreal kDisabledOpacity = 0.4;

class PaintedIconEngine : public QIconEngine {
 public:
  explicit PaintedIconEngine(std::function<void(QPainter&)> paint) : paint_(std::move(paint)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // Save and restore keep the hints, transform and opacity from leaking into the caller's
    // painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Square and centred, whatever the box.
    const qreal side = qMin(rect.width(), rect.height());
    // Example: a 40×24 rectangle gives side 24, moved 8 to the right so it is centred.
    painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    painter->scale(side / kPaintedIconGrid, side / kPaintedIconGrid);
    if (mode == QIcon::Disabled) painter->setOpacity(kDisabledOpacity);
    paint_(*painter);
    painter->restore();
  }

  // `size` is in device pixels: the picture is drawn at that resolution.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pm;
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
    // The size is already in device pixels, so the scale argument is not needed.
    return pixmap(size, mode, state);
  }

  // Every requested size is drawn exactly, with no nearest-size lookup.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QIconEngine* clone() const override { return new PaintedIconEngine(paint_); }
  QString key() const override { return QStringLiteral("varnello-painted"); }
  // An empty callback makes a null icon.
  bool isNull() override { return !paint_; }

 private:
  std::function<void(QPainter&)> paint_;
};

}  // namespace

QIcon PaintedIcon(std::function<void(QPainter&)> paint) { return QIcon(new PaintedIconEngine(std::move(paint))); }

QStringList PictureKeys(std::span<const KeyedPicture> pictures) {
  QStringList keys;
  for (const KeyedPicture& picture : pictures) keys << QString::fromUtf16(picture.key);
  return keys;
}

QIcon PictureIcon(std::span<const KeyedPicture> pictures, QStringView key) {
  for (const KeyedPicture& picture : pictures) {
    // The first picture with a matching key wins. No match gives a null QIcon.
    if (key == QStringView(picture.key)) return PaintedIcon(picture.paint);
  }
  return {};
}
