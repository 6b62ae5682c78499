// The source retriever and the web search window end to end, through the
// driver, against a real HTTP server on 127.0.0.1 that the test starts.
#include <gtest/gtest.h>

#include "support/web_scenarios.h"

namespace {

using R = HttpResponse;

// In the expected output, the CR LF pairs of this page appear as the escaped "\r\n", and the
// two-byte sequence appears unchanged.
const char* kPage = "<html><head><title>Served</title></head>\r\n<body><b>bold</b> caf\xC3\xA9</body></html>\r\n";

}  // namespace

// Each row gives a name, the pages served, the options text, a driver script and the expected
// output, with {SERVER} standing for the server's address. Rows written with designated
// initializers can add a check function in place of an exact output, retrieverPages, or a reason
// to skip under the address sanitizer. In the silent and huge rows the text shown comes from the
// retrieverPages reply. The size bound reads differently by value: 1024 gives "1 KB", while 1000
// in the in-process test gives "1000 bytes".
WEB_SCENARIOS(SourceRetrieverEndToEnd, {
    {"the first preset is in the box and Retrive shows its source under the page",
     {{"/page", R::Page(kPage)}},
     "retriever-addresses = {SERVER}/page {SERVER}/other\n",
     "menu dndfhk\ndump frmTest.Combo1\nclick frmTest.Command1\ndump frmTest.Text2\ndump frmTest.wb\n",
     "{SERVER}/page\n<html><head><title>Served</title></head>\\r\\n<body><b>bold</b> caf\xC3\xA9</body></html>\\r\\n\n"
     "{SERVER}/page\n"},
    {"Retrive twice replaces the text",
     {{"/first", R::Page("first page")}, {"/second", R::Page("second page")}},
     "retriever-addresses = {SERVER}/first\n",
     "menu dndfhk\nclick frmTest.Command1\ndump frmTest.Text2\nset frmTest.Combo1 {SERVER}/second\n"
     "click frmTest.Command1\ndump frmTest.Text2\n",
     "first page\nsecond page\n"},
    {"a 404 page is the source shown",
     {{"/gone", R::Page("<h1>Not Found</h1>", 404)}},
     "retriever-addresses = {SERVER}/gone\n",
     "menu dndfhk\nclick frmTest.Command1\ndump frmTest.Text2\ndump asked\n",
     "<h1>Not Found</h1>\n"},
    {.name = "a server that goes silent: the text so far and a message",
     .pages = {{"/silent", R::Page("<p>so far, and the rest</p>")}},
     .options = "retriever-addresses = {SERVER}/silent\ndownload-stall-ms = 3000\n",
     .script = "answer-ok\nmenu dndfhk\nclick frmTest.Command1\ndump frmTest.Text2\ndump asked\n",
     .out = "<p>so far\nmessage \"quistels varnello\" \"The source shown is incomplete: the server sent nothing more "
            "for 3 seconds; the page is shown as far as it arrived.\"\n",
     .retrieverPages = {{"/silent", R::Stall(R::Head(200, 1000) + "<p>so far")}}},
    {"a page over the size bound is cut there, with a message",
     {{"/large", R::Page(QByteArray(3000, 'x'))}},
     "retriever-addresses = {SERVER}/large\ndownload-max-bytes = 1024\n",
     "answer-ok\nmenu dndfhk\nclick frmTest.Command1\ndump frmTest.Text2\ndump asked\n",
     std::string(1024, 'x') +
         "\nmessage \"quistels varnello\" \"The source shown is incomplete: the page is larger than 1 KB; only the "
         "first 1 KB are shown.\"\n"},
    {"a local file, a data address, a bare host and an empty box give an empty text and no message",
     {{"/page", R::Page("a page")}},
     "retriever-addresses = {SERVER}/page\n",
     "menu dndfhk\nclick frmTest.Command1\ndump frmTest.Text2\n"
     "set frmTest.Combo1 file:///etc/hostname\nclick frmTest.Command1\ndump frmTest.Text2\n"
     "set frmTest.Combo1 data:,x\nclick frmTest.Command1\ndump frmTest.Text2\n"
     "set frmTest.Combo1 {SERVER}/page\nclick frmTest.Command1\n"
     "set frmTest.Combo1 127.0.0.1:1/page\nclick frmTest.Command1\ndump frmTest.Text2\n"
     "set frmTest.Combo1 \nclick frmTest.Command1\ndump frmTest.Text2\ndump asked\n",
     "a page\n\n\n\n\n"},
    // The program may take only 150 MB more once the window is open: a page
    // of 60 MB cannot be held both as bytes and as text. Where the memory runs
    // out decides the message: while the page arrives (the source so far is
    // shown, "incomplete") or after (the command ends). Either way one message
    // says so and the window goes on working.
    {.name = "a page too big for the memory left ends with a message and the next Retrive works",
     .pages = {{"/huge", R::Page("a page too big for the source box")}, {"/small", R::Page("small page")}},
     .options = "retriever-addresses = {SERVER}/small\n",
     .script = "menu dndfhk\nclick frmTest.Command1\nlimit-memory 150000000\nanswer-ok\n"
               "set frmTest.Combo1 {SERVER}/huge\nclick frmTest.Command1\ndump asked\n"
               "set frmTest.Combo1 {SERVER}/small\nclick frmTest.Command1\ndump frmTest.Text2\n",
     .check = [](const HttpTestServer&, const AppDir&, const DriveResult& r) {
       // Two output lines split into three parts, because the output ends with a newline: the
       // message, the small page's text and an empty string.
       const QStringList lines = r.out.split(u'\n');
       ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
       // Only the start and "not enough memory" are fixed, since where the memory ran out decides
       // the rest of the message.
       EXPECT_TRUE(lines[0].startsWith(QStringLiteral("message \"quistels varnello\" \""))) << lines[0].toStdString();
       EXPECT_TRUE(lines[0].contains(QStringLiteral("not enough memory"))) << lines[0].toStdString();
       // The Retrive after the failure shows the small page, so the window still works.
       EXPECT_EQ(lines[1], QStringLiteral("small page"));
     },
     .retrieverPages = {{"/huge", R::Page(QByteArray(60 << 20, 'x'))}},
     .notUnderAddressSanitizer = "the sanitizer's own bookkeeping needs address space the limit takes away, so the "
                                 "web view stalls; the Release run covers this row"},
    {"opening it again brings the same window forward",
     {},
     "",
     "menu dndfhk\nset frmTest.Combo1 typed here\nmenu dndfhk\ndump frmTest.Combo1\n",
     "typed here\n"},
});

