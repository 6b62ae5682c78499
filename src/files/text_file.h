#pragma once
// Documents, the page template and the working files are files of bytes in the
// platform's code page (UTF-8 here). Reading and writing them must never lose a
// byte: whatever is not valid UTF-8 is carried through the text as a lone
// surrogate and written back as the same byte.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>


// Bytes to text. Valid UTF-8 becomes its characters; every byte that is not
// part of a valid sequence (stray continuation bytes, overlong forms, encoded
// surrogates, code points above U+10FFFF, truncated sequences, 0xC0, 0xC1,
// 0xF5..0xFF) becomes the lone surrogate U+DC00 + byte, i.e. U+DC80..U+DCFF.
QString DecodeText(const QByteArray& bytes);

// The exact inverse of DecodeText: a lone U+DC80..U+DCFF becomes that raw byte,
// everything else its UTF-8. Other unpaired surrogates (which DecodeText never
// produces) become the UTF-8 of U+FFFD. EncodeText(DecodeText(b)) == b for
// every byte string b.
QByteArray EncodeText(QStringView text);

// NormalizeLineBreaks (every CR LF, lone CR and lone LF becomes one CR LF, the
// text control's line break) lives with the text control; readers that fill a
// control use it on the decoded text.

// The result of a file operation. On failure `error` names the file and the
// reason (the system's own words where the system gave the reason) and `text`
// is empty.
struct TextFileResult {
  bool ok = false;
  QString text;
  QString error;
};

// What a read may take. A file larger than `maxBytes`, or one that keeps
// giving bytes past it (a kernel file that reports no size), is refused.
// Before the reader sets memory aside for a file's bytes it asks `admit`
// with their number; a non-empty answer refuses the file with that reason
// (the document loads check the memory the whole load will need).
inline constexpr qint64 kDefaultReadLimitBytes = qint64(1) << 30;
struct ReadLimits {
  qint64 maxBytes = kDefaultReadLimitBytes;
  std::function<QString(qint64 bytes)> admit;
};

struct FileBytesResult {
  bool ok = false;
  bool missing = false;  // failed because there is no such file
  QByteArray bytes;
  QString error;
};

// The whole file's bytes. Only a regular file is read (a link is followed):
// a folder, FIFO, device or socket is refused without being opened, and
// nothing waits: a file that would make the reader wait for data is refused.
// Every program read of a file goes through here.
FileBytesResult ReadFileBytes(const QString& path, const ReadLimits& limits = {});

// The start of the file up to and including its `count`-th line end (CR LF,
// a lone CR or a lone LF), or the whole file when it has fewer lines: a
// reader that needs only the first lines never takes the rest. Opened and
// refused as ReadFileBytes does.
FileBytesResult ReadFileLines(const QString& path, int count, const ReadLimits& limits = {});

// The whole file, decoded with DecodeText; line breaks are left as they are.
// Fails as ReadFileBytes does, and for a missing file.
TextFileResult ReadTextFile(const QString& path, const ReadLimits& limits = {});

// As ReadTextFile, except that a file that does not exist is read as an empty
// text without error (the page template, the settings).
TextFileResult ReadWholeFileIfAny(const QString& path, const ReadLimits& limits = {});

// Replaces the file with EncodeText(text) followed by CR LF, so an empty text
// gives a file of exactly two bytes. Only a regular file or a new name is
// written: a folder, FIFO, device, socket or kernel file is left untouched and
// the save fails. A link is followed and stays a link.
//
// A new file, or a regular file with one name that the saver owns in a folder
// the saver may write, gets the bytes in a temporary file beside it that is
// then renamed over it, with the old owner, group and mode. Any other file
// (more than one name, another owner, a folder the saver may not write) is
// written in place, so that every name, the owner and the group stay; its old
// bytes are kept in memory first and written back when the save fails. Room
// for the new bytes is taken before the first old byte is overwritten. When
// anything fails (no such folder, no permission, the disk is full) the old
// file keeps every byte and the result is a failure naming the reason.
//
// Documents and settings are flushed to the disk before the rename, so a crash
// just after a save keeps them. A working file that is rewritten on every key
// (the designer's preview page) and that nothing needs after a crash may skip
// that wait: it is still replaced whole, in one step, but the system writes it
// out when it likes.
enum class FlushToDisk { Yes, No };
TextFileResult WriteTextFile(const QString& path, QStringView text, FlushToDisk flush = FlushToDisk::Yes);

// As WriteTextFile, with the bytes exactly as given (no CR LF added).
TextFileResult WriteFileBytes(const QString& path, const QByteArray& bytes, FlushToDisk flush = FlushToDisk::Yes);
