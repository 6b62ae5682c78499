#pragma once
// When memory runs out in the middle of a command, the command ends there and
// the person is told; the program and every other document carry on.
#include <QString>
#include <new>

// The message of a command that ran out of memory.
QString OutOfMemoryMessage();

// Tells the person that the command ran out of memory (a message box).
void SayOutOfMemory();

// Runs `command`; when it runs out of memory (std::bad_alloc) it ends there
// with the message instead of taking the program down. False then.
template <typename Command>
bool RunGuarded(Command&& command) {
  try {
    command();
    return true;
  } catch (const std::bad_alloc&) {
    SayOutOfMemory();
    return false;
  }
}