namespace {

// The target that a search for "a&b c#d+e%41" must request, encoded as BuildSearchAddress does it.
const char* kEncodedSearch = "/search?q=a%26b%20c%23d%2Be%2541&ie=UTF-8&oe=UTF-8&hl=en&meta=";
// An empty box still sends the q key, with no value.
const char* kEmptySearch = "/search?q=&ie=UTF-8&oe=UTF-8&hl=en&meta=";

// The preview's web view asked the server for exactly this target.
std::function<void(const HttpTestServer&, const AppDir&, const DriveResult&)> Asked(const char* target,
                                                                                   std::string out) {
  // The output must equal out once {SERVER} and {APP} are replaced by the server's address and the
  // app folder path, and the server must have been asked for the target at least once.
  return [target, out](const HttpTestServer& server, const AppDir& app, const DriveResult& r) {
    EXPECT_EQ(r.out, QString::fromStdString(WithServer(out, server)).replace(QStringLiteral("{APP}"), app.path()));
    bool asked = false;
    for (const QByteArray& t : server.targets()) asked = asked || t == target;
    // On failure, every target the server saw is printed one per line, built by a lambda called in
    // place.
    EXPECT_TRUE(asked) << "asked for:\n" << [&] {
      std::string all;
      for (const QByteArray& t : server.targets()) all += t.toStdString() + "\n";
      return all;
    }();
  };
}

}  // namespace

// Each "dump preview" prints the preview's title, how it is shown and its address, or "none" once
// frmBrowser is closed. The third row shows that a search made while the preview holds a page from
// the app folder replaces that page in the same window. The last row dumps the label, the button
// and the empty box, then, after a search, the reopened window's box, which is empty again.
WEB_SCENARIOS(WebSearchEndToEnd, {
    {.name = "the text goes into the address encoded and the preview shows the result, maximised",
     .pages = {{kEncodedSearch, R::Page("<title>Results</title>found")}},
     .options = "search-endpoint = {SERVER}\n",
     .script = "menu ghdfbdfhd\nset Form8.Text1 a&b c#d+e%41\nclick Form8.Command1\ndump preview\n",
     .check = Asked(kEncodedSearch, std::string("\"Results\" shown maximised \"{SERVER}") + kEncodedSearch + "\"\n")},
    {.name = "an empty box still searches, with q empty",
     .pages = {{kEmptySearch, R::Page("<title>Nothing</title>")}},
     .options = "search-endpoint = {SERVER}\n",
     .script = "menu ghdfbdfhd\nclick Form8.Command1\ndump preview\n",
     .check = Asked(kEmptySearch, std::string("\"Nothing\" shown maximised \"{SERVER}") + kEmptySearch + "\"\n")},
    {.name = "a search while the preview shows a document replaces the page in the same window",
     .pages = {{kEmptySearch, R::Page("<title>Nothing</title>")}},
     .options = "search-endpoint = {SERVER}\n",
     .script = "menu pv\ndump preview\nmenu ghdfbdfhd\nclick Form8.Command1\ndump preview\nclose frmBrowser\n"
               "dump preview\n",
     .check = Asked(kEmptySearch, std::string("\"My Web Page\" shown maximised \"{APP}/temp000.html\"\n"
                                              "\"Nothing\" shown maximised \"{SERVER}") +
                                      kEmptySearch + "\"\nnone\n")},
    {"the window, and after a search it is gone: the next one starts empty",
     {},
     "search-endpoint = {SERVER}\n",
     "menu ghdfbdfhd\ndump Form8.Label1\ndump Form8.Command1\ndump Form8.Text1\nset Form8.Text1 a&b c#d+e%41\n"
     "click Form8.Command1\nmenu ghdfbdfhd\ndump Form8.Text1\n",
     "Need Some Info?Qucikly Search Google With This!\nSearcH!\n\n\n"},
});
