// ReadUrlText against a real HTTP server on 127.0.0.1 that runs in a thread of
// its own (tests/support/http_test_server.h).
#include "web/read_url_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <string>
#include <vector>

#include "files/text_file.h"
#include "support/http_test_server.h"
#include "support/qt_printers.h"
#include "support/test_certificates.h"

namespace {

// A page of exactly `size` bytes mixing ASCII, two-, three- and four-byte
// UTF-8 and bytes that are not UTF-8 at all, cut wherever the size falls (so
// the last character may be cut in half, which must survive too).
QByteArray MixedBytes(qsizetype size) {
  // MixedBytes repeats this 35-byte pattern and cuts the result, so the cut falls at varying
  // points: 256 = 7 × 35 + 11 stops the eighth copy after 11 bytes, two bytes into its first
  // three-byte sequence.
  static const QByteArray pattern = "<p>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 [\xFF\x80\xC3] \xE2\x82 ok</p>\r\n";
  QByteArray bytes;
  while (bytes.size() < size) bytes += pattern;
  // Whole patterns are added until size is reached or passed, then the surplus is cut; size 0
  // gives an empty array.
  bytes.truncate(size);
  return bytes;
}

// Shows at most limit bytes as space-separated hex, with " ..." when more were left out, so
// failure messages stay short.
std::string Hex(const QByteArray& b, qsizetype limit = 64) {
  return b.left(limit).toHex(' ').toStdString() + (b.size() > limit ? " ..." : "");
}

// The text must be the bytes, decoded once, and give back every byte.
void ExpectText(const UrlText& got, const QByteArray& bytes, const char* what) {
  // Comparing the sizes first gives a readable message when the texts differ greatly.
  EXPECT_EQ(got.text.size(), DecodeText(bytes).size()) << what;
  EXPECT_TRUE(got.text == DecodeText(bytes)) << what;
  // EncodeText must return the exact bytes, including the cut and invalid ones, so whatever
  // DecodeText does with them has to be reversible.
  const QByteArray back = EncodeText(got.text);
  EXPECT_EQ(back.size(), bytes.size()) << what;
  EXPECT_TRUE(back == bytes) << what << "\n  got:  " << Hex(back) << "\n  want: " << Hex(bytes);
}

// Builds the limits from one stall bound in milliseconds; the size bound defaults to 64 MiB
// (67108864 bytes) and the redirect bound to 10. The cases below show that a size bound of 0 means
// none and that a redirect bound of 0 follows no redirect.
UrlReadLimits Limits(int stallMs, qint64 maxBytes = 64LL * 1024 * 1024, int maxRedirects = 10) {
  UrlReadLimits limits;
  limits.stallTimeoutMs = stallMs;
  limits.maxBytes = maxBytes;
  limits.maxRedirects = maxRedirects;
  return limits;
}

// Bound for the cases that must end on their own: long enough never to be the
// reason a correct download ends, short enough that a hang fails the test.
const UrlReadLimits kGenerous = Limits(20000);

// ------------------------------------------------------------------ the request

TEST(ReadUrlText, RequestIsAPlainGetWithTheProgramsUserAgent) {
  HttpTestServer server;
  server.serve("/page?x=1&y=%20z", HttpResponse::Page("hello"));

  // The query is left as typed, including the escape.
  const UrlText got = ReadUrlText(server.url(QStringLiteral("/page?x=1&y=%20z")), kGenerous);
  EXPECT_EQ(got.text, QStringLiteral("hello"));

  const std::vector<RecordedRequest> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const RecordedRequest& r = requests[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.target, "/page?x=1&y=%20z");
  // values lists every value the header was sent with, so a list of one means it was sent exactly
  // once.
  EXPECT_EQ(r.values("User-Agent"), QList<QByteArray>{"vb wininet"}) << r.head.toStdString();
  EXPECT_EQ(r.values("Host"), QList<QByteArray>{"127.0.0.1:" + QByteArray::number(server.port())});
  EXPECT_EQ(r.values("Connection"), QList<QByteArray>{"close"});
  // Nothing else: no compression is asked for, and nothing is asked on behalf
  // of a stored copy, a proxy or a user.
  EXPECT_EQ(r.head, "GET /page?x=1&y=%20z HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server.port()) +
                        "\r\nUser-Agent: vb wininet\r\nConnection: close\r\n");
  // These loops hold the rule that a cache header, if any, may only refuse a stored copy.
  for (const QByteArray& value : r.values("Cache-Control")) EXPECT_EQ(value, "no-cache");
  for (const QByteArray& value : r.values("Pragma")) EXPECT_EQ(value, "no-cache");
  for (const QByteArray& name : r.names()) {
    // Header names compare without regard to case, so they are lowered first.
    const QByteArray lower = name.toLower();
    EXPECT_FALSE(lower.startsWith("proxy-")) << name.toStdString();
    EXPECT_FALSE(lower.startsWith("if-")) << name.toStdString();
    EXPECT_NE(lower, "via");
    EXPECT_NE(lower, "forwarded");
    EXPECT_NE(lower, "x-forwarded-for");
    EXPECT_NE(lower, "authorization");
    EXPECT_NE(lower, "cookie");
  }
}

// Qt never sends requests for 127.0.0.1 through a proxy anyway, so this asks
// a server on another address of this machine.
TEST(ReadUrlText, GoesStraightToTheServerWhateverProxyIsSet) {
  QHostAddress own;
  for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
    // The last non-loopback IPv4 address found wins; IPv6 ones are passed over.
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) own = a;
  }
  if (own.isNull()) GTEST_SKIP() << "this machine has no address but the loopback one";

  // One server on the found address, the proxy on the loopback one.
  HttpTestServer server(own);
  HttpTestServer proxy;
  server.serve("/page", HttpResponse::Page("straight"));
  // A proxy is asked with the absolute address as its request target, so the proxy serves its
  // decoy page under that whole address.
  const QByteArray address = server.url(QStringLiteral("/page")).toLatin1();
  proxy.serve(address, HttpResponse::Page("through the proxy"));

  const QNetworkProxy before = QNetworkProxy::applicationProxy();
  QNetworkProxy::setApplicationProxy(
      QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.port()));
  // The address is the server's own non-loopback one, so Qt would route it through the proxy if
  // ReadUrlText let it.
  const UrlText got = ReadUrlText(QString::fromLatin1(address), kGenerous);
  // The setting is restored before any check, so a failed expectation cannot leave the proxy in
  // place for later tests.
  QNetworkProxy::setApplicationProxy(before);

  EXPECT_EQ(got.text, QStringLiteral("straight"));
  EXPECT_EQ(server.targets(), std::vector<QByteArray>{"/page"});
  // The proxy did not even accept a connection, so nothing was tried through it.
  EXPECT_EQ(proxy.connectionsAccepted(), 0);
}

