// HttpGet over https, against a real server on 127.0.0.1 whose certificate
// comes from an authority made for the tests (tests/support/test_certificates.h).
// The plain http exchange is tested through ReadUrlText.
#include "web/http_exchange.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/http_test_server.h"
#include "support/qt_printers.h"
#include "support/test_certificates.h"

namespace {

// Twenty seconds: a bound no correct exchange reaches, so only a hang ends by it.
constexpr int kGenerousMs = 20000;

QUrl UrlOf(const HttpTestServer& server, const char* target) { return QUrl(server.url(QString::fromLatin1(target))); }

TEST(HttpGet, SecurePagesArriveWholeAndAskedOnce) {
  // A 16-byte pattern with some bytes above 0x7F, repeated 20000 times: 320000 bytes in all.
  const QByteArray big = QByteArray("<p>caf\xC3\xA9 \xFF</p>\r\n").repeated(20000);
  struct Case {
    const char* what;
    HttpResponse response;
    QByteArray body;
  };
  const std::vector<Case> cases = {
      {"with a length", HttpResponse::Page(big), big},
      {"in pieces", HttpResponse::PageInPieces({big.left(7), big.mid(7, 100000), big.mid(100007)}), big},
      {"chunked", HttpResponse::Chunked({big.left(1000), big.mid(1000)}), big},
      {"until the server closes", HttpResponse::UntilClose(big), big},
      {"empty", HttpResponse::Page(""), ""},
  };
  // Each case gets a new server, so its recorded requests hold only this exchange.
  for (const Case& c : cases) {
    HttpTestServer server(TestServerTls());
    server.serve("/page?q=1", c.response);
    // The third argument bounds the body size, and 0 leaves it unbounded, as the 320000-byte pages
    // show; the last names the authorities trusted.
    const HttpAnswer got = HttpGet(UrlOf(server, "/page?q=1"), kGenerousMs, 0, TestAuthority());
    EXPECT_EQ(got.end, HttpEnd::Whole) << c.what << ": " << got.error.toStdString();
    EXPECT_EQ(got.status, 200) << c.what;
    EXPECT_TRUE(got.body == c.body) << c.what << ": " << got.body.size() << " bytes of " << c.body.size();
    const std::vector<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << c.what;
    // Comparing the whole head rules out any header beyond these three.
    EXPECT_EQ(requests[0].head, "GET /page?q=1 HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server.port()) +
                                    "\r\nUser-Agent: vb wininet\r\nConnection: close\r\n")
        << c.what;
  }
}

TEST(HttpGet, SecureAnswersKeepStatusLocationAndWhereTheyEnded) {
  HttpTestServer server(TestServerTls());
  server.serve("/moved", HttpResponse::Redirect(301, "/there"));
  server.serve("/cut", HttpResponse::CloseMidBody("half", 100));
  // The head announces 100 bytes but only 4 follow, and the server then holds the connection open,
  // so only the silence bound can end the read.
  server.serve("/silent", HttpResponse::Stall(HttpResponse::Head(200, 100) + "some"));

  const HttpAnswer moved = HttpGet(UrlOf(server, "/moved"), kGenerousMs, 0, TestAuthority());
  EXPECT_EQ(moved.end, HttpEnd::Whole);
  EXPECT_EQ(moved.status, 301);
  EXPECT_EQ(moved.location, "/there");
  EXPECT_EQ(moved.body, "moved");

  const HttpAnswer missing = HttpGet(UrlOf(server, "/nowhere"), kGenerousMs, 0, TestAuthority());
  EXPECT_EQ(missing.end, HttpEnd::Whole);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "<html>no page here</html>");

  const HttpAnswer cut = HttpGet(UrlOf(server, "/cut"), kGenerousMs, 0, TestAuthority());
  EXPECT_EQ(cut.end, HttpEnd::BrokeOff);
  EXPECT_EQ(cut.body, "half");

  // 3000 ms instead of the generous bound, so the stall ends the test quickly.
  const HttpAnswer silent = HttpGet(UrlOf(server, "/silent"), 3000, 0, TestAuthority());
  EXPECT_EQ(silent.end, HttpEnd::Stalled);
  EXPECT_EQ(silent.body, "some");

  // A bound of 3 bytes on the 5-byte body "moved" keeps "mov" and reports TooLarge.
  const HttpAnswer large = HttpGet(UrlOf(server, "/moved"), kGenerousMs, 3, TestAuthority());
  EXPECT_EQ(large.end, HttpEnd::TooLarge);
  EXPECT_EQ(large.body, "mov");

  // One target per call, in call order: the 301 was reported, not followed, and nothing was asked
  // twice.
  EXPECT_EQ(server.targets(), (std::vector<QByteArray>{"/moved", "/nowhere", "/cut", "/silent", "/moved"}));
  EXPECT_TRUE(server.waitForConnectionsEnded(5));
}

// The server must prove its name with a certificate from a trusted authority;
// otherwise nothing is sent at all.
TEST(HttpGet, SecureServersThatCannotProveTheirNameAreNeverAsked) {
  struct Case {
    const char* what;
    QSslConfiguration server;
    QList<QSslCertificate> trusted;
  };
  // An empty trusted list leaves the test authority unknown, so even the right name fails.
  const std::vector<Case> cases = {
      {"certificate for another name", TestServerTlsForAnotherName(), TestAuthority()},
      {"authority not trusted", TestServerTls(), {}},
  };
  for (const Case& c : cases) {
    HttpTestServer server(c.server);
    server.serve("/page", HttpResponse::Page("secret"));
    const HttpAnswer got = HttpGet(UrlOf(server, "/page"), kGenerousMs, 0, c.trusted);
    EXPECT_EQ(got.end, HttpEnd::NoAnswer) << c.what;
    EXPECT_EQ(got.status, 0) << c.what;
    EXPECT_TRUE(got.body.isEmpty()) << c.what;
    EXPECT_FALSE(got.error.isEmpty()) << c.what;
    // No request reached the server: the exchange stopped at the handshake.
    EXPECT_TRUE(server.requests().empty()) << c.what;
  }
}

}  // namespace
