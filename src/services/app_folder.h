#pragma once
// The application folder: the folder of the executable, where the settings,
// the page template and every working file live. Every path into it is made here.
#include <QString>

inline constexpr const char16_t* kSettingsFileName = u"settings.qdat";
inline constexpr const char16_t* kTemplateFileName = u"887gh7880.qdat";

class AppFolder {
 public:
  // Set once at start-up (the executable's folder, or the driver's --app-dir).
  static void Set(const QString& dir);
  static QString Dir();
  static QString Path(const QString& fileName);
};
