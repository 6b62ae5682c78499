#pragma once
// The Caps Lock and Num Lock states, where the platform can tell them: on X11
// through the keyboard extension, followed as the keys change (in any
// program). Elsewhere (offscreen, Wayland) the states are unknown and nothing
// claims one.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <optional>

class LockKeys : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  explicit LockKeys(QObject* parent = nullptr);
  ~LockKeys() override;

  // nullopt: this display cannot tell.
  std::optional<bool> CapsLock() const { return caps_; }
  std::optional<bool> NumLock() const { return num_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  void changed();

 private:
  void Refresh();

  void* display_ = nullptr;  // the X display, when there is one
  int xkbEventBase_ = -1;
  unsigned numLockMask_ = 0;
  std::optional<bool> caps_;
  std::optional<bool> num_;
};
