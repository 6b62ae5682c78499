#include "app/varnello_application.h"

#include <atomic>
#include <new>

#include "services/out_of_memory.h"

VarnelloApplication::VarnelloApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VarnelloApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    // Told once the handler is left: the failure may have come in the middle
    // of a paint or a layout, where a message box must not open. Several
    // failures before then make one message. Events of other threads come
    // here too; the message is always shown by this, the main, thread.
    static std::atomic<bool> told = false;
    if (!told.exchange(true)) {
      try {
        QMetaObject::invokeMethod(
            this,
            [] {
              told = false;
              SayOutOfMemory();
            },
            Qt::QueuedConnection);
      } catch (const std::bad_alloc&) {
        told = false;
      }
    }
    return false;
  }
}
