#pragma once
// The four user settings, held as text for the whole run; empty at start.
#include <QString>

struct SettingsValues {
  QString BackgroundColor;
  QString TextBoxColor;
  QString ReservedSetting;
  QString UserName;
};

SettingsValues& Settings();
