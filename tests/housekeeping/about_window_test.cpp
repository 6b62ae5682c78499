// The About window and its pictures, on the real window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include "housekeeping/about_pictures.h"
#include "housekeeping/about_window.h"
#include "services/settings.h"

namespace {

// Runs pending events, then delivers DeferredDelete events explicitly. This way a window destroyed
// through deleteLater is really gone before Form5::Existing() is checked.
void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns a marker instead of crashing when the named label is missing, so the mismatch shows up
// in the assertion.
QString LabelText(QWidget* w, const char* name) {
  auto* label = w->findChild<QLabel*>(QString::fromUtf8(name));
  return label ? label->text() : QStringLiteral("<no label>");
}

struct About : ::testing::Test {
  // Closes any About window still open and resets all settings, so a user name set by one test
  // does not reach the next.
  void TearDown() override {
    if (Form5::Existing()) Form5::Existing()->close();
    Settle();
    Settings() = {};
  }
};

}  // namespace

// The caption is the fixed text plus the name exactly as stored. The curn label is plain text, so
// the markup and entities in the third name show literally instead of being rendered.
TEST_F(About, CaptionAndCurrentUserFollowTheNameWithNothingAdded) {
  struct Case {
    QString name;
  } cases[] = {{QString()}, {QStringLiteral("Bob")}, {QStringLiteral("<b>A&amp;B</b> & [*] <i>")}};
  for (const Case& c : cases) {
    Settings().UserName = c.name;
    Form5::ShowWindow();
    Form5* w = Form5::Existing();
    ASSERT_TRUE(w);
    const QString caption = QStringLiteral("About Tobrin'S Quistel Varnello -- Current User: ") + c.name;
    ASSERT_TRUE(w->windowHandle());
    EXPECT_EQ(w->windowHandle()->title(), caption);
    EXPECT_EQ(LabelText(w, "curn"), c.name);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("curn"))->textFormat(), Qt::PlainText);
    // OK destroys the window, so the next case builds a fresh one showing the new name.
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    Settle();
    EXPECT_FALSE(Form5::Existing());
  }
}

// Checks the fixed texts, colour, font sizes and pictures of the window, and that it offers no
// maximise button.
TEST_F(About, LabelsPicturesAndTheOkButton) {
  Form5::ShowWindow();
  Form5* w = Form5::Existing();
  EXPECT_EQ(LabelText(w, "Label1"), QStringLiteral("Quistel's Varnello"));
  EXPECT_EQ(LabelText(w, "Label3"),
            QStringLiteral("This Is a Nice Little Program Suitable For Any Programmer ( Advanced OR Begginner!)"));
  EXPECT_EQ(LabelText(w, "Label2"), QStringLiteral("Varnello Is Made By Orlandine (Tobrin)"));
  EXPECT_EQ(LabelText(w, "Label6"), QStringLiteral("Current User:"));
  auto* label1 = w->findChild<QLabel*>(QStringLiteral("Label1"));
  EXPECT_EQ(label1->palette().color(QPalette::WindowText), QColor(0xC0, 0x00, 0x00));
  EXPECT_EQ(label1->font().pointSizeF(), 14.25);
  EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().size(), QSize(32, 32));
  EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("Image2"))->pixmap().isNull());
  EXPECT_EQ(w->findChildren<QFrame*>(QStringLiteral("Line1")).size(), 1);
  EXPECT_EQ(w->findChildren<QFrame*>(QStringLiteral("Line2")).size(), 1);
  auto* ok = w->findChild<QPushButton*>(QStringLiteral("Command1"));
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_EQ(ok->font().pointSizeF(), 13.5);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  // "About" again brings the same window forward; the name it shows is the one it was made with.
  Settings().UserName = QStringLiteral("Later");
  // The label stays empty, as it was when the window was first shown, even though UserName now
  // holds "Later".
  Form5::ShowWindow();
  EXPECT_EQ(Form5::Existing(), w);
  EXPECT_EQ(LabelText(w, "curn"), QString());
  // The close box destroys it as OK does.
  w->close();
  Settle();
  EXPECT_FALSE(Form5::Existing());
}

TEST(AboutPictures, DrawnAtTheirSizesAndNotBlank) {
  const QImage icon = AboutIcon().toImage();
  EXPECT_EQ(icon.size(), QSize(32, 32));
  // The sizes include a 1x1 request, and the width may come back larger than asked. Each size must
  // still give more than 20 distinct colours on a grid of every third pixel, so even the smallest
  // request produces a drawn picture rather than a single fill.
  for (QSize size : {QSize(480, 250), QSize(100, 60), QSize(1, 1)}) {
    const QImage picture = AboutPicture(size).toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), size.width());
    // More than a plain fill: many different colours.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3)
      for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 20) << size.width();
  }
}