// The path and query go out as the address spells them; the fragment stays
// home.
TEST(ReadUrlText, TheRequestTargetIsThePathAndQueryAsTyped) {
  HttpTestServer server;
  // Each pair is what follows the host and port, and the target the server must see: an empty path
  // becomes /, the fragment is dropped, percent-escapes and + stay as typed, characters outside
  // ASCII go out as percent-encoded UTF-8, and a leading // stays part of the path instead of
  // starting a host.
  const std::vector<std::pair<QString, QByteArray>> cases = {
      {"", "/"},
      {"/", "/"},
      {"?q=1", "/?q=1"},
      {"/page#part", "/page"},
      {"/a%2Fb/c?x=%3D&y=a+b", "/a%2Fb/c?x=%3D&y=a+b"},
      {"/caf\u00e9?q=\u20ac", "/caf%C3%A9?q=%E2%82%AC"},
      {"//double", "//double"},
  };
  std::vector<QByteArray> expected;
  for (const auto& [tail, target] : cases) {
    // The tail is appended straight after the port, with no slash added by the test.
    const UrlText got = ReadUrlText(QStringLiteral("http://127.0.0.1:%1").arg(server.port()) + tail, kGenerous);
    EXPECT_TRUE(got.complete) << tail.toStdString() << ": " << got.problem.toStdString();
    expected.push_back(target);
  }
  // One target per case, in order, so no case sent a second request.
  EXPECT_EQ(server.targets(), expected);
}

TEST(ReadUrlText, NothingIsReadFromACache) {
  HttpTestServer server;
  // Headers that would let a cache keep the page for an hour and revalidate it by ETag or date.
  const QByteArray cacheable =
      "Cache-Control: public, max-age=3600\r\nETag: \"v1\"\r\nLast-Modified: Mon, 01 Jan 2024 00:00:00 GMT\r\n";
  server.serve("/news", HttpResponse::Page("first edition", 200, cacheable));
  EXPECT_EQ(ReadUrlText(server.url(QStringLiteral("/news")), kGenerous).text, QStringLiteral("first edition"));

  // Serving the path again replaces the page, so getting "first edition" now would mean a stored
  // copy was used.
  server.serve("/news", HttpResponse::Page("second edition", 200, cacheable));
  EXPECT_EQ(ReadUrlText(server.url(QStringLiteral("/news")), kGenerous).text, QStringLiteral("second edition"));

  const std::vector<RecordedRequest> requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  // The second request carries no conditional header either, so nothing was revalidated from a
  // stored copy.
  EXPECT_TRUE(requests[1].values("If-None-Match").isEmpty()) << requests[1].head.toStdString();
  EXPECT_TRUE(requests[1].values("If-Modified-Since").isEmpty()) << requests[1].head.toStdString();
}

// ------------------------------------------------------------------ whole pages

struct WholePage {
  const char* what;
  HttpResponse response;
  QByteArray bytes;
  // Cases that do not test the bounds read with the generous ones.
  UrlReadLimits limits = kGenerous;
};

