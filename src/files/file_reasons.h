#pragma once
// The words of the file messages: the file's name as the person knows it,
// the system's own reason for an error number, what a file is when it is
// not a regular one, and sizes.
#include <QString>

// "Cannot read "PATH": REASON" and "Cannot save "PATH": REASON".
QString ReadFailure(const QString& path, const QString& reason);
QString SaveFailure(const QString& path, const QString& reason);

// The system's text for an error number, as strerror gives it ("No space
// left on device"); never empty.
QString SystemReason(int errorNumber);

// Why a file of this kind (st_mode) is no document: "it is a FIFO (named
// pipe), not a file", "it is a device, not a file", ...
QString NotAFileReason(unsigned mode);

// "1000 bytes", "97.7 kB", "1.0 GB".
QString ShownSize(qint64 bytes);

// Said when memory runs out in the middle of reading or saving.
QString NotEnoughMemoryReason();
