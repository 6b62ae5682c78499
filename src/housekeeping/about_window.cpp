/*
 * Builds the About window and keeps at most one of it. ShowWindow makes a Form5 only when the
 * guarded pointer from Current() is empty, then shows, raises and activates it, and Existing hands
 * out that same pointer. The constructor reads the user name from Settings once, uses it in both
 * the title and the bottom row, and lays out the widgets from top to bottom. The window's own
 * event filter watches the large picture label and redraws the picture at each new size. Closing,
 * by OK or the close box, deletes the window, and the guarded pointer then reads null.
 */
#include "housekeeping/about_window.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/window_title.h"
#include "housekeeping/about_pictures.h"
#include "services/document_host.h"
#include "services/settings.h"

namespace {

constexpr QSize kStartSize(520, 470);
constexpr QSize kPictureSize(480, 250);
const QColor kDarkRed(0xC0, 0x00, 0x00);  // 0x0000C0
constexpr qreal kTitlePoints = 14.25;
constexpr qreal kButtonPoints = 13.5;
constexpr int kButtonWidth = 110;

// One guarded pointer for the whole program, shared by ShowWindow and Existing. It turns null by
// itself once the window is deleted, so the next request builds a new About window.
QPointer<Form5>& Current() {
  static QPointer<Form5> window;
  return window;
}

// Makes a child label with an object name. Every text label of the window is made here, so none of
// them reads its text as markup.
QLabel* PlainLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);  // a user name is shown as typed, never as markup
  label->setText(text);
  return label;
}

QFrame* Line(const QString& name, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

Form5* Form5::Existing() { return Current(); }

void Form5::ShowWindow() {
  // The host is cast to QWidget so the window gets a parent. If the cast yields nullptr, the
  // window is made without one.
  if (!Current()) Current() = new Form5(dynamic_cast<QWidget*>(Host()));
  Form5* w = Current();
  w->show();
  w->raise();
  w->activateWindow();
}

Form5::Form5(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form5"));
  // Deleting on close clears the guarded pointer, so the user name and the picture are read again
  // by the next ShowWindow.
  setAttribute(Qt::WA_DeleteOnClose);
  // Read once. A change of user name while the window is open shows only in a window made later.
  const QString user = Settings().UserName;
  setWindowTitle(PlainWindowTitle(QStringLiteral("About Tobrin'S Quistel Varnello -- Current User: ") + user));
  resize(kStartSize);

  auto* image1 = new QLabel(this);
  image1->setObjectName(QStringLiteral("Image1"));
  image1->setPixmap(AboutIcon());
  image1->setFixedSize(AboutIcon().size());
  QLabel* label1 = PlainLabel(QStringLiteral("Label1"), QStringLiteral("Quistel's Varnello"), this);
  QFont titleFont(QStringLiteral("Papyrus"));
  titleFont.setPointSizeF(kTitlePoints);
  label1->setFont(titleFont);
  QPalette redText = label1->palette();
  redText.setColor(QPalette::WindowText, kDarkRed);
  label1->setPalette(redText);

  image2_ = new QLabel(this);
  image2_->setObjectName(QStringLiteral("Image2"));
  image2_->setScaledContents(true);  // stretched to its box
  // A quarter of 480 by 250, so the box can shrink to 120 pixels wide but no further. The Ignored
  // policy lets the layout size the box without regard to the pixmap's own size.
  image2_->setMinimumSize(kPictureSize / 4);
  image2_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // Drawn once at the design size. The event filter replaces it as soon as the label receives its
  // real size.
  image2_->setPixmap(AboutPicture(kPictureSize));
  image2_->installEventFilter(this);

  QLabel* label3 = PlainLabel(
      QStringLiteral("Label3"),
      QStringLiteral("This Is a Nice Little Program Suitable For Any Programmer ( Advanced OR Begginner!)"), this);
  label3->setWordWrap(true);
  QLabel* label2 = PlainLabel(QStringLiteral("Label2"), QStringLiteral("Varnello Is Made By Orlandine (Tobrin)"), this);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  QFont buttonFont(QStringLiteral("MS Sans Serif"));
  buttonFont.setPointSizeF(kButtonPoints);
  ok->setFont(buttonFont);
  ok->setMinimumWidth(kButtonWidth);
  // Enter presses OK, which closes the window and so deletes it.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QWidget::close);

  QLabel* label6 = PlainLabel(QStringLiteral("Label6"), QStringLiteral("Current User:"), this);
  QLabel* curn = PlainLabel(QStringLiteral("curn"), user, this);

  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(image1);
  // Stretch 1 gives the title all the width left beside the fixed-size icon.
  head->addWidget(label1, 1);
  layout->addLayout(head);
  // Stretch 1 gives the picture all the height the text rows leave over when the window is
  // resized.
  layout->addWidget(image2_, 1);
  layout->addWidget(label3);
  layout->addWidget(label2);
  layout->addWidget(Line(QStringLiteral("Line1"), this));
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(ok);
  layout->addLayout(buttonRow);
  layout->addWidget(Line(QStringLiteral("Line2"), this));
  auto* userRow = new QHBoxLayout;
  userRow->addWidget(label6);
  userRow->addWidget(curn, 1);
  layout->addLayout(userRow);
}

bool Form5::eventFilter(QObject* watched, QEvent* e) {
  // The picture is drawn again for its box, so stretching keeps it sharp.
  if (watched == image2_ && e->type() == QEvent::Resize && !image2_->size().isEmpty())
    image2_->setPixmap(AboutPicture(image2_->size()));
  // The base filter does not swallow the event, so the resize still reaches the label after its
  // pixmap has been replaced.
  return QWidget::eventFilter(watched, e);
}