TEST(ReadUrlText, PagesArriveByteForByte) {
  using R = HttpResponse;
  const QByteArray big = MixedBytes(300000);
  // A 200 head declaring chunked transfer; the raw cases below add their own chunk framing after
  // it.
  const QByteArray chunked = R::Head(200, -1, {}, "chunked");
  // Raw responses are lists of writes, each bytes with an optional delay in milliseconds before
  // it. Worked framing: sizes 5 and A (hex 10) give "hello" plus ten digits, 15 bytes, with the
  // extensions after ';' and the trailers after the 0 chunk dropped; 0005 reads as 5 and 000 as
  // the last chunk; a Content-Length of 3 beside chunked would have cut the page to "hel"; and
  // 1000 bytes under a bound of 1000 still count as whole, the bound being inclusive.
  const std::vector<WholePage> cases = {
      {"empty page", HttpResponse::Page(""), ""},
      {"one byte", HttpResponse::Page("x"), "x"},
      {"100 bytes", HttpResponse::Page(MixedBytes(100)), MixedBytes(100)},
      {"255 bytes", HttpResponse::Page(MixedBytes(255)), MixedBytes(255)},
      {"256 bytes", HttpResponse::Page(MixedBytes(256)), MixedBytes(256)},
      {"257 bytes", HttpResponse::Page(MixedBytes(257)), MixedBytes(257)},
      {"512 bytes", HttpResponse::Page(MixedBytes(512)), MixedBytes(512)},
      {"300,000 bytes", HttpResponse::Page(big), big},
      {"300,000 bytes in uneven pieces",
       HttpResponse::PageInPieces({big.left(1), big.mid(1, 70001), big.mid(70002, 3), big.mid(70005)}), big},
      {"NUL bytes", HttpResponse::Page(QByteArray("a\0b\0\0c", 6)), QByteArray("a\0b\0\0c", 6)},
      {"euro sign split across writes",
       HttpResponse::PageInPieces({"a\xE2\x82",
                                   "\xAC"
                                   "b"}),
       "a\xE2\x82\xAC"
       "b"},
      {"four-byte character split in three writes", HttpResponse::PageInPieces({"<\xF0", "\x9F\x98", "\x80>"}),
       "<\xF0\x9F\x98\x80>"},
      {"invalid bytes split across writes", HttpResponse::PageInPieces({"\xE2\x82", "x\xFF", "\x80"}),
       "\xE2\x82x\xFF\x80"},
      {"404 page", HttpResponse::Page("<h1>Not here \xC3\xA9</h1>", 404), "<h1>Not here \xC3\xA9</h1>"},
      {"500 page", HttpResponse::Page("<h1>Broken</h1>", 500), "<h1>Broken</h1>"},
      {"chunked", HttpResponse::Chunked({"<html>", "caf\xC3", "\xA9", "</html>"}), "<html>caf\xC3\xA9</html>"},
      {"chunked, large chunks", HttpResponse::Chunked({big.left(100000), big.mid(100000)}), big},
      {"no length, ends when the server closes", HttpResponse::UntilClose(MixedBytes(1000)), MixedBytes(1000)},
      // Nothing asked for compression; a server that compresses anyway sends
      // those bytes, and they are the source.
      {"compressed though nobody asked",
       HttpResponse::Page(qCompress(QByteArray("<p>squeezed \xE2\x82\xAC</p>")).mid(4), 200,
                          "Content-Encoding: deflate\r\n"),
       qCompress(QByteArray("<p>squeezed \xE2\x82\xAC</p>")).mid(4)},
      {"chunked with extensions, capital hex and trailers",
       R{{{chunked + "5;name=value\r\nhello\r\nA ; a=\"b;c\"\r\n0123456789\r\n0;last\r\nExpires: never\r\n"
                     "X-Sum: 1\r\n\r\n"}}},
       "hello0123456789"},
      {"chunked, sizes with leading zeros", R{{{chunked + "0005\r\nhello\r\n000\r\n\r\n"}}}, "hello"},
      {"chunked, framing split across writes",
       R{{{chunked}, {"5\r", 20}, {"\nhel", 20}, {"lo\r", 20}, {"\n0\r", 20}, {"\n\r\n", 20}}}, "hello"},
      {"chunked wins over a length", R{{{R::Head(200, 3, {}, "chunked") + "5\r\nhello\r\n0\r\n\r\n"}}}, "hello"},
      {"gzip then chunked: the chunks are undone, the gzip stays",
       R{{{R::Head(200, -1, {}, "gzip, chunked") + "4\r\n\x1F\x8B\x08\x08\r\n0\r\n\r\n"}}}, "\x1F\x8B\x08\x08"},
      {"interim responses before the page",
       R{{{"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\n" + R::Head(200, 5) +
           "hello"}}},
       "hello"},
      {"HTTP/1.0 without a length ends when the server closes",
       R{{{"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"}, {MixedBytes(700), 20}}}, MixedBytes(700)},
      {"lines ending in LF alone", R{{{"HTTP/1.1 200 OK\nContent-Length: 5\n\nhello"}}}, "hello"},
      {"a folded header line", R{{{"HTTP/1.1 200 OK\r\nX-Long: a\r\n b\r\nContent-Length: 5\r\n\r\nhello"}}}, "hello"},
      {"the same length twice", R{{{"HTTP/1.1 200 OK\r\nContent-Length: 5, 5\r\n\r\nhello"}}}, "hello"},
      {"head in pieces",
       R{{{"HTTP/1.1 2"}, {"00 OK\r\nContent-Le", 20}, {"ngth: 5\r\n\r", 20}, {"\nhel", 20}, {"lo", 20}}}, "hello"},
      {"bytes past the length are not the page", R{{{R::Head(200, 5) + "helloEXTRA"}}}, "hello"},
      // Whole by its own framing: the page is complete without waiting for
      // the server to close.
      {"whole page, connection held open", R::Stall(R::Head(200, 5) + "hello"), "hello"},
      {"empty page, connection held open", R::Stall(R::Head(200, 0)), ""},
      {"last chunk, connection held open", R::Stall(chunked + "5\r\nhello\r\n0\r\n\r\n"), "hello"},
      {"204 has no body, connection held open", R::Stall(R::Head(204, -1)), ""},
      {"exactly at the size bound", HttpResponse::Page(MixedBytes(1000)), MixedBytes(1000), Limits(20000, 1000)},
      {"no size bound", HttpResponse::Page(big), big, Limits(20000, 0)},
  };
  // A fresh server per case, so requests() counts only this download.
  for (const WholePage& c : cases) {
    HttpTestServer server;
    server.serve("/page", c.response);
    const UrlText got = ReadUrlText(server.url(QStringLiteral("/page")), c.limits);
    ExpectText(got, c.bytes, c.what);
    // opened, complete and an empty problem together mark a whole page, whatever its status; the
    // 404 and 500 pages count as whole.
    EXPECT_TRUE(got.opened) << c.what;
    EXPECT_TRUE(got.complete) << c.what << ": " << got.problem.toStdString();
    EXPECT_EQ(got.problem, QString()) << c.what;
    // Exactly one request: a page held open or split oddly was never asked for twice.
    EXPECT_EQ(server.requests().size(), 1u) << c.what;
  }
}

