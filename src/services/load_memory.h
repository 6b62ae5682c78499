#pragma once
// Whether a document fits in memory before it is loaded: a file too big for
// the machine is refused with a message instead of taking the program down.
#include <QString>

#include "files/text_file.h"

// The memory available for a new load, in bytes: the "assume-available-bytes"
// option when it is set, else MemAvailable of /proc/meminfo; -1 when unknown.
qint64 AvailableMemoryBytes();

// The most memory loading a file of `fileBytes` bytes into a document takes
// at once: the file's bytes, their text, and what the text control holds.
qint64 DocumentLoadBytes(qint64 fileBytes);

// Empty when a file of `fileBytes` bytes fits in the memory available; else
// the reason, with both figures.
QString LoadMemoryRefusal(qint64 fileBytes);

// The limits of a document read: at most the "max-open-bytes" option, and
// only what fits in memory.
ReadLimits DocumentReadLimits();
