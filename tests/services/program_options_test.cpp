// The program's options file: names, values, and what it ignores.
#include <gtest/gtest.h>

#include "services/program_options.h"
#include "support/qt_printers.h"

// Each case parses its text over the same defaults and checks only the fields it names;
// SCOPED_TRACE labels any failure with the case's description.
TEST(ProgramOptions, ValuesOverTheDefaults) {
  ProgramOptions defaults;
  // homePage is set by the test, so the first case shows ParseOptions keeps a default it is not
  // given.
  defaults.homePage = QStringLiteral("/app/tipsandtricks.html");
  struct Case {
    const char* what;
    QString text;
    std::function<void(const ProgramOptions&)> check;
  } cases[] = {
      {"nothing: the defaults", QString(),
       [&](const ProgramOptions& o) {
         EXPECT_EQ(o.homePage, defaults.homePage);
         EXPECT_EQ(o.searchEndpoint, QStringLiteral("https://www.google.com"));
         // The defaults include three retriever addresses; only their count is checked.
         EXPECT_EQ(o.retrieverAddresses.size(), 3);
         EXPECT_EQ(o.downloadStallMs, 30000);
         EXPECT_EQ(o.maxOpenBytes, qint64(1) << 30);
         EXPECT_EQ(o.assumeAvailableBytes, 0);
       }},
      {"the load limits", QStringLiteral("max-open-bytes = 5000\nassume-available-bytes = 70000\n"),
       [](const ProgramOptions& o) {
         EXPECT_EQ(o.maxOpenBytes, 5000);
         EXPECT_EQ(o.assumeAvailableBytes, 70000);
       }},
      {"names with blanks and comments, any line end",
       QStringLiteral("# mine\r\nhome-page = /x/home.html # my home\rsearch-endpoint=http://127.0.0.1:8080\n"
                      "download-stall-ms = 250\ndownload-max-bytes = 1000\n"),
       [](const ProgramOptions& o) {
         EXPECT_EQ(o.homePage, QStringLiteral("/x/home.html"));
         EXPECT_EQ(o.searchEndpoint, QStringLiteral("http://127.0.0.1:8080"));
         EXPECT_EQ(o.downloadStallMs, 250);
         EXPECT_EQ(o.downloadMaxBytes, 1000);
       }},
      {"a list of addresses", QStringLiteral("retriever-addresses = http://a/ http://b/"),
       [](const ProgramOptions& o) {
         // A list value is split on blanks into separate addresses.
         EXPECT_EQ(o.retrieverAddresses, QStringList({QStringLiteral("http://a/"), QStringLiteral("http://b/")}));
       }},
      {"unknown names, bad numbers and lines without = change nothing",
       QStringLiteral("colour = red\ndownload-stall-ms = soon\ndownload-max-bytes = -5\njust words\n= 5\n"
                      "max-open-bytes = 0\nassume-available-bytes = lots\n"),
       [](const ProgramOptions& o) {
         EXPECT_EQ(o.downloadStallMs, 30000);
         EXPECT_EQ(o.downloadMaxBytes, 64LL * 1024 * 1024);
         EXPECT_EQ(o.maxOpenBytes, qint64(1) << 30);
         EXPECT_EQ(o.assumeAvailableBytes, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The checks run inside each case's lambda, which receives the parsed options.
    c.check(ParseOptions(c.text, defaults));
  }
}
