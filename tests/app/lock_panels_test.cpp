// The CAPS and NUM panels claim no state where the platform cannot tell it
// (offscreen). On X11 they follow the keys: that runs on a private X server
// of its own (the "x11" test, under xvfb-run), whose keyboard the test owns.
#include <QLabel>
#include <QSignalSpy>

#include "support/x11_lock_keys.h"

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

TEST(LockKeysOnX11, FollowTheKeysAsTheyChange) {
  if (!ServerHasLockKeys()) GTEST_SKIP() << "needs an X server: the x11 test runs it under xvfb-run";
  const bool hasNum = ServerHasNumLock();
  const std::optional<bool> unknown;
  SetServerLockKeys(false, false);
  LockKeys keys;
  EXPECT_EQ(keys.CapsLock(), false);
  EXPECT_EQ(keys.NumLock(), hasNum ? std::optional(false) : unknown);
  QSignalSpy changed(&keys, &LockKeys::changed);
  const struct {
    const char* what;
    std::optional<bool> setCaps, setNum;
    bool caps, num;
  } steps[] = {
      {"Caps Lock on", true, unknown, true, false},
      {"Num Lock on", unknown, true, true, true},
      {"Caps Lock off", false, unknown, false, true},
      {"Num Lock off", unknown, false, false, false},
  };
  for (const auto& step : steps) {
    if (step.setNum && !hasNum) continue;  // a keyboard map with no Num Lock modifier
    changed.clear();
    SetServerLockKeys(step.setCaps, step.setNum);
    EXPECT_TRUE(changed.wait(5000)) << step.what;
    EXPECT_EQ(keys.CapsLock(), step.caps) << step.what;
    EXPECT_EQ(keys.NumLock(), hasNum ? std::optional(step.num) : unknown) << step.what;
  }
  SetServerLockKeys(false, false);
}
