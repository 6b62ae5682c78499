/*
 * Tests the text-file layer. DecodeText turns file bytes into a QString in which each byte that is
 * not part of a valid UTF-8 sequence becomes the lone unit U+DC00 plus that byte. EncodeText turns
 * those units back into the same bytes, so any byte string makes the round trip exactly.
 * ReadTextFile, ReadWholeFileIfAny, WriteTextFile, WriteFileBytes and ReadFileLines are then run
 * against real files in a QTemporaryDir. The checks cover the saved bytes, the CR LF that
 * WriteTextFile appends, replacement of the old file as a whole, error messages that name the
 * path, and failed saves that leave nothing behind. Files are set up and read back with
 * PutFileBytes and FileBytes, and cases that depend on permissions are skipped when running as
 * root.
 */
#include "files/text_file.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <vector>

namespace {

// Builds a byte array with one char per value, so NUL and bytes above 0x7F can be written inline.
QByteArray Bytes(std::initializer_list<unsigned> values) {
  QByteArray b;
  for (unsigned v : values) b.append(char(v));
  return b;
}

// Builds a QString unit by unit, so lone surrogates such as 0xDC80 can be placed where a string
// literal could not carry them.
QString Units(std::initializer_list<char16_t> units) {
  QString s;
  for (char16_t u : units) s.append(QChar(u));
  return s;
}

// Byte dump for failure messages, printed as space-separated lowercase hex pairs.
std::string Hex(const QByteArray& b) { return b.toHex(' ').toStdString(); }
// Unit dump for failure messages: each UTF-16 unit is printed as four hex digits and a space, so
// U+00E9 prints as "00e9 ".
std::string Hex(const QString& s) {
  std::string out;
  for (QChar c : s) out += QString::number(c.unicode(), 16).rightJustified(4, u'0').toStdString() + " ";
  return out;
}

// Permission cases are skipped when the effective user id is 0, since root ignores file modes.
bool IsRunningAsRoot() { return geteuid() == 0; }

// ---------------------------------------------------------------- decoding

struct DecodeCase {
  // Label printed with a failing case.
  const char* what;
  // The file bytes and the exact UTF-16 units they must decode to; the same pair is also checked
  // in the other direction through EncodeText.
  QByteArray bytes;
  QString text;
};

// Each case checks both directions. Valid UTF-8 decodes to its code point, and four-byte forms
// decode to a surrogate pair. Each byte of an invalid, overlong, surrogate-encoding, out-of-range
// or truncated sequence becomes its own escape, U+DC00 plus the byte. In "lead then valid char"
// the first 0xC3 cannot be followed by another 0xC3, so it escapes alone to U+DCC3, while the
// second 0xC3 0xA9 still decodes to U+00E9.
TEST(DecodeText, ValidSequencesAndEscapedBytes) {
  const std::vector<DecodeCase> cases = {
      {"empty", QByteArray(), QString()},
      {"ascii with NUL", Bytes({'a', 0x00, 'b'}), Units({u'a', 0x0000, u'b'})},
      {"two-byte", Bytes({0xC3, 0xA9}), Units({0x00E9})},
      {"smallest two-byte", Bytes({0xC2, 0x80}), Units({0x0080})},
      {"three-byte", Bytes({0xE2, 0x82, 0xAC}), Units({0x20AC})},
      {"last before surrogates", Bytes({0xED, 0x9F, 0xBF}), Units({0xD7FF})},
      {"U+FFFF", Bytes({0xEF, 0xBF, 0xBF}), Units({0xFFFF})},
      {"four-byte", Bytes({0xF0, 0x9F, 0x98, 0x80}), Units({0xD83D, 0xDE00})},
      {"U+10FFFF", Bytes({0xF4, 0x8F, 0xBF, 0xBF}), Units({0xDBFF, 0xDFFF})},
      {"stray continuation", Bytes({'a', 0x80, 'b'}), Units({u'a', 0xDC80, u'b'})},
      {"0xFF and 0xFE", Bytes({0xFF, 0xFE}), Units({0xDCFF, 0xDCFE})},
      {"0xF5 lead", Bytes({0xF5, 0x80, 0x80, 0x80}), Units({0xDCF5, 0xDC80, 0xDC80, 0xDC80})},
      {"overlong two-byte", Bytes({0xC0, 0xAF}), Units({0xDCC0, 0xDCAF})},
      {"overlong C1", Bytes({0xC1, 0xBF}), Units({0xDCC1, 0xDCBF})},
      {"overlong three-byte", Bytes({0xE0, 0x80, 0xAF}), Units({0xDCE0, 0xDC80, 0xDCAF})},
      {"overlong four-byte", Bytes({0xF0, 0x8F, 0xBF, 0xBF}), Units({0xDCF0, 0xDC8F, 0xDCBF, 0xDCBF})},
      {"encoded surrogate", Bytes({0xED, 0xA0, 0x80}), Units({0xDCED, 0xDCA0, 0xDC80})},
      {"encoded escape itself", Bytes({0xED, 0xB2, 0x80}), Units({0xDCED, 0xDCB2, 0xDC80})},
      {"above U+10FFFF", Bytes({0xF4, 0x90, 0x80, 0x80}), Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
      {"truncated then ascii", Bytes({0xE2, 0x82, 'A'}), Units({0xDCE2, 0xDC82, u'A'})},
      {"truncated at end", Bytes({'x', 0xF0, 0x9F, 0x98}), Units({u'x', 0xDCF0, 0xDC9F, 0xDC98})},
      {"lead then valid char", Bytes({0xC3, 0xC3, 0xA9}), Units({0xDCC3, 0x00E9})},
      {"lone lead at end", Bytes({0xC3}), Units({0xDCC3})},
  };
  // The encode check is what makes the escapes reversible. The "encoded escape itself" case shows
  // that UTF-8 bytes spelling an escape unit are themselves escaped, so a decoded U+DC80 comes
  // back as the single byte 0x80.
  for (const auto& c : cases) {
    const QString decoded = DecodeText(c.bytes);
    EXPECT_EQ(decoded, c.text) << c.what << ": got " << Hex(decoded);
    EXPECT_EQ(EncodeText(c.text), c.bytes) << c.what << ": encoded " << Hex(EncodeText(c.text));
  }
}

// Text that DecodeText does not produce, paired with the bytes EncodeText must give for it.
struct EncodeCase {
  const char* what;
  QString text;
  QByteArray bytes;
};

// Surrogates that are neither in a whole pair nor in U+DC80..U+DCFF have no byte to go back to, so
// each becomes U+FFFD, encoded as EF BF BD. In "two highs then low" the first high has no low
// after it and is replaced, while the second high pairs with U+DE00. In "escape after pair" the
// U+DC80 that follows a complete pair stays an escape and gives byte 0x80.
TEST(EncodeText, UnpairedSurrogatesThatAreNotEscapes) {
  const QByteArray fffd = Bytes({0xEF, 0xBF, 0xBD});
  const std::vector<EncodeCase> cases = {
      {"lone high", Units({u'a', 0xD800, u'b'}), "a" + fffd + "b"},
      {"high at end", Units({0xDBFF}), fffd},
      {"low below escapes", Units({0xDC7F}), fffd},
      {"low above escapes", Units({0xDD00}), fffd},
      {"two highs then low", Units({0xD83D, 0xD83D, 0xDE00}), fffd + Bytes({0xF0, 0x9F, 0x98, 0x80})},
      {"escape after pair", Units({0xD83D, 0xDE00, 0xDC80}), Bytes({0xF0, 0x9F, 0x98, 0x80, 0x80})},
      {"reversed pair", Units({0xDE00, 0xD83D}), fffd + fffd},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EncodeText(c.text), c.bytes) << c.what << ": got " << Hex(EncodeText(c.text));
}

// Decoded text holds surrogates only as whole pairs or as escapes U+DC80..U+DCFF.
bool OnlyPairsAndEscapes(const QString& s) {
  // Walks the units left to right. A high surrogate must be followed by a low one, and the two are
  // skipped together; a low surrogate met on its own is allowed only inside the escape range.
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t u = s[i].unicode();
    if (QChar::isHighSurrogate(u)) {
      // A high surrogate at the end, or before a unit that is not a low surrogate, counts as
      // unpaired.
      if (i + 1 >= s.size() || !QChar::isLowSurrogate(s[i + 1].unicode())) return false;
      ++i;
    } else if (QChar::isLowSurrogate(u) && (u < 0xDC80 || u > 0xDCFF)) {
      return false;
    }
  }
  return true;
}

// Fuzzes the round trip: decoded random bytes must hold only pairs and escapes, and must encode
// back to the very same bytes.
TEST(DecodeText, RandomBytesRoundTripExactly) {
  // A fixed seed makes each run draw the same byte strings, so a failure can be reproduced from
  // its printed hex.
  std::mt19937 rng(20240611);
  // Bytes from mostly-high ranges make many near-valid sequences.
  const std::vector<std::pair<int, int>> ranges = {{0, 255}, {0x80, 0xFF}, {0xC0, 0xF7}};
  // Rounds cycle through the three ranges and through lengths 0..63; round 4, for example, draws 4
  // bytes mostly from 0x80..0xFF.
  for (int round = 0; round < 3000; ++round) {
    const auto [lo, hi] = ranges[round % ranges.size()];
    std::uniform_int_distribution<int> byte(lo, hi);
    std::uniform_int_distribution<int> mix(0, 3);
    std::uniform_int_distribution<int> cont(0x80, 0xBF);
    const int length = round % 64;
    QByteArray bytes;
    // About one byte in four (when mix gives 0) is forced to a continuation byte 0x80..0xBF, so
    // truncated and overlong sequences come up often.
    for (int i = 0; i < length; ++i) bytes.append(char(mix(rng) == 0 ? cont(rng) : byte(rng)));
    const QString text = DecodeText(bytes);
    // ASSERT stops at the first bad string instead of reporting every later round as well.
    ASSERT_TRUE(OnlyPairsAndEscapes(text)) << Hex(bytes);
    ASSERT_EQ(EncodeText(text), bytes) << Hex(bytes);
  }
}

// Compares DecodeText and EncodeText with Qt's own UTF-8 conversion on text Qt converts
// losslessly. There are 500 strings of 40 code points each, drawn from the one-byte and two-byte
// ranges, from three-byte values below the surrogates, and from the supplementary planes.
TEST(DecodeText, AgreesWithQtOnValidUtf8) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> plane(0, 3);
  for (int round = 0; round < 500; ++round) {
    QString text;
    for (int i = 0; i < 40; ++i) {
      char32_t c = 0;
      switch (plane(rng)) {
        case 0: c = std::uniform_int_distribution<char32_t>(0, 0x7F)(rng); break;
        case 1: c = std::uniform_int_distribution<char32_t>(0x80, 0x7FF)(rng); break;
        case 2: c = std::uniform_int_distribution<char32_t>(0x800, 0xD7FF)(rng); break;
        default: c = std::uniform_int_distribution<char32_t>(0x10000, 0x10FFFF)(rng); break;
      }
      // fromUcs4 turns a supplementary code point into its surrogate pair.
      text.append(QString::fromUcs4(&c, 1));
    }
    const QByteArray utf8 = text.toUtf8();
    ASSERT_EQ(DecodeText(utf8), text) << Hex(utf8);
    ASSERT_EQ(EncodeText(text), utf8) << Hex(text);
  }
}

