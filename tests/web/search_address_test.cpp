/*
 * Checks BuildSearchAddress against a table of rows, each an endpoint, a query text and the exact
 * address expected. That address is the endpoint as given, then "/search?q=", then the
 * percent-encoded text, then a fixed tail. The rows show that the text is encoded as UTF-8 bytes,
 * that letters, digits and "-._~" pass unchanged, and that blanks, line breaks and query keys
 * inside the text are kept but encoded.
 */
#include "web/search_address.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "support/qt_printers.h"

namespace {

// One row; `what` is streamed into the failure message so a failing row can be told from the
// others.
struct SearchCase {
  const char* what;
  QString endpoint;
  QString text;
  QString address;
};

TEST(BuildSearchAddress, QueryTextIsEncodedAndTheRestIsFixed) {
  const QString google = QStringLiteral("http://www.google.com");
  // Every expected address ends with this tail whatever the text, so only the q value varies
  // between rows.
  const QString tail = QStringLiteral("&ie=UTF-8&oe=UTF-8&hl=en&meta=");
  // In the third row, "a&b c#d+e%41" becomes "a%26b%20c%23d%2Be%2541"; the "%" is encoded too, so
  // "%41" reaches the server as those three characters.
  const std::vector<SearchCase> cases = {
      {"plain word", google, QStringLiteral("varnello"), google + QStringLiteral("/search?q=varnello") + tail},
      {"empty text", google, QString(), google + QStringLiteral("/search?q=") + tail},
      {"characters that would end or change the query", google, QStringLiteral("a&b c#d+e%41"),
       google + QStringLiteral("/search?q=a%26b%20c%23d%2Be%2541") + tail},
      {"blanks are kept, not trimmed", google, QStringLiteral("  two  "),
       google + QStringLiteral("/search?q=%20%20two%20%20") + tail},
      {"unreserved characters stay", google, QStringLiteral("A-z_0.9~"),
       google + QStringLiteral("/search?q=A-z_0.9~") + tail},
      {"query keys in the text", google, QStringLiteral("x=1&hl=de"),
       google + QStringLiteral("/search?q=x%3D1%26hl%3Dde") + tail},
      {"slash, question mark, quotes, angle brackets", google, QStringLiteral("/?'\"<>"),
       google + QStringLiteral("/search?q=%2F%3F%27%22%3C%3E") + tail},
      {"non-ASCII as UTF-8", google, QStringLiteral("caf\u00e9 \u20ac \U0001F600"),
       google + QStringLiteral("/search?q=caf%C3%A9%20%E2%82%AC%20%F0%9F%98%80") + tail},
      {"line break and tab", google, QStringLiteral("a\r\nb\tc"),
       google + QStringLiteral("/search?q=a%0D%0Ab%09c") + tail},
      {"endpoint used exactly as given", QStringLiteral("https://search.example.org:8080"), QStringLiteral("q"),
       QStringLiteral("https://search.example.org:8080/search?q=q") + tail},
      {"empty endpoint", QString(), QStringLiteral("x"), QStringLiteral("/search?q=x") + tail},
  };
  // EXPECT_EQ does not stop the loop, so every row is checked and each failure carries its row's
  // description.
  for (const SearchCase& c : cases) {
    EXPECT_EQ(BuildSearchAddress(c.endpoint, c.text), c.address) << c.what;
  }
}

}  // namespace