TEST(ReadUrlText, SchemeInAnyCaseAndSurroundingBlanks) {
  HttpTestServer server;
  server.serve("/page", HttpResponse::Page("found"));
  // The same address after each scheme spelling, with blanks, tabs or a line end around it.
  const QString tail = QStringLiteral("://127.0.0.1:%1/page").arg(server.port());
  const std::vector<QString> addresses = {
      QStringLiteral("http") + tail,
      QStringLiteral("HTTP") + tail,
      QStringLiteral("Http") + tail,
      QStringLiteral("  http") + tail + QStringLiteral("  "),
      QStringLiteral("\thttp") + tail + QStringLiteral("\r\n"),
  };
  for (const QString& address : addresses) {
    const UrlText got = ReadUrlText(address, kGenerous);
    EXPECT_EQ(got.text, QStringLiteral("found")) << address.toStdString();
    EXPECT_TRUE(got.complete) << address.toStdString();
  }
  // Each spelling produced exactly one request; none was refused.
  EXPECT_EQ(server.requests().size(), addresses.size());
}

// ------------------------------------------------------------------ cut short

struct CutShort {
  const char* what;
  HttpResponse response;
  // Stall bound of the case; the size bound matters only for the larger-than cases.
  UrlReadLimits limits;
  QByteArray bytes;     // what arrived and must be shown
  const char* problem;  // words the reason must contain
};

// The silent servers get a short bound when nothing is to arrive before the
// silence, and three seconds where something must arrive first, so that a
// busy machine (the whole suite runs in parallel) never turns one case into
// another.
TEST(ReadUrlText, DownloadsCutShortKeepWhatArrivedAndSayWhy) {
  const QByteArray big = MixedBytes(300000);
  // The bound shows in the wording: 300 ms of silence reads as "0.3 seconds", a bound of 1000
  // bytes as "1000 bytes" and one of 65536 bytes as "64 KB". Silence before any byte is "sent
  // nothing", after the head "sent nothing more". A page of 1001 bytes under a bound of 1000 keeps
  // the first 1000 and is not complete.
  const std::vector<CutShort> cases = {
      {"server closes inside the body", HttpResponse::CloseMidBody("first piece \xC3\xA9", 1000), kGenerous,
       "first piece \xC3\xA9", "before the whole page arrived"},
      {"server closes inside a chunked body",
       HttpResponse{{{HttpResponse::Head(200, -1, {}, "chunked") + "5\r\nhello\r\n8\r\nwor"}}}, kGenerous, "hellowor",
       "before the whole page arrived"},
      {"chunk size that is not a number",
       HttpResponse{{{HttpResponse::Head(200, -1, {}, "chunked") + "5\r\nhello\r\nzz\r\nmore\r\n0\r\n\r\n"}}},
       kGenerous, "hello", "before the whole page arrived (the server broke its chunked encoding)"},
      {"empty chunk-size line, which is not the last chunk",
       HttpResponse{{{HttpResponse::Head(200, -1, {}, "chunked") + "5\r\nhello\r\n\r\nmore\r\n0\r\n\r\n"}}},
       kGenerous, "hello", "the server broke its chunked encoding"},
      {"chunk longer than its size",
       HttpResponse{{{HttpResponse::Head(200, -1, {}, "chunked") + "5\r\nhelloXX\r\n0\r\n\r\n"}}}, kGenerous, "hello",
       "the server broke its chunked encoding"},
      {"server silent from the start", HttpResponse::Stall(""), Limits(300), "",
       "the server sent nothing for 0.3 seconds"},
      {"server silent inside the head", HttpResponse::Stall("HTTP/1.1 200 OK\r\nContent-"), Limits(300), "",
       "the server sent nothing for 0.3 seconds"},
      {"server silent after the head", HttpResponse::Stall(HttpResponse::Head(200, 1000)), Limits(3000), "",
       "sent nothing more for 3 seconds"},
      {"server silent inside the body", HttpResponse::Stall(HttpResponse::Head(200, 1000) + "partial \xE2\x82"),
       Limits(3000), "partial \xE2\x82", "sent nothing more for 3 seconds"},
      {"server silent inside a chunked body",
       HttpResponse::Stall(HttpResponse::Head(200, -1, {}, "chunked") + "5\r\nhello\r\n"), Limits(3000), "hello",
       "sent nothing more for 3 seconds"},
      {"silence measured from the last byte, not the start",
       [] {
         // The head announces 1000 bytes, then twenty 5-byte writes follow 200 ms apart; each gap
         // is far under the 3000 ms bound, so all 100 bytes arrive and the silence after them ends
         // the read.
         HttpResponse r = HttpResponse::Stall(HttpResponse::Head(200, 1000));
         for (int i = 0; i < 20; ++i) r.writes.push_back({"tick ", 200});  // 4 s in all, more than the bound
         return r;
       }(),
       Limits(3000), QByteArray("tick ").repeated(20), "sent nothing more for 3 seconds"},
      {"larger than the bound", HttpResponse::Page(big), Limits(20000, 1000), big.left(1000),
       "the page is larger than 1000 bytes; only the first 1000 bytes are shown"},
      {"one byte over the bound", HttpResponse::Page(MixedBytes(1001)), Limits(20000, 1000), MixedBytes(1000),
       "larger than 1000 bytes"},
      {"larger than the bound, in pieces", HttpResponse::PageInPieces({big.left(50000), big.mid(50000)}),
       Limits(20000, 64 * 1024), big.left(64 * 1024), "the page is larger than 64 KB; only the first 64 KB are shown"},
      {"larger than the bound, no length", HttpResponse::UntilClose(big), Limits(20000, 1000), big.left(1000),
       "larger than 1000 bytes"},
      {"larger than the bound, chunked", HttpResponse::Chunked({big.left(500), big.mid(500, 600)}), Limits(20000, 1000),
       big.left(1000), "larger than 1000 bytes"},
      {"larger than the bound, still sending", HttpResponse::Stall(HttpResponse::Head(200, 5000) + big.left(3000)),
       Limits(20000, 1000), big.left(1000), "larger than 1000 bytes"},
  };
  // Each case on a fresh server, so targets() holds only its own requests.
  for (const CutShort& c : cases) {
    HttpTestServer server;
    server.serve("/page", c.response);
    const UrlText got = ReadUrlText(server.url(QStringLiteral("/page")), c.limits);
    ExpectText(got, c.bytes, c.what);
    EXPECT_TRUE(got.opened) << c.what;
    EXPECT_FALSE(got.complete) << c.what;
    // The problem need only contain the expected words, so the rest of its wording may change.
    EXPECT_TRUE(got.problem.contains(QString::fromUtf8(c.problem))) << c.what << ": " << got.problem.toStdString();
    // One target only: a cut-short or stalled page is never asked for again.
    EXPECT_EQ(server.targets(), std::vector<QByteArray>{"/page"}) << c.what;
    // The download lets go of the connection when it returns.
    EXPECT_TRUE(server.waitForConnectionsEnded(1)) << c.what;
  }
}