// ---------------------------------------------------------------- line breaks

TEST(TextFile, ReadAndSaveKeepEveryByteAndAddCrLf) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Mixes valid multi-byte characters, invalid bytes that must come back as escapes, and a lone LF
  // and a lone CR in the last line.
  const QByteArray original = QByteArray("<p>caf\xC3\xA9 \xE2\x82\xAC 10\xF0\x9F\x98\x80</p>\r\n") +
                              Bytes({0xFF, 0xFE, 0x80, 0xC0, 0xAF, 0xED, 0xA0, 0x80, 0xE2, 0x82}) +
                              QByteArray("\nlone LF\rlone CR");
  const QString source = dir.filePath("page.html");
  PutFileBytes(source, original);

  const TextFileResult read = ReadTextFile(source);
  ASSERT_TRUE(read.ok) << read.error.toStdString();
  EXPECT_TRUE(read.text.startsWith(QStringLiteral("<p>caf\u00E9 \u20AC 10")));
  EXPECT_TRUE(read.text.contains(QStringLiteral("\nlone LF\rlone CR")));  // read leaves breaks alone

  const QString copy = dir.filePath("copy.html");
  // WriteTextFile adds one CR LF after the text and otherwise writes each decoded unit back as it
  // came, escapes included.
  const TextFileResult saved = WriteTextFile(copy, read.text);
  ASSERT_TRUE(saved.ok) << saved.error.toStdString();
  EXPECT_EQ(FileBytes(copy), original + "\r\n") << Hex(FileBytes(copy));

  // Reopening and saving again over the same file gains one more CR LF.
  const TextFileResult again = ReadTextFile(copy);
  ASSERT_TRUE(again.ok);
  ASSERT_TRUE(WriteTextFile(copy, again.text).ok);
  EXPECT_EQ(FileBytes(copy), original + "\r\n\r\n");
}

