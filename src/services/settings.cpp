/*
 * One shared SettingsValues, created empty on the first call.
 */
#include "services/settings.h"

SettingsValues& Settings() {
  static SettingsValues values;
  return values;
}