// A connection that ends inside the response, at once or a moment after the
// last write. These are the moments at which an HTTP stack may send the
// request again behind the caller's back and then take a cut-short page for a
// whole one. Whether such a race shows depends on timing, so every case is
// asked ten times.
TEST(ReadUrlText, ConnectionsThatEndEarlyAreNeverAskedAgainNorTakenAsWhole) {
  using R = HttpResponse;
  // Heads only; the cases add the body bytes at which the connection ends.
  const QByteArray chunked = R::Head(200, -1, {}, "chunked");
  const QByteArray announced = R::Head(200, 1000);
  struct EndsEarly {
    const char* what;
    HttpResponse response;
    QByteArray bytes;
    bool opened;
    const char* problem;
  };
  // A connection that ends after a full head opens the page and keeps what came.
  const char* const cutShort = "before the whole page arrived (the server closed the connection)";
  // One that ends before the head is complete opens nothing.
  const char* const unanswered = "the address could not be opened: the server closed the connection without answering";
  // {"", 5} adds an empty write 5 ms later, so the connection ends a moment after the data instead
  // of at once.
  const std::vector<EndsEarly> cases = {
      {"inside a chunk, at once", R{{{chunked + "5\r\nhello\r\n8\r\nwor"}}}, "hellowor", true, cutShort},
      {"inside a chunk, a moment later", R{{{chunked + "5\r\nhello\r\n8\r\nwor"}, {"", 5}}}, "hellowor", true,
       cutShort},
      {"inside a chunk-size line", R{{{chunked + "5\r\nhello\r\n1"}}}, "hello", true, cutShort},
      {"after a chunked head", R{{{chunked}}}, "", true, cutShort},
      {"after a head with a length", R{{{announced}}}, "", true, cutShort},
      {"inside a body with a length, at once", R{{{announced + "partial"}}}, "partial", true, cutShort},
      {"inside a body with a length, a moment later", R{{{announced + "partial"}, {"", 5}}}, "partial", true, cutShort},
      {"inside the head", R{{{"HTTP/1.1 200 OK\r\nContent-"}}}, "", false, unanswered},
      {"before a word", R{}, "", false, unanswered},
  };
  // Ten rounds of every case, since a resend shows only when the close meets the right moment.
  for (int round = 0; round < 10; ++round) {
    for (const EndsEarly& c : cases) {
      HttpTestServer server;
      server.serve("/page", c.response);
      // With the generous bound, every case here must end because the connection closed, not
      // because time ran out.
      const UrlText got = ReadUrlText(server.url(QStringLiteral("/page")), kGenerous);
      ExpectText(got, c.bytes, c.what);
      EXPECT_EQ(got.opened, c.opened) << c.what;
      EXPECT_FALSE(got.complete) << c.what << " (round " << round << ")";
      EXPECT_TRUE(got.problem.contains(QString::fromUtf8(c.problem))) << c.what << ": " << got.problem.toStdString();
      EXPECT_EQ(server.targets(), std::vector<QByteArray>{"/page"}) << c.what << " (round " << round << ")";
      // One connection accepted: no second connection was opened to ask again.
      EXPECT_EQ(server.connectionsAccepted(), 1) << c.what;
    }
    if (::testing::Test::HasFailure()) break;  // one round shows it; more would only repeat it
  }
}

// ------------------------------------------------------------------ not opened