// Writes over a 5000-byte file in both flush modes. Each result must be the text plus CR LF with
// nothing of the old content. Afterwards the folder must hold only doc.html, so no temporary copy
// is left.
TEST(TextFile, SavedSizes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("doc.html");
  PutFileBytes(path, QByteArray(5000, 'x'));  // a longer old file must not leave a tail

  const std::vector<std::pair<QString, QByteArray>> cases = {
      {"", "\r\n"},
      {"<br>", "<br>\r\n"},
      {QStringLiteral("\u00E9"), "\xC3\xA9\r\n"},
      {Units({0xDCFF, 0xDC80}), Bytes({0xFF, 0x80, '\r', '\n'})},
  };
  // Each case writes over the file the previous case left, so later cases also check that a
  // shorter file fully replaces a longer one.
  for (const FlushToDisk flush : {FlushToDisk::Yes, FlushToDisk::No}) {
    // Puts the long file back before the second flush mode runs.
    PutFileBytes(path, QByteArray(5000, 'x'));
    for (const auto& [text, bytes] : cases) {
      const TextFileResult r = WriteTextFile(path, text, flush);
      ASSERT_TRUE(r.ok) << r.error.toStdString();
      EXPECT_EQ(FileBytes(path), bytes) << Hex(text) << (flush == FlushToDisk::No ? " unflushed" : "");
    }
    // Hidden is included so that a dot-named leftover would also be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.html"});
  }
}

