// "settings.qdat" read and written as bytes: line ends of every kind, short,
// long and binary files, colour lines, and the third line kept byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "files/text_file.h"
#include "services/app_folder.h"
#include "services/settings.h"
#include "services/settings_file.h"
#include "support/drive_runner.h"

namespace {

// Points the app folder at a fresh temporary folder and clears Settings before and after each
// test, so no test sees another's values.
struct SettingsFolder : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override {
    AppFolder::Set(dir.path());
    Settings() = {};
  }
  void TearDown() override { Settings() = {}; }
  QString path() const { return dir.filePath(QStringLiteral("settings.qdat")); }
};

// Builds a QStringList from UTF-8 literals to keep the expected lines short.
QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList out;
  for (const char* l : lines) out << QString::fromUtf8(l);
  return out;
}

}  // namespace

// SettingsLines ends a line at CR LF, a lone LF or a lone CR, returns no empty piece after a final
// line end, and stops after the requested count.
TEST(SettingsLines, EveryKindOfLineEndEndsALine) {
  struct Case {
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"255\r\n65280\r\nspare\r\nBob\r\n", Lines({"255", "65280", "spare", "Bob"})},
      {"255\n65280\nspare\nBob\n", Lines({"255", "65280", "spare", "Bob"})},
      {"255\r65280\rspare\rBob\r", Lines({"255", "65280", "spare", "Bob"})},
      {"255\r\n65280\nspare\rBob", Lines({"255", "65280", "spare", "Bob"})},
      // CR LF is one line end; LF CR is two.
      {"1\n\r2\r\n3", Lines({"1", "", "2", "3"})},
      {"\r\n\r\n\r\nBob\r\n", Lines({"", "", "", "Bob"})},
      {"only", Lines({"only"})},
      {"one\r\n", Lines({"one"})},
      {"", {}},
      {"\r\n", Lines({""})},
      // Lines after the fourth are not read.
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6", Lines({"1", "2", "3", "4"})},
  };
  // Empty input gives no lines at all, while a single CR LF gives one empty line.
  for (const Case& c : cases) EXPECT_EQ(SettingsLines(c.bytes, 4), c.lines) << c.bytes.toStdString();
  // With a count of 2, the "c" after the second line end is never returned.
  EXPECT_EQ(SettingsLines("a\r\nb\r\nc", 2), Lines({"a", "b"}));
}

// ApplySettingsLines fills background colour, text box colour, reserved setting and user name in
// that order. A short list sets only its first fields, and an empty line still overwrites its
// field with an empty value.
TEST(SettingsLines, FewerLinesLeaveTheRestAsTheyWere) {
  SettingsValues v{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("Ann")};
  ApplySettingsLines(Lines({"255", ""}), v);
  EXPECT_EQ(v.BackgroundColor, QStringLiteral("255"));
  EXPECT_EQ(v.TextBoxColor, QString());
  EXPECT_EQ(v.ReservedSetting, QStringLiteral("3"));
  EXPECT_EQ(v.UserName, QStringLiteral("Ann"));
  // An empty list changes nothing.
  ApplySettingsLines({}, v);
  EXPECT_EQ(v.UserName, QStringLiteral("Ann"));
}

