/*
 * Finds the X display behind the Qt application, only on the xcb platform, and through the X
 * keyboard extension reports and sets the Caps Lock and Num Lock modifiers. Without a display the
 * queries answer false and the setter does nothing; without the XKB headers all three are such
 * stubs.
 */
#include "support/x11_lock_keys.h"

#include <QGuiApplication>

#if __has_include(<X11/XKBlib.h>)
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {
Display* ServerDisplay() {
  if (QGuiApplication::platformName() != QLatin1StringView("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}
}  // namespace

bool ServerHasLockKeys() {
  Display* display = ServerDisplay();
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  return display && XkbQueryExtension(display, &opcode, &event, &error, &major, &minor);
}

bool ServerHasNumLock() {
  Display* display = ServerDisplay();
  return display && XkbKeysymToModifiers(display, XK_Num_Lock) != 0;
}

void SetServerLockKeys(std::optional<bool> caps, std::optional<bool> num) {
  Display* display = ServerDisplay();
  if (!display) return;
  // The keyboard map decides which modifier bit Num Lock uses; 0 means none, and num is then
  // ignored.
  const unsigned numMask = XkbKeysymToModifiers(display, XK_Num_Lock);
  unsigned affect = 0, values = 0;
  if (caps) {
    affect |= LockMask;
    if (*caps) values |= LockMask;
  }
  if (num && numMask) {
    affect |= numMask;
    if (*num) values |= numMask;
  }
  XkbLockModifiers(display, XkbUseCoreKbd, affect, values);
  XSync(display, False);
}
#else
bool ServerHasLockKeys() { return false; }
bool ServerHasNumLock() { return false; }
void SetServerLockKeys(std::optional<bool>, std::optional<bool>) {}
#endif