TEST(ReadUrlText, OnlyWebAddressesAreEverRequested) {
  HttpTestServer server;
  server.serve("/page", HttpResponse::Page("must not be read"));
  server.serve("/after", HttpResponse::Page("after"));
  // A real local file with known contents, reachable both by name and by a file address.
  QTemporaryFile local;
  ASSERT_TRUE(local.open());
  local.write("local secret");
  // Flushed so the bytes are on disk for anything that opens the file by name.
  local.flush();

  const QString port = QString::number(server.port());
  // Empty or blank input, other schemes, a bare file name, addresses with no scheme, and http
  // addresses with no host or a malformed one.
  const std::vector<QString> addresses = {
      QString(),
      QStringLiteral("   "),
      QStringLiteral("file:///etc/hostname"),
      QStringLiteral("file://") + local.fileName(),
      QStringLiteral("FILE://") + local.fileName(),
      local.fileName(),
      QStringLiteral("data:,x"),
      QStringLiteral("data:text/html,<b>x</b>"),
      QStringLiteral("qrc:/x"),
      QStringLiteral("ftp://127.0.0.1:%1/page").arg(port),
      QStringLiteral("ws://127.0.0.1:%1/page").arg(port),
      QStringLiteral("javascript:alert(1)"),
      QStringLiteral("about:blank"),
      QStringLiteral("example.com"),
      QStringLiteral("127.0.0.1:%1/page").arg(port),
      QStringLiteral("localhost:%1/page").arg(port),
      QStringLiteral("//127.0.0.1:%1/page").arg(port),
      QStringLiteral("http:/page"),
      QStringLiteral("http://"),
      QStringLiteral("http:///page"),
      QStringLiteral("http://[::1/page"),
      QStringLiteral("http://exa mple.com/"),
  };
  for (const QString& address : addresses) {
    const UrlText got = ReadUrlText(address, kGenerous);
    EXPECT_EQ(got.text, QString()) << address.toStdString();
    EXPECT_FALSE(got.opened) << address.toStdString();
    EXPECT_FALSE(got.complete) << address.toStdString();
    // Every refusal says why, while nothing is opened.
    EXPECT_FALSE(got.problem.isEmpty()) << address.toStdString();
  }
  // Anything sent by mistake would reach the server before this request.
  EXPECT_EQ(ReadUrlText(server.url(QStringLiteral("/after")), kGenerous).text, QStringLiteral("after"));
  EXPECT_EQ(server.targets(), std::vector<QByteArray>{"/after"});
  // A single connection in all: none of the refused addresses even connected.
  EXPECT_EQ(server.connectionsAccepted(), 1);
}

