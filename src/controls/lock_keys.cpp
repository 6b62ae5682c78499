/*
 * Tracks the Caps Lock and Num Lock states on an X11 display with XKB. The constructor subscribes
 * to changes of the locked modifiers, installs the object as a native event filter and reads the
 * state once. Each XKB event then triggers Refresh, and changed is emitted only when a state
 * actually differs. Without XKB, or off xcb, the states stay nullopt.
 */
#include "controls/lock_keys.h"

#include <QCoreApplication>
#include <QGuiApplication>

#ifdef VARNELLO_HAVE_XKB
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#endif

LockKeys::LockKeys(QObject* parent) : QObject(parent) {
#ifdef VARNELLO_HAVE_XKB
  // Only the xcb platform has an X display to ask.
  if (QGuiApplication::platformName() != QLatin1StringView("xcb")) return;
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return;
  int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor)) return;
  // display_ is set only once the extension answers, and the filter is installed right after, so a
  // set display_ means a filter to remove.
  display_ = display;
  xkbEventBase_ = eventBase;
  // Num Lock is whichever modifier the keyboard map gives its key (none: unknown).
  numLockMask_ = XkbKeysymToModifiers(display, XK_Num_Lock);
  // Told of every change of the locked modifiers, whichever program has the keyboard.
  XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbModifierLockMask, XkbModifierLockMask);
  XFlush(display);
  QCoreApplication::instance()->installNativeEventFilter(this);
  // Gives the getters a value before any lock key changes.
  Refresh();
#endif
}

LockKeys::~LockKeys() {
  if (display_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void LockKeys::Refresh() {
#ifdef VARNELLO_HAVE_XKB
  auto* display = static_cast<Display*>(display_);
  XkbStateRec state{};
  // If the state cannot be read, both states become unknown.
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) {
    caps_.reset();
    num_.reset();
  } else {
    // Caps Lock is the core Lock modifier.
    caps_ = (state.locked_mods & LockMask) != 0;
    // A mask of 0 means the keyboard map gives Num Lock no modifier.
    if (numLockMask_) num_ = (state.locked_mods & numLockMask_) != 0;
    else num_.reset();
  }
#endif
}

bool LockKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifdef VARNELLO_HAVE_XKB
  if (display_ && eventType == "xcb_generic_event_t") {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client. Every XKB event shares the extension's
    // base code, so any of them triggers a refresh.
    if ((event->response_type & 0x7f) == xkbEventBase_) {
      const std::optional<bool> caps = caps_, num = num_;
      Refresh();
      if (caps != caps_ || num != num_) emit changed();
    }
  }
#else
  (void)eventType;
  (void)message;
#endif
  // Never consumes the event, so Qt handles it as usual.
  return false;
}
