// The CAPS and NUM panels claim no state where the platform cannot tell it
// (here, offscreen). On X11 they follow the keys; that is checked by hand on
// an X server, where a test cannot own the keyboard.
#include <QLabel>

#include "controls/lock_keys.h"
#include "support/main_window_fixture.h"

TEST(LockKeys, OffscreenTheStatesAreUnknown) {
  LockKeys keys;
  EXPECT_EQ(keys.CapsLock(), std::nullopt);
  EXPECT_EQ(keys.NumLock(), std::nullopt);
}

using LockPanels = RunningMainWindow;

TEST_F(LockPanels, AreGreyedAndKeepTheirNamesWhereTheStateIsUnknown) {
  for (const char* panel : {"Panel4", "Panel5"}) {
    auto* label = main->findChild<QLabel*>(QString::fromUtf8(panel));
    ASSERT_TRUE(label) << panel;
    EXPECT_FALSE(label->isEnabled()) << panel;
    EXPECT_TRUE(label->toolTip().contains(QStringLiteral("cannot be read"))) << panel;
  }
  EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("Panel4"))->text(), QStringLiteral("CAPS"));
  EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("Panel5"))->text(), QStringLiteral("NUM"));
  EXPECT_TRUE(main->findChild<QLabel*>(QStringLiteral("Panel6"))->isEnabled());
}