// A working file written without waiting for the disk is still a new file put
// in place in one step, with the old one's permissions.
TEST(TextFile, AnUnflushedWriteReplacesTheFileWholeKeepingItsPermissions) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("tempprellwick.html");
  // A file that did not exist before is created readable by others and writable by its owner.
  ASSERT_TRUE(WriteTextFile(path, u"first", FlushToDisk::No).ok);
  EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOwner),
            QFileDevice::ReadOther | QFileDevice::WriteOwner)
      << "a new file is readable by others, as a saved one is";
  // A mode that the next save must carry over to the replacement file.
  const QFileDevice::Permissions kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(path, kept));
  // A reader that opened the old file keeps reading the old bytes: the file is replaced, not rewritten.
  QFile reader(path);
  ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
  ASSERT_TRUE(WriteTextFile(path, u"second", FlushToDisk::No).ok);
  // The handle opened before the save still reads "first\r\n". That holds only if the new bytes
  // went into a different file, which then took the name.
  EXPECT_EQ(reader.readAll(), QByteArray("first\r\n"));
  EXPECT_EQ(FileBytes(path), QByteArray("second\r\n"));
  // Mask of Qt's owner, group and other bits. It leaves out the User bits, which report the
  // running user's own access rather than the stored mode.
  const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);
  EXPECT_EQ(QFileInfo(path).permissions() & ownerGroupOther, kept & ownerGroupOther);
}

