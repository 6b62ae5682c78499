#include "services/out_of_memory.h"

#include "services/questions.h"

QString OutOfMemoryMessage() {
  return QStringLiteral(
      "There is not enough memory to finish this command, so it was stopped. Your documents are still open; "
      "save your work.");
}

void SayOutOfMemory() {
  // The memory the command wanted is free again once it has stopped; if even
  // the message cannot be had, the program carries on without it.
  try {
    MsgBox(OutOfMemoryMessage(), Buttons::Ok, Icon::Exclamation);
  } catch (const std::bad_alloc&) {
  }
}
