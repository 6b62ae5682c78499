// The source retriever window with the real web view, the real download and
// a real HTTP server on 127.0.0.1; only the person's answers are scripted.
#include "web/source_retriever.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "controls/rich_text_box.h"
#include "controls/web_view.h"
#include "files/text_file.h"
#include "services/app_folder.h"
#include "services/program_options.h"
#include "services/scripted_questions.h"
#include "support/http_test_server.h"
#include "support/qt_printers.h"

namespace {

// Exactly `size` bytes of a page: ASCII, multi-byte UTF-8, bytes that are not
// UTF-8 at all, CR LF line breaks; cut wherever the size falls.
QByteArray PageBytes(qsizetype size) {
  // The pattern is 31 bytes, and cutting shows in the sizes used below: 100 = 3 × 31 + 7 ends on
  // the first byte of the two-byte sequence, 256 = 8 × 31 + 8 ends just after it, and 512 = 16 ×
  // 31 + 16 ends one byte short of the four-byte sequence's end.
  static const QByteArray pattern = "<p>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 [\xFF\x80] ok</p>\r\n";
  QByteArray bytes;
  while (bytes.size() < size) bytes += pattern;
  bytes.truncate(size);
  return bytes;
}

// Pumps events in slices of at most 50 ms until the web view stops being busy or 30 seconds pass;
// it returns whether the view ended idle, so a load that never finishes fails the caller's
// assertion instead of hanging the test.
bool WaitIdle(const WebView& view) {
  const QDeadlineTimer deadline(30000);
  while (view.Busy() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return !view.Busy();
}

// The retriever's own requests (the web view's carry the browser's name).
std::vector<RecordedRequest> RetrieverRequests(const HttpTestServer& server) {
  std::vector<RecordedRequest> mine;
  for (const RecordedRequest& r : server.requests())
    if (r.values("User-Agent") == QList<QByteArray>{"vb wininet"}) mine.push_back(r);
  return mine;
}

bool BrowserAsked(const HttpTestServer& server, const QByteArray& target) {
  for (const RecordedRequest& r : server.requests())
    if (r.target == target && r.values("User-Agent") != QList<QByteArray>{"vb wininet"}) return true;
  return false;
}

bool PointerIsBusy() {
  // No override cursor means the normal pointer; only a wait-shaped override counts as busy.
  const QCursor* c = QApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor;
}

// Notes whether the busy pointer was still up when a message came.
class NotingQuestions : public ScriptedQuestions {
 public:
  bool busyAtMessage = false;
  Answer Message(const MessageRequest& request) override {
    // Sticky: once a message arrives under the busy pointer, the flag stays true for the rest of
    // the test, across all cases.
    busyAtMessage = busyAtMessage || PointerIsBusy();
    // The answer still comes from the scripted queue, so noting never changes what the window is
    // told.
    return ScriptedQuestions::Message(request);
  }
};

class SourceRetrieverTest : public ::testing::Test {
 protected:
  // Each test gets its own temporary app folder with an empty options file, so defaults apply, and
  // the scripted questions, so no real dialog can block the run.
  void SetUp() override {
    ASSERT_TRUE(app_.isValid());
    AppFolder::Set(app_.path());
    UseOptions("");
    SetQuestions(&questions_);
  }
  void TearDown() override {
    // The window goes first, while the scripted questions are still installed, so anything asked
    // as it closes is still answered by the script.
    window_.reset();
    SetQuestions(nullptr);
    // Removing the file and reloading resets the options for whatever runs next in the same
    // process.
    QFile::remove(app_.filePath(QStringLiteral("options.qdat")));
    LoadOptions();
    // Every test must leave no override cursor behind, whatever path the retrieve took.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }

  // What "options.qdat" says ("{SERVER}" stands for the server's address).
  void UseOptions(QByteArray text) {
    // server_ is a member constructed before SetUp runs, so its base address is known here; every
    // {SERVER} in the text is replaced by it.
    text.replace("{SERVER}", server_.url(QString()).toUtf8());
    QFile f(app_.filePath(QStringLiteral("options.qdat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    LoadOptions();
  }

  // Built lazily on first use, so options written with UseOptions earlier in a test are loaded
  // before the window reads its presets.
  frmTest& Window() {
    if (!window_) {
      window_ = std::make_unique<frmTest>();
      window_->show();
    }
    return *window_;
  }

  // Types the address into the box and presses "Retrive"; the press returns
  // when the download has ended. Notes whether the busy pointer was up while
  // it ran.
  void Retrive(const QString& address) {
    Window().Combo1()->setEditText(address);
    // Reset on each call so busySeen_ reports only this retrieve.
    busySeen_ = false;
    QTimer probe;
    // The probe fires only while events are processed, which happens inside the click below while
    // the download runs; it stops when it leaves scope on return.
    QObject::connect(&probe, &QTimer::timeout, [this] { busySeen_ = busySeen_ || PointerIsBusy(); });
    probe.start(5);
    QTest::mouseClick(Window().findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  }

  QString Text2() { return Window().Text2()->Text(); }
  QString Page(const char* target) { return server_.url(QString::fromLatin1(target)); }

  QTemporaryDir app_;
  NotingQuestions questions_;
  HttpTestServer server_;
  // Null until Window() is first called; TearDown resets it explicitly.
  std::unique_ptr<frmTest> window_;
  bool busySeen_ = false;
};

// ------------------------------------------------------------------ whole pages

TEST_F(SourceRetrieverTest, TheSourceIsShownExactlyAndNothingIsAsked) {
  const QByteArray big = PageBytes(300000);
  struct Case {
    const char* target;
    HttpResponse response;
    QByteArray bytes;
  };
  // The 404 body is still the source shown, and the chunked reply splits one two-byte sequence
  // across two chunks, so decoding must join bytes across chunk edges.
  const std::vector<Case> cases = {
      {"/0", HttpResponse::Page(""), ""},
      {"/100", HttpResponse::Page(PageBytes(100)), PageBytes(100)},
      {"/256", HttpResponse::Page(PageBytes(256)), PageBytes(256)},
      {"/512", HttpResponse::Page(PageBytes(512)), PageBytes(512)},
      {"/300000", HttpResponse::Page(big), big},
      {"/missing", HttpResponse::Page("<h1>Not Found \xC3\xA9</h1>\r\n", 404), "<h1>Not Found \xC3\xA9</h1>\r\n"},
      {"/chunked", HttpResponse::Chunked({"<html>", "caf\xC3", "\xA9", "\r\n</html>"}), "<html>caf\xC3\xA9\r\n</html>"},
  };
  for (const Case& c : cases) server_.serve(c.target, c.response);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Retrive(Page(c.target));
    // Sizes are compared first so a mismatch prints two numbers, and the texts with EXPECT_TRUE so
    // a failure does not print 300000 characters.
    EXPECT_EQ(Text2().size(), DecodeText(c.bytes).size());
    EXPECT_TRUE(Text2() == DecodeText(c.bytes));
    // The round trip back to bytes must give the served bytes exactly, so the invalid bytes and
    // the sequences cut at the end are kept, not replaced.
    EXPECT_TRUE(EncodeText(Text2()) == c.bytes);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_TRUE(questions_.Asked().empty());
  // One request each from the retriever, carrying its own name.
  std::vector<QByteArray> targets;
  for (const RecordedRequest& r : RetrieverRequests(server_)) targets.push_back(r.target);
  // One retriever request per press, in press order; the web view's own requests are filtered out.
  EXPECT_EQ(targets, (std::vector<QByteArray>{"/0", "/100", "/256", "/512", "/300000", "/missing", "/chunked"}));
  for (const RecordedRequest& r : RetrieverRequests(server_)) {
    // Cache-Control may be absent, but each value sent must be "no-cache".
    for (const QByteArray& value : r.values("Cache-Control")) EXPECT_EQ(value, "no-cache");
  }
}

// The text box shows text, so every kind of line break shows as one.
TEST_F(SourceRetrieverTest, EveryLineBreakShowsAsALineBreak) {
  server_.serve("/breaks", HttpResponse::Page("a\nb\r\nc\rd\n"));
  Retrive(Page("/breaks"));
  // LF, CR LF and a lone CR all become CR LF; "c\rd" shows as "c\r\nd".
  EXPECT_EQ(Text2(), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
}

TEST_F(SourceRetrieverTest, TheWebViewShowsTheSameAddress) {
  server_.serve("/shown", HttpResponse::Page("<html><head><title>Shown Here</title></head><body>hi</body></html>"));
  Retrive(Page("/shown"));
  // The web view may still be loading when the press returns, so wait before reading its address
  // and title.
  ASSERT_TRUE(WaitIdle(*Window().Wb()));
  EXPECT_EQ(Window().Wb()->LocationURL(), Page("/shown"));
  EXPECT_EQ(Window().Wb()->LocationName(), QStringLiteral("Shown Here"));
  EXPECT_TRUE(BrowserAsked(server_, "/shown"));
  // The page is fetched twice, once by the browser and once by the retriever, and the retriever
  // asks exactly once.
  EXPECT_EQ(RetrieverRequests(server_).size(), 1u);
}

TEST_F(SourceRetrieverTest, RetrivingAgainReplacesTheText) {
  server_.serve("/first", HttpResponse::Page("first page"));
  server_.serve("/second", HttpResponse::Page("second page"));
  Retrive(Page("/first"));
  EXPECT_EQ(Text2(), QStringLiteral("first page"));
  Retrive(Page("/second"));
  EXPECT_EQ(Text2(), QStringLiteral("second page"));
  Retrive(Page("/second"));
  EXPECT_EQ(Text2(), QStringLiteral("second page"));
  // Three presses give three requests: pressing again for the same address fetches it again rather
  // than reusing the text.
  EXPECT_EQ(RetrieverRequests(server_).size(), 3u);
}

// ------------------------------------------------------------------ cut short

TEST_F(SourceRetrieverTest, AnIncompleteSourceIsShownAndTheMessageSaysWhy) {
  // With download-max-bytes = 1000, the shown text is the first 1000 of these 5000 bytes.
  const QByteArray big = PageBytes(5000);
  struct Case {
    const char* target;
    HttpResponse response;
    QByteArray options;
    QByteArray shown;
    const char* message;
  };
  // The silent server gets three seconds: the piece before the silence must
  // arrive first even on a busy machine.
  const std::vector<Case> cases = {
      {"/closes", HttpResponse::CloseMidBody("first piece \xC3\xA9", 1000), "", "first piece \xC3\xA9",
       "The source shown is incomplete: the connection ended before the whole page arrived ("},
      {"/silent", HttpResponse::Stall(HttpResponse::Head(200, 1000) + "partial \xE2\x82\xAC"),
       "download-stall-ms = 3000", "partial \xE2\x82\xAC",
       "The source shown is incomplete: the server sent nothing more for 3 seconds; the page is shown as far as "
       "it arrived."},
      {"/large", HttpResponse::Page(big), "download-max-bytes = 1000", big.left(1000),
       "The source shown is incomplete: the page is larger than 1000 bytes; only the first 1000 bytes are shown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    server_.serve(c.target, c.response);
    UseOptions(c.options);
    // Counting first lets each case check for exactly one new question.
    const size_t asked = questions_.Asked().size();
    // The Ok answer is queued before the press, since the message comes during it.
    questions_.Queue({QueuedAnswer::Ok, {}, 0});
    Retrive(Page(c.target));
    // The shown bytes are exactly those that arrived, e.g. "first piece " and its two-byte
    // sequence, with nothing padded or dropped.
    EXPECT_TRUE(EncodeText(Text2()) == c.shown) << Text2().toStdString();
    ASSERT_EQ(questions_.Asked().size(), asked + 1);
    const AskedQuestion& q = questions_.Asked().back();
    EXPECT_EQ(q.kind, QStringLiteral("message"));
    EXPECT_EQ(q.title, QStringLiteral("quistels varnello"));
    // Only the start is matched, because the /closes message continues after "(".
    EXPECT_TRUE(q.text.startsWith(QString::fromUtf8(c.message))) << q.text.toStdString();
    EXPECT_TRUE(q.text.endsWith(u'.')) << q.text.toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_TRUE(questions_.Failures().isEmpty()) << questions_.Failures().join(u'\n').toStdString();
  // Checked after all three cases because the flag is sticky; the pointer must be normal when each
  // message appears.
  EXPECT_FALSE(questions_.busyAtMessage) << "the normal pointer is back before the message";
}

TEST_F(SourceRetrieverTest, TheBusyPointerIsUpWhileTheSourceArrives) {
  // Sent in pieces, so the download spans several turns of the event loop in which the 5 ms probe
  // can see the pointer.
  server_.serve("/slow", HttpResponse::PageInPieces({"one ", "two ", "three"}));
  Retrive(Page("/slow"));
  EXPECT_EQ(Text2(), QStringLiteral("one two three"));
  EXPECT_TRUE(busySeen_);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ------------------------------------------------------------------ nothing read

TEST_F(SourceRetrieverTest, WhenNothingCanBeReadTheTextIsEmptiedWithoutAMessage) {
  server_.serve("/page", HttpResponse::Page("a page"));
  quint16 closedPort = 0;
  {
    // Port 0 lets the system pick a free port; the listener closes when the block ends, so the
    // last address below names a port that nothing listens on.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  const QString port = QString::number(server_.port());
  const std::vector<QString> addresses = {
      QString(),
      QStringLiteral("file:///etc/hostname"),
      QStringLiteral("data:,x"),
      // A bare host name: the web view may show the page, the download refuses it.
      QStringLiteral("127.0.0.1:%1/page").arg(port),
      QStringLiteral("http://127.0.0.1:%1/page").arg(closedPort),
  };
  for (const QString& address : addresses) {
    SCOPED_TRACE(address.toStdString());
    // A real page first, so that emptying the text is seen to happen rather than being already
    // true.
    Retrive(Page("/page"));
    ASSERT_EQ(Text2(), QStringLiteral("a page"));
    const size_t before = RetrieverRequests(server_).size();
    Retrive(address);
    EXPECT_EQ(Text2(), QString());
    // No new retriever request reaches the test server; the closed port is not the test server's,
    // so its attempt is not counted either.
    EXPECT_EQ(RetrieverRequests(server_).size(), before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_TRUE(questions_.Asked().empty());
}

// ------------------------------------------------------------------ the window

TEST_F(SourceRetrieverTest, TheWindowOpensWithThePresetAddresses) {
  frmTest& w = Window();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Source Retreiver"));
  EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("Retrive"));
  ASSERT_EQ(w.Combo1()->count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.Combo1()->itemText(i), Options().retrieverAddresses[i]);
    EXPECT_TRUE(w.Combo1()->itemText(i).startsWith(QStringLiteral("http://"))) << i;
  }
  EXPECT_EQ(w.Combo1()->currentText(), Options().retrieverAddresses[0]);
  EXPECT_EQ(w.Text2()->Text(), QString());
}

TEST_F(SourceRetrieverTest, PresetsFromTheOptionsAndEnterInTheBoxRetrieves) {
  server_.serve("/a", HttpResponse::Page("page a"));
  server_.serve("/b", HttpResponse::Page("page b"));
  // Two presets separated by a space; {SERVER} is replaced by the server's address.
  UseOptions("retriever-addresses = {SERVER}/a {SERVER}/b\n");
  frmTest& w = Window();
  ASSERT_EQ(w.Combo1()->count(), 2);
  EXPECT_EQ(w.Combo1()->currentText(), Page("/a"));
  // Enter in the box's line edit retrieves the shown address, as the button does.
  QTest::keyClick(w.Combo1()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(Text2(), QStringLiteral("page a"));
  w.Combo1()->setCurrentIndex(1);
  QTest::keyClick(w.Combo1()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(Text2(), QStringLiteral("page b"));
  // The list keeps its presets; an address typed and retrieved is not added.
  w.Combo1()->setEditText(Page("/a"));
  QTest::keyClick(w.Combo1()->lineEdit(), Qt::Key_Return);
  // Retrieving a typed address that equals a preset leaves the list at its two entries.
  EXPECT_EQ(w.Combo1()->count(), 2);
}

}  // namespace