// WriteFileBytes stores bytes as given: no decoding and no CR LF. An empty array leaves a
// zero-length file where the 5000 bytes were.
TEST(TextFile, BytesAreSavedExactlyAsGiven) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("temp000.html");
  PutFileBytes(path, QByteArray(5000, 'x'));
  for (const QByteArray& bytes : {QByteArray("<p>\xff</p>"), QByteArray()}) {
    const TextFileResult r = WriteFileBytes(path, bytes);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(FileBytes(path), bytes) << "no CR LF added, no old tail left";
  }
  // A folder under the target name is refused, with a message saying it is a folder.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.html"));
  const TextFileResult refused = WriteFileBytes(dir.filePath("folder.html"), QByteArray());
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.error.contains("it is a folder, not a file")) << refused.error.toStdString();
}

// An empty file reads as success with empty text for both readers, not as missing and not as
// failed.
TEST(TextFile, ZeroByteFileReadsAsEmptyText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("empty.html");
  PutFileBytes(path, QByteArray());
  for (const auto& r : {ReadTextFile(path), ReadWholeFileIfAny(path)}) {
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_TRUE(r.error.isEmpty());
  }
}

// Each failing read returns ok false, empty text, and an error holding the path in native
// separators. ReadWholeFileIfAny differs only for a missing file, which it reports as ok with no
// text.
TEST(TextFile, ReadFailuresNameTheFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString missing = dir.filePath("missing-page.html");
  const QString folder = dir.filePath("a-folder.html");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString locked = dir.filePath("locked.html");
  PutFileBytes(locked, "secret");
  // An empty Permissions() leaves the file with no read bit for anyone.
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));

  struct ReadCase {
    const char* what;
    QString path;
    // When set, the case reads through ReadWholeFileIfAny instead of ReadTextFile.
    bool missingIsFine;
    bool ok;
    bool needsNonRoot;
  };
  const std::vector<ReadCase> cases = {
      {"missing", missing, false, false, false},
      {"missing, template reader", missing, true, true, false},
      {"folder", folder, false, false, false},
      {"folder, template reader", folder, true, false, false},
      {"no permission", locked, false, false, true},
      {"no permission, template reader", locked, true, false, true},
  };
  for (const auto& c : cases) {
    if (c.needsNonRoot && IsRunningAsRoot()) continue;  // root reads any file
    const TextFileResult r = c.missingIsFine ? ReadWholeFileIfAny(c.path) : ReadTextFile(c.path);
    EXPECT_EQ(r.ok, c.ok) << c.what;
    EXPECT_TRUE(r.text.isEmpty()) << c.what;
    if (c.ok) {
      EXPECT_TRUE(r.error.isEmpty()) << c.what;
    } else {
      EXPECT_TRUE(r.error.contains(QDir::toNativeSeparators(c.path))) << c.what << ": " << r.error.toStdString();
    }
  }
  EXPECT_TRUE(ReadTextFile(missing).error.contains(QStringLiteral("does not exist")));
  EXPECT_TRUE(ReadTextFile(folder).error.contains(QStringLiteral("folder")));
  // Gives the owner read and write back on the locked file once the checks are done.
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Each failing save, in both flush modes, must return ok false with an error naming the path. It
// must also leave the old file's bytes and the folder's listing as they were.
TEST(TextFile, FailedSaveLeavesEverythingAsItWas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray oldBytes = Bytes({'o', 'l', 'd', 0xFF, '\r', '\n'});

  // A folder where the file should go, with a file inside that must survive.
  const QString folder = dir.filePath("target.html");
  ASSERT_TRUE(QDir().mkdir(folder));
  PutFileBytes(folder + "/inner.txt", oldBytes);

  // A read-only folder holding the old file (permissions bind only non-root).
  const QString roFolder = dir.filePath("readonly");
  ASSERT_TRUE(QDir().mkdir(roFolder));
  const QString inRoFolder = roFolder + "/page.html";
  PutFileBytes(inRoFolder, oldBytes);
  // The owner may list and enter this folder but cannot create or remove entries in it.
  QFile::setPermissions(roFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

  // A read-only file in a writable folder.
  const QString roFile = dir.filePath("readonly.html");
  PutFileBytes(roFile, oldBytes);
  // Only the owner may read, so the file cannot be opened for writing, while its folder still
  // allows new entries beside it.
  QFile::setPermissions(roFile, QFileDevice::ReadOwner);

  struct SaveCase {
    const char* what;
    QString path;
    QString oldFile;  // a file whose bytes must stay oldBytes; empty: none
    bool needsNonRoot;
  };
  const std::vector<SaveCase> cases = {
      {"target is a folder", folder, folder + "/inner.txt", false},
      {"folder does not exist", dir.filePath("no/such/folder/page.html"), QString(), false},
      {"inside /proc", QStringLiteral("/proc/varnello-no-such-file.html"), QString(), false},
      // (A file already in a read-only folder is saved in place: see
      // special_files_test.cpp.)
      {"new name in a read-only folder", roFolder + "/new.html", inRoFolder, true},
      {"read-only file", roFile, roFile, true},
      {"no name", QString(), QString(), false},
  };
  for (const auto& c : cases) {
    if (c.needsNonRoot && IsRunningAsRoot()) continue;  // root may write anywhere
    for (const FlushToDisk flush : {FlushToDisk::Yes, FlushToDisk::No}) {
      const TextFileResult r = WriteTextFile(c.path, QStringLiteral("new text"), flush);
      EXPECT_FALSE(r.ok) << c.what;
      EXPECT_FALSE(r.error.isEmpty()) << c.what;
      EXPECT_TRUE(r.error.contains(QDir::toNativeSeparators(c.path))) << c.what << ": " << r.error.toStdString();
      if (!c.oldFile.isEmpty()) {
        EXPECT_EQ(FileBytes(c.oldFile), oldBytes) << c.what;
      }
    }
  }
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // A failed save does not create the missing parent folders.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("no")));
  // No temporary files are left behind.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"inner.txt"});
  EXPECT_EQ(QDir(roFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
  // Gives the owner write access on roFolder again, which removing page.html needs when
  // QTemporaryDir cleans up.
  QFile::setPermissions(roFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

// ReadFileLines returns a prefix of the file that holds at least the first count line ends. Each
// case therefore checks that the result starts with the expected lines and that the file starts
// with the result.
TEST(ReadFileLines, StopsAfterTheLinesItNeeds) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("lines"));
  struct Case {
    QByteArray bytes;
    int count;
    QByteArray startsWith;  // what the result holds at least
  } cases[] = {
      {"a\r\nb\r\nc", 2, "a\r\nb\r\n"},
      {"a\rb\nc", 5, "a\rb\nc"},
      {"", 4, ""},
      // A CR LF split between two reads is one line end.
      {QByteArray(64 * 1024 - 1, 'x') + "\r\nsecond\r\nthird", 2, QByteArray(64 * 1024 - 1, 'x') + "\r\nsecond\r\n"},
  };
  // For "a\rb\nc" with 5 asked there are only two line ends, so the whole file comes back.
  for (const Case& c : cases) {
    PutFileBytes(path, c.bytes);
    // In the last case the CR is byte 65535 and its LF is byte 65536. Counting them as two line
    // ends would stop before "second", which the expected prefix rules out.
    const FileBytesResult r = ReadFileLines(path, c.count);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.bytes.startsWith(c.startsWith)) << c.bytes.left(40).toStdString();
    EXPECT_TRUE(c.bytes.startsWith(r.bytes));
  }
  // Four short lines before a long tail: the tail is not read.
  PutFileBytes(path, "1\n2\n3\n4\n" + QByteArray(4 * 1024 * 1024, 'z'));
  const FileBytesResult r = ReadFileLines(path, 4);
  ASSERT_TRUE(r.ok);
  // A 4 MiB tail checked against a 1 MiB limit shows that reading stopped soon after the fourth
  // LF.
  EXPECT_LT(r.bytes.size(), 1024 * 1024);
  // Refused as ReadFileBytes refuses: a folder, a FIFO, nothing there.
  EXPECT_FALSE(ReadFileLines(dir.path(), 1).ok);
  // A missing path is reported through the missing flag.
  EXPECT_TRUE(ReadFileLines(dir.filePath(QStringLiteral("none")), 1).missing);
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  // Creates a named pipe that the owner can read and write; ReadFileLines must return it as not
  // ok.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(ReadFileLines(fifo, 1).ok);
}