// Only ASCII decimal digits count, with blanks allowed around them, for values from 0 to 16777215
// (0xFFFFFF). Signs, hex forms, fractions, inner blanks, other digits and values past 24 bits give
// no colour.
TEST(SettingColour, OnlyDecimalColoursApply) {
  struct Case {
    const char* line;
    std::optional<Colour> colour;
  } cases[] = {
      {"0", 0},
      {"255", 0x0000FF},
      {"16777215", 0xFFFFFF},
      {" 4194304 ", 0x400000},
      {"000064", 64},
      {"16777216", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"blue", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {"&HFF", std::nullopt},
      {"0x10", std::nullopt},
      {"12.5", std::nullopt},
      {"12 34", std::nullopt},
      {"\xef\xbc\x91", std::nullopt},  // a full-width digit one
  };
  for (const Case& c : cases) EXPECT_EQ(SettingColour(QString::fromUtf8(c.line)), c.colour) << c.line;
}

// Writing always emits four lines ended by CR LF, so the unset colours and reserved setting appear
// as empty lines.
TEST_F(SettingsFolder, AFirstSaveWithOnlyANameWritesThreeEmptyLinesAndTheName) {
  Settings().UserName = QStringLiteral("Bob");
  QString error;
  ASSERT_TRUE(WriteSettingsFile(&error)) << error.toStdString();
  EXPECT_EQ(ReadBytes(path()), QByteArray("\r\n\r\n\r\nBob\r\n"));
}

// Three rounds of read and write must return the third line's exact bytes every time, drop the
// fifth line and write the new name.
TEST_F(SettingsFolder, TheThirdLineSurvivesEverySaveByteForByte) {
  // Invalid UTF-8, a NUL, a tab, a lone surrogate's bytes and a valid letter.
  const QByteArray third("\xff\xfe\x00\tx\xed\xa0\x80\xc3\xa9\x80", 11);
  WriteBytes(path(), "255\n65280\n" + third + "\nBob\nignored fifth line\n");
  for (int save = 0; save < 3; ++save) {
    ASSERT_TRUE(ReadSettingsFile());
    Settings().UserName = QStringLiteral("Ann");
    ASSERT_TRUE(WriteSettingsFile(nullptr));
    // Every line end comes back as CR LF.
    EXPECT_EQ(ReadBytes(path()), "255\r\n65280\r\n" + third + "\r\nAnn\r\n");
  }
}

// A missing file, a folder and a FIFO all make reading fail and leave Settings alone; with a FIFO,
// a reader that waited for a writer would hang the test.
TEST_F(SettingsFolder, MissingFileFolderOrFifoReadsNothingAndNeverWaits) {
  Settings().UserName = QStringLiteral("kept");
  EXPECT_FALSE(ReadSettingsFile());
  QDir(dir.path()).mkdir(QStringLiteral("settings.qdat"));
  EXPECT_FALSE(ReadSettingsFile());
  EXPECT_FALSE(ReadSettingsColours());
  QDir(dir.path()).rmdir(QStringLiteral("settings.qdat"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
  EXPECT_FALSE(ReadSettingsFile());
  EXPECT_EQ(Settings().UserName, QStringLiteral("kept"));
}

// Writing where a folder stands must fail with a message naming the file, keep the folder's
// content and leave no stray file, hidden ones included, in the app folder.
TEST_F(SettingsFolder, AFailedSaveSaysWhyAndLeavesWhatWasThere) {
  // A folder in the file's place (root may write anywhere else).
  QDir(dir.path()).mkpath(QStringLiteral("settings.qdat"));
  WriteBytes(path() + QStringLiteral("/inner"), "kept");
  Settings().UserName = QStringLiteral("New");
  QString error;
  EXPECT_FALSE(WriteSettingsFile(&error));
  EXPECT_TRUE(error.contains(QStringLiteral("settings.qdat"))) << error.toStdString();
  EXPECT_EQ(ReadBytes(path() + QStringLiteral("/inner")), QByteArray("kept"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Only the two colours are read: the reserved setting keeps the empty value from SetUp, and the
// name keeps "Ann".
TEST_F(SettingsFolder, ColoursOnlyReadsTheFirstTwoLines) {
  WriteBytes(path(), "1\r\n2\r\n3\r\nBob\r\n");
  Settings().UserName = QStringLiteral("Ann");
  ASSERT_TRUE(ReadSettingsColours());
  EXPECT_EQ(Settings().BackgroundColor, QStringLiteral("1"));
  EXPECT_EQ(Settings().TextBoxColor, QStringLiteral("2"));
  EXPECT_EQ(Settings().ReservedSetting, QString());
  EXPECT_EQ(Settings().UserName, QStringLiteral("Ann"));
}

TEST_F(SettingsFolder, LongAndOddFilesReadTheirFirstLines) {
  // A CR LF split over the reader's chunks, long lines, a huge tail.
  const QByteArray longLine(64 * 1024 - 1, 'x');
  WriteBytes(path(), longLine + "\r\n" + "2\r\n" + QByteArray(300000, 'r') + "\r\nBob\r\n" +
                         QByteArray(8 * 1024 * 1024, '\0'));
  ASSERT_TRUE(ReadSettingsFile());
  // fromLatin1 gives the expected text here because the line is plain ASCII.
  EXPECT_EQ(Settings().BackgroundColor, QString::fromLatin1(longLine));
  EXPECT_EQ(Settings().TextBoxColor, QStringLiteral("2"));
  EXPECT_EQ(Settings().ReservedSetting.size(), 300000);
  EXPECT_EQ(Settings().UserName, QStringLiteral("Bob"));

  // Binary without a line end: one line, every byte kept.
  QByteArray binary;
  // Every byte value except CR and LF, so the whole file is one line.
  for (int i = 0; i < 256; ++i)
    if (i != '\r' && i != '\n') binary += char(i);
  WriteBytes(path(), binary);
  Settings() = {};
  ASSERT_TRUE(ReadSettingsFile());
  // EncodeText turns the stored text back into bytes, and equality shows each byte survives,
  // including those that are not valid UTF-8.
  EXPECT_EQ(EncodeText(Settings().BackgroundColor), binary);
  EXPECT_EQ(Settings().TextBoxColor, QString());
}
