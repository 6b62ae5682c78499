// The memory check before a document loads: the machine's figure from
// /proc/meminfo, or the option that stands in for it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "controls/text_box_memory.h"
#include "files/file_reasons.h"
#include "services/app_folder.h"
#include "services/load_memory.h"
#include "services/program_options.h"
#include "support/qt_printers.h"

namespace {

// Options read from a folder of the test's own; the defaults come back after.
struct WithOptions : ::testing::Test {
  QTemporaryDir dir;
  void Use(const QByteArray& options) {
    QFile f(dir.filePath(QStringLiteral("options.qdat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(options);
    f.close();
    AppFolder::Set(dir.path());
    LoadOptions();
  }
  void TearDown() override {
    QFile::remove(dir.filePath(QStringLiteral("options.qdat")));
    LoadOptions();
  }
};

}  // namespace

TEST_F(WithOptions, TheMachinesFigureComesFromTheKernel) {
  Use("");
  const qint64 available = AvailableMemoryBytes();
  EXPECT_GT(available, qint64(16) << 20) << "a machine that runs these tests has more than 16 MB free";
  // Nothing the size of the machine's memory fits: the load takes more than a byte a byte.
  EXPECT_FALSE(LoadMemoryRefusal(available).isEmpty());
  EXPECT_TRUE(LoadMemoryRefusal(1000).isEmpty());
}

TEST_F(WithOptions, TheOptionStandsInForTheMachine) {
  Use("assume-available-bytes = 70000\n");
  EXPECT_EQ(AvailableMemoryBytes(), 70000);
  const qint64 fits = 70000 / DocumentLoadBytes(1);
  EXPECT_TRUE(LoadMemoryRefusal(fits).isEmpty());
  EXPECT_EQ(LoadMemoryRefusal(fits + 1),
            QStringLiteral("loading it needs about %1 of memory, and only 68.4 kB is available")
                .arg(ShownSize(DocumentLoadBytes(fits + 1))));
}

TEST(LoadMemory, TheEstimateCountsTheReadBufferAndTheTextControl) {
  // The bytes, their UTF-16 text and the control's own share per character.
  EXPECT_EQ(DocumentLoadBytes(1000), 1000 * (1 + 2 + kTextBoxBytesPerCharacter));
}

TEST_F(WithOptions, DocumentReadsStopAtMaxOpenBytesAndTheMemory) {
  Use("max-open-bytes = 100\nassume-available-bytes = 700\n");
  const QString page = dir.filePath(QStringLiteral("page.html"));
  struct Row {
    int size;
    bool ok;
    QString said;
  } rows[] = {
      {100, true, {}},
      {101, false, QStringLiteral("it is larger than 100 bytes")},
  };
  for (const Row& row : rows) {
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(row.size, 'x'));
    f.close();
    const TextFileResult r = ReadTextFile(page, DocumentReadLimits());
    EXPECT_EQ(r.ok, row.ok) << row.size << ": " << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(row.said)) << r.error.toStdString();
  }
  Use("max-open-bytes = 1000\nassume-available-bytes = 699\n");
  const TextFileResult r = ReadTextFile(page, DocumentReadLimits());
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.contains(QStringLiteral("only 699 bytes is available"))) << r.error.toStdString();
}
