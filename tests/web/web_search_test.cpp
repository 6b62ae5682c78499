// The web search window in process, with the real widgets.
#include "web/web_search.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "support/qt_printers.h"

namespace {

QLineEdit* Text1(Form8* w) { return w->findChild<QLineEdit*>(QStringLiteral("Text1")); }

// Objects scheduled with deleteLater are deleted only when their DeferredDelete events are
// delivered; sending them now lets a QPointer turn null without running an event loop.
void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

TEST(WebSearchWindow, OneWindowAtATimeAndEachSearchEndsIt) {
  QPointer<Form8> first = Form8::ShowWindow();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Search Google!"));
  EXPECT_EQ(Text1(first)->text(), QString());
  QTest::keyClicks(Text1(first), QStringLiteral("a&b"));
  // While one window is open, ShowWindow returns it with its typed text intact.
  EXPECT_EQ(Form8::ShowWindow(), first.data()) << "opening it again brings the open one forward";
  EXPECT_EQ(Text1(first)->text(), QStringLiteral("a&b"));

  // Enter in the box searches as the button does.
  QTest::keyClick(Text1(first), Qt::Key_Return);
  // After a search the window is either already gone or hidden and awaiting deletion.
  EXPECT_TRUE(first.isNull() || first->isHidden());
  DeleteClosedWindows();
  EXPECT_TRUE(first.isNull());

  QPointer<Form8> second = Form8::ShowWindow();
  // A window opened after the last one was deleted starts with an empty box.
  EXPECT_EQ(Text1(second)->text(), QString());
  second->close();
  DeleteClosedWindows();
  EXPECT_TRUE(second.isNull());
}
