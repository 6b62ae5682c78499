#pragma once
// The program's own options beyond the user's four settings: values a user
// may set in "options.qdat" in the application folder, one "name = value" a
// line ("#" starts a comment). The program never writes that file; a missing
// file, an unknown name or a value that does not read leaves the default.
#include <QString>
#include <QStringList>

#include "files/text_file.h"

inline constexpr const char16_t* kOptionsFileName = u"options.qdat";

struct ProgramOptions {
  // The preview's Home and Search pages: a local path or an address.
  QString homePage;    // default: the tips page in the application folder
  QString searchPage = QStringLiteral("https://www.google.com/");
  // The web search's endpoint: scheme and host, no trailing slash.
  QString searchEndpoint = QStringLiteral("https://www.google.com");
  // The source retriever's preset addresses, the first shown at start.
  QStringList retrieverAddresses = {QStringLiteral("http://www.example.com/"),
                                    QStringLiteral("http://www.debian.org/"),
                                    QStringLiteral("http://checkip.amazonaws.com/")};
  // A download that hears nothing for this long ends; a longer page is cut.
  int downloadStallMs = 30000;
  qint64 downloadMaxBytes = 64LL * 1024 * 1024;
  // The largest document "Open File" and the page template load.
  qint64 maxOpenBytes = kDefaultReadLimitBytes;
  // Memory taken as available for a load instead of what the system
  // reports; 0: ask the system. For trying out a machine short of memory.
  qint64 assumeAvailableBytes = 0;
};

// The options of the running program.
const ProgramOptions& Options();
// Reads "options.qdat" from the application folder over the defaults.
void LoadOptions();
// The options a text of "name = value" lines gives over the defaults.
ProgramOptions ParseOptions(const QString& text, const ProgramOptions& defaults);
