/*
 * Builds the opening splash dialog: a painted title picture between two thin rules, then two
 * yellow captions on a black background, sized to fit and centred on its screen. The first key
 * that types a character hides it, runs OnDismissed and schedules its deletion.
 */
#include "app/splash.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kPictureWidth = 520;
constexpr int kPictureHeight = 240;

// The splash picture: the program's name over a dark gradient.
QPixmap SplashPicture(int width, int height) {
  QPixmap pixmap(width, height);
  QPainter p(&pixmap);
  QLinearGradient g(0, 0, width, height);
  g.setColorAt(0, QColor(0x10, 0x10, 0x40));
  g.setColorAt(1, QColor(0x60, 0x00, 0x20));
  // The gradient fills the whole pixmap, so none of its uninitialised contents show.
  p.fillRect(pixmap.rect(), g);
  p.setPen(QColor(0xff, 0xd7, 0x00));
  QFont title(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
  p.setFont(title);
  // The title is centred in the picture less its bottom 40 pixels, and the second line in the part
  // below a 70-pixel top inset, so they sit above and below the middle.
  p.drawText(pixmap.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Quistel Varnello 3.0"));
  p.setPen(QColor(0xe0, 0xe0, 0xff));
  p.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 12));
  p.drawText(pixmap.rect().adjusted(0, 70, 0, 0), Qt::AlignCenter,
             QStringLiteral("<html> <b>hand-written</b> <!-- pages --> </html>"));
  return pixmap;
}

QFrame* Line(QWidget* parent, bool horizontal) {
  auto* line = new QFrame(parent);
  line->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
  line->setStyleSheet(QStringLiteral("color: #c0c0c0; background: #c0c0c0;"));
  // A horizontal rule is as wide as the picture, so it lines up with the picture's edges.
  line->setFixedSize(horizontal ? QSize(kPictureWidth, 1) : QSize(1, kPictureHeight));
  return line;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(QStringLiteral("Quistel Varnello 3.0"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 10);
  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setPixmap(SplashPicture(kPictureWidth, kPictureHeight));
  layout->addWidget(Line(this, true), 0, Qt::AlignHCenter);
  layout->addWidget(image, 0, Qt::AlignHCenter);
  layout->addWidget(Line(this, true), 0, Qt::AlignHCenter);

  auto* press = new QLabel(QStringLiteral("....Press Any Key"), this);
  press->setObjectName(QStringLiteral("Label4"));
  press->setStyleSheet(QStringLiteral("color: #ffff00; background: transparent;"));
  layout->addWidget(press, 0, Qt::AlignHCenter);
  auto* motto = new QLabel(QStringLiteral("A Wise Solution For Website Developers Everywhere!"), this);
  motto->setObjectName(QStringLiteral("Label3"));
  QFont f(QStringLiteral("DejaVu Sans"), 12);
  f.setItalic(true);
  motto->setFont(f);
  motto->setStyleSheet(QStringLiteral("color: #ffff00; background: transparent;"));
  layout->addWidget(motto, 0, Qt::AlignHCenter);
  // The window is fixed to the layout's preferred size, then moved so its centre meets the centre
  // of its screen; without a screen it stays where it was placed.
  setFixedSize(sizeHint());
  if (const QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
}

void frmSplash::keyPressEvent(QKeyEvent* e) {
  // Keys that type nothing (Shift, Ctrl, Alt, arrows, function keys) do nothing.
  const QString text = e->text();
  const bool types = !text.isEmpty() && (text[0].isPrint() || text[0] == u'\r' || text[0] == u'\b' ||
                                         text[0] == QChar(0x1b));
  // Ctrl or Alt chords count as no key press, even when they produce text.
  if (!types || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return;
  hide();
  if (OnDismissed) OnDismissed();
  // Deletion is deferred because this handler is still running inside the dialog; hiding comes
  // first, so the splash is gone before OnDismissed runs.
  deleteLater();
}
