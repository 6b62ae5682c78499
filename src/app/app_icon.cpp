/*
 * Draws the program's icon as a filled rounded square with a bold centred V, once at each of 16,
 * 32 and 64 pixels, so the icon holds one pixmap per size.
 */
#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 32, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x60, 0x00, 0x20));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    p.setPen(QColor(0xff, 0xd7, 0x00));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The letter is three quarters of the side: 16 gives 12 pixels, 64 gives 48.
    f.setPixelSize(size * 3 / 4);
    p.setFont(f);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("V"));
    icon.addPixmap(pixmap);
  }
  return icon;
}