TEST(ReadUrlText, RefusedConnectionGivesAnEmptyText) {
  quint16 closedPort = 0;
  {
    // Listening on port 0 lets the system pick a free port; leaving the scope closes the probe, so
    // nothing listens there afterwards.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  // Connecting to the freed port is refused at once.
  const UrlText got = ReadUrlText(QStringLiteral("http://127.0.0.1:%1/page").arg(closedPort), kGenerous);
  EXPECT_EQ(got.text, QString());
  EXPECT_FALSE(got.opened);
  EXPECT_FALSE(got.complete);
  // Only the prefix is fixed; the reason after it comes from the failure.
  EXPECT_TRUE(got.problem.startsWith(QStringLiteral("the address could not be opened"))) << got.problem.toStdString();
}

// An answer that is not an HTTP response gives no page at all, and the
// download does not wait for the bound to say so.
TEST(ReadUrlText, AnswersThatAreNotHttpGiveAnEmptyText) {
  using R = HttpResponse;
  // Each server holds the connection open after its bytes, so only the parsing can end these reads
  // before the 20 s bound.
  const std::vector<std::pair<const char*, HttpResponse>> cases = {
      {"a page without a head", R::Stall("<html>hello</html>\r\n\r\n")},
      {"a status line without a status", R::Stall("HTTP/1.1 OK\r\nContent-Length: 5\r\n\r\nhello")},
      {"a length that is not a number", R::Stall("HTTP/1.1 200 OK\r\nContent-Length: 5x\r\n\r\nhello")},
      {"two different lengths", R::Stall("HTTP/1.1 200 OK\r\nContent-Length: 5, 6\r\n\r\nhello")},
      {"a head that never ends", R::Stall("HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(1100 * 1024, 'a'))},
  };
  for (const auto& [what, response] : cases) {
    HttpTestServer server;
    server.serve("/page", response);
    const UrlText got = ReadUrlText(server.url(QStringLiteral("/page")), kGenerous);
    EXPECT_EQ(got.text, QString()) << what;
    EXPECT_FALSE(got.opened) << what;
    EXPECT_FALSE(got.complete) << what;
    EXPECT_TRUE(got.problem.startsWith(QStringLiteral("the address could not be opened: the server's answer")))
        << what << ": " << got.problem.toStdString();
    // The request was sent once; the answer, not the address, was refused.
    EXPECT_EQ(server.targets(), std::vector<QByteArray>{"/page"}) << what;
  }
}

// The certificate authorities trusted are the system's: a server whose
// certificate comes from anybody else is never asked anything.
TEST(ReadUrlText, HttpsServersMustProveWhoTheyAre) {
  // The certificate comes from the test authority, which ReadUrlText cannot be told to trust.
  HttpTestServer server(TestServerTls());
  server.serve("/page", HttpResponse::Page("must not be read"));
  const UrlText got = ReadUrlText(server.url(QStringLiteral("/page")), kGenerous);
  EXPECT_EQ(got.text, QString());
  EXPECT_FALSE(got.opened);
  EXPECT_FALSE(got.complete);
  EXPECT_TRUE(got.problem.startsWith(QStringLiteral("the address could not be opened: "))) << got.problem.toStdString();
  // The handshake failed before any request was sent.
  EXPECT_TRUE(server.requests().empty());

  // A server that accepts the connection but never takes part in the
  // handshake is given up on after the bound, as not opened.
  HttpTestServer silent;
  silent.serve("/page", HttpResponse::Page("never"));
  // The scheme in capitals still means https.
  const QString address = QStringLiteral("HTTPS://127.0.0.1:%1/page").arg(silent.port());
  // A 300 ms bound, so giving up takes a fraction of a second.
  const UrlText none = ReadUrlText(address, Limits(300));
  EXPECT_EQ(none.text, QString());
  EXPECT_FALSE(none.opened);
  EXPECT_EQ(none.problem, QStringLiteral("the address could not be opened: no connection was made in time"));
  EXPECT_TRUE(silent.requests().empty());
  // The abandoned connection is closed on return, not left to the server.
  EXPECT_TRUE(silent.waitForConnectionsEnded(1));
}

// Run again in a mount namespace of its own in which the system's certificate
// folder holds only the test authority (under the name OpenSSL looks it up
// by): the download then believes that authority, and only for the names its
// certificates carry. Needs root; skipped where namespaces are not allowed.
TEST(ReadUrlText, HttpsServersTheSystemTrustsAreRead) {
  // Set only by the parent branch below, so this branch runs in the child with the test authority
  // as the system's.
  if (qEnvironmentVariableIsSet("VARNELLO_TEST_AUTHORITY_IS_THE_SYSTEMS")) {
    HttpTestServer server(TestServerTls());
    server.serve("/page", HttpResponse::Chunked({"secure ", "caf\xC3\xA9"}));
    // Read with no way to pass an authority, so success here can come only from the system folder.
    const UrlText got = ReadUrlText(server.url(QStringLiteral("/page")), kGenerous);
    ExpectText(got, "secure caf\xC3\xA9", "trusted server");
    EXPECT_TRUE(got.complete) << got.problem.toStdString();

    HttpTestServer other(TestServerTlsForAnotherName());
    other.serve("/page", HttpResponse::Page("must not be read"));
    const UrlText refused = ReadUrlText(other.url(QStringLiteral("/page")), kGenerous);
    // The certificate names another host, so the trusted authority is not enough.
    EXPECT_FALSE(refused.opened);
    EXPECT_TRUE(other.requests().empty());
    return;
  }
  // Mounting needs root, and the namespace comes from the unshare tool.
  if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty()) {
    GTEST_SKIP() << "needs root and unshare";
  }
  // The temporary folder becomes the whole certificate folder in the child, holding just the
  // authority.
  QTemporaryDir certificates;
  ASSERT_TRUE(certificates.isValid());
  QFile authority(certificates.filePath(QStringLiteral("524e189d.0")));  // the authority's subject hash
  ASSERT_TRUE(authority.open(QIODevice::WriteOnly));
  // Only the first certificate of the authority list is written, in PEM form.
  authority.write(TestAuthority().first().toPem());
  authority.close();

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The marker sends the child into the branch at the top of this test.
  environment.insert(QStringLiteral("VARNELLO_TEST_AUTHORITY_IS_THE_SYSTEMS"), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  // unshare -m gives the shell a mount namespace of its own; there the temporary folder is
  // bind-mounted over /etc/ssl/certs, exit 77 reports a failed mount, and exec runs this test
  // binary filtered to this one test. The second "sh" is $0, so the folder is $1 and the binary
  // $2.
  child.start(
      QStringLiteral("unshare"),
      {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
       QStringLiteral("mount --bind \"$1\" /etc/ssl/certs || exit 77; exec \"$2\" --gtest_filter=%1")
           .arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + u'.' +
                QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())),
       QStringLiteral("sh"), certificates.path(), QCoreApplication::applicationFilePath()});
  // Up to 120000 ms, two minutes, for the child run.
  ASSERT_TRUE(child.waitForFinished(120000));
  const QString output = QString::fromLocal8Bit(child.readAll());
  // 77 comes only from the failed mount in the script, which means namespaces are not allowed
  // here.
  if (child.exitCode() == 77) GTEST_SKIP() << "no mount namespace here: " << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // Also checks that the filter matched and the child ran exactly this one test.
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
}

// ------------------------------------------------------------------ redirects

struct RedirectCase {
  const char* what;
  std::vector<std::pair<QByteArray, HttpResponse>> pages;  // "@" in a Location stands for the other server
  std::vector<std::pair<QByteArray, HttpResponse>> otherPages;
  UrlReadLimits limits;
  QByteArray bytes;
  bool complete;
  const char* problem;
  std::vector<QByteArray> targets;  // asked of the first server, in order
  std::vector<QByteArray> otherTargets = {};
};

TEST(ReadUrlText, RedirectsAreFollowedLikeABrowser) {
  using R = HttpResponse;
  // Worked counts: with a bound of 3 the loop is asked 4 times, the first request and 3 followed,
  // and the last redirect's body "round again" is the text; with a bound of 1, /a leads to /b and
  // /b's redirect is kept as the page. Relative targets resolve against the current path: b?x=1
  // from /a gives /b?x=1 and ../d from /c gives /d. Redirect pages with no body of their own show
  // "moved".
  const std::vector<RedirectCase> cases = {
      {"302 to a path",
       {{"/a", R::Redirect(302, "/b")}, {"/b", R::Page("final")}},
       {},
       kGenerous,
       "final",
       true,
       "",
       {"/a", "/b"}},
      {"every redirect status, relative and absolute targets",
       {{"/a", R::Redirect(301, "b?x=1")},
        {"/b?x=1", R::Redirect(302, "http://127.0.0.1:@self/c")},
        {"/c", R::Redirect(303, "../d")},
        {"/d", R::Redirect(307, "http://127.0.0.1:@other/e")}},
       {{"/e", R::Redirect(308, "/f")}, {"/f", R::Page("far â¬")}},
       kGenerous,
       "far â¬",
       true,
       "",
       {"/a", "/b?x=1", "/c", "/d"},
       {"/e", "/f"}},
      {"target with scheme in capitals",
       {{"/a", R::Redirect(302, "HTTP://127.0.0.1:@self/b")}, {"/b", R::Page("ok")}},
       {},
       kGenerous,
       "ok",
       true,
       "",
       {"/a", "/b"}},
      {"redirect to an error page",
       {{"/a", R::Redirect(302, "/gone")}},
       {},
       kGenerous,
       "<html>no page here</html>",
       true,
       "",
       {"/a", "/gone"}},
      {"as many redirects as allowed",
       {{"/a", R::Redirect(302, "/b")}, {"/b", R::Redirect(302, "/c")}, {"/c", R::Page("end")}},
       {},
       Limits(20000, 1000, 2),
       "end",
       true,
       "",
       {"/a", "/b", "/c"}},
      {"one redirect too many",
       {{"/a", R::Redirect(302, "/b")}, {"/b", R::Redirect(302, "/c", "second hop")}, {"/c", R::Page("end")}},
       {},
       Limits(20000, 1000, 1),
       "second hop",
       false,
       "the page redirected more than 1 time;",
       {"/a", "/b"}},
      {"a loop stops",
       {{"/loop", R::Redirect(302, "/loop", "round again")}},
       {},
       Limits(20000, 1000, 3),
       "round again",
       false,
       "redirected more than 3 times",
       {"/loop", "/loop", "/loop", "/loop"}},
      {"no redirects allowed",
       {{"/a", R::Redirect(301, "/b", "moved here")}, {"/b", R::Page("end")}},
       {},
       Limits(20000, 1000, 0),
       "moved here",
       false,
       "is not followed",
       {"/a"}},
      {"to a local file",
       {{"/a", R::Redirect(302, "file:///etc/hostname", "no files")}},
       {},
       kGenerous,
       "no files",
       false,
       "not an http or https address",
       {"/a"}},
      {"to ftp",
       {{"/a", R::Redirect(302, "ftp://127.0.0.1:@self/b")}},
       {},
       kGenerous,
       "moved",
       false,
       "not an http or https address",
       {"/a"}},
      {"to data",
       {{"/a", R::Redirect(302, "data:,x")}},
       {},
       kGenerous,
       "moved",
       false,
       "not an http or https address",
       {"/a"}},
      {"a redirect status without a target is the page",
       {{"/a", R::Page("stay", 302)}},
       {},
       kGenerous,
       "stay",
       true,
       "",
       {"/a"}},
      {"other 3xx statuses are pages",
       {{"/a", R::Page("choose", 300, "Location: /b\r\n")}},
       {},
       kGenerous,
       "choose",
       true,
       "",
       {"/a"}},
      {"a cut-short page after a redirect",
       {{"/a", R::Redirect(302, "/b")}, {"/b", R::CloseMidBody("half", 100)}},
       {},
       kGenerous,
       "half",
       false,
       "before the whole page arrived",
       {"/a", "/b"}},
  };
  for (const RedirectCase& c : cases) {
    HttpTestServer server;
    HttpTestServer other;
    // Puts a case's pages on a server, replacing @self and @other in every write with the two
    // servers' ports.
    const auto fill = [&](HttpTestServer& s, const std::vector<std::pair<QByteArray, HttpResponse>>& pages) {
      // The pair is taken by value so its writes can be edited; the case itself is const.
      for (auto [target, response] : pages) {
        for (HttpWrite& w : response.writes) {
          // Both servers exist before either is filled, so both ports are known for @self and
          // @other.
          w.bytes.replace("@self", QByteArray::number(server.port()));
          w.bytes.replace("@other", QByteArray::number(other.port()));
        }
        s.serve(target, response);
      }
    };
    fill(server, c.pages);
    fill(other, c.otherPages);
    // The download starts at the first page of the case's first server.
    const UrlText got = ReadUrlText(server.url(QString::fromLatin1(c.pages.front().first)), c.limits);
    ExpectText(got, c.bytes, c.what);
    EXPECT_TRUE(got.opened) << c.what;
    // complete is false for the bound and scheme refusals and for the cut page, yet each of them
    // was opened.
    EXPECT_EQ(got.complete, c.complete) << c.what;
    EXPECT_TRUE(got.problem.contains(QString::fromUtf8(c.problem))) << c.what << ": " << got.problem.toStdString();
    EXPECT_EQ(server.targets(), c.targets) << c.what;
    EXPECT_EQ(other.targets(), c.otherTargets) << c.what;
    // Each hop, on either server, sends the program's User-Agent.
    for (const RecordedRequest& r : server.requests()) {
      EXPECT_EQ(r.values("User-Agent"), QList<QByteArray>{"vb wininet"}) << c.what;
    }
    for (const RecordedRequest& r : other.requests()) {
      EXPECT_EQ(r.values("User-Agent"), QList<QByteArray>{"vb wininet"}) << c.what;
    }
  }
}

TEST(ReadUrlText, RedirectToAClosedPortGivesAnEmptyText) {
  quint16 closedPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  HttpTestServer server;
  // Unlike a redirect to another scheme, which shows the redirect's body, a target that cannot be
  // connected to leaves nothing opened and no text.
  server.serve("/a", HttpResponse::Redirect(302, "http://127.0.0.1:" + QByteArray::number(closedPort) + "/b"));
  // The first server answers, yet opened is false: opening is judged on the page the redirects
  // lead to.
  const UrlText got = ReadUrlText(server.url(QStringLiteral("/a")), kGenerous);
  EXPECT_EQ(got.text, QString());
  EXPECT_FALSE(got.opened);
  EXPECT_TRUE(got.problem.contains(QStringLiteral("could not be opened"))) << got.problem.toStdString();
}

// ------------------------------------------------------------------ while it waits

TEST(ReadUrlText, ProgramKeepsRunningItsEventsWhileItWaits) {
  HttpTestServer server;
  server.serve("/slow", HttpResponse::PageInPieces({"one ", "two ", "three"}));
  // Ticks count only until ReadUrlText returns, since the waiting flag is cleared right after.
  bool waiting = true;
  int ticksWhileWaiting = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ticksWhileWaiting += waiting ? 1 : 0; });
  // Every 10 ms; a tick can fire during the download only if ReadUrlText runs the event loop while
  // it waits.
  tick.start(10);
  const UrlText got = ReadUrlText(server.url(QStringLiteral("/slow")), kGenerous);
  waiting = false;
  EXPECT_EQ(got.text, QStringLiteral("one two three"));
  EXPECT_GT(ticksWhileWaiting, 0);
}

}  // namespace
