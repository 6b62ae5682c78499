#pragma once
// Documents, the page template and the working files are files of bytes in the
// platform's code page (UTF-8 here). Reading and writing them must never lose a
// byte: whatever is not valid UTF-8 is carried through the text as a lone
// surrogate and written back as the same byte.
#include <QByteArray>
#include <QString>
#include <QStringView>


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
// reason and `text` is empty.
struct TextFileResult {
  bool ok = false;
  QString text;
  QString error;
};

// The whole file, decoded with DecodeText; line breaks are left as they are.
// Fails for a missing file, a folder, or a file that cannot be opened or read.
TextFileResult ReadTextFile(const QString& path);

// As ReadTextFile, except that a file that does not exist is read as an empty
// text without error (the page template, the settings).
TextFileResult ReadWholeFileIfAny(const QString& path);

// Replaces the file with EncodeText(text) followed by CR LF, so an empty text
// gives a file of exactly two bytes. The bytes go to a temporary file in the
// same folder that is then renamed over the target: when anything fails (no
// such folder, a read-only folder or file, the target is a folder, the disk is
// full) the old file keeps every byte and the result is a failure.
//
// Documents and settings are flushed to the disk before the rename, so a crash
// just after a save keeps them. A working file that is rewritten on every key
// (the designer's preview page) and that nothing needs after a crash may skip
// that wait: it is still replaced whole, in one step, but the system writes it
// out when it likes.
enum class FlushToDisk { Yes, No };
TextFileResult WriteTextFile(const QString& path, QStringView text, FlushToDisk flush = FlushToDisk::Yes);
