// The designer on the real window, the real web engine offscreen and real
// files in a temporary application folder; only the person is scripted.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <functional>

#include "controls/clipboard.h"
#include "controls/rich_text_box.h"
#include "controls/web_view.h"
#include "files/file_filter.h"
#include "preview/designer_texts.h"
#include "preview/designer_window.h"
#include "services/app_folder.h"
#include "services/scripted_questions.h"
#include "support/drive_runner.h"

namespace {

// Counts the times a file in a folder is made, replaced or written, as the
// kernel reports them: a write through a temporary file is one creation (a
// new name linked in) or one move (a rename over the old file); a write in
// place is one close after writing, and more when the file was made by it.
class FileWrites {
 public:
  // The descriptor is non-blocking so Take can drain the queued events and return when none are
  // left instead of waiting. The watch is on the folder, so each event carries the file's name.
  explicit FileWrites(const QString& dir) : fd_(inotify_init1(IN_NONBLOCK)) {
    inotify_add_watch(fd_, QFile::encodeName(dir).constData(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  // Closing the descriptor also drops its watch.
  ~FileWrites() { close(fd_); }
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;

  // The writes of `name` since the last call.
  int Take(const QString& name) {
    int count = 0;
    // Aligned for inotify_event so the casts below read well-aligned headers. The outer loop keeps
    // reading until the queue is empty, so one buffer is enough however many events are waiting.
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      // A non-blocking read with nothing pending fails with EAGAIN, and that ends the drain just
      // as no data would.
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        // len counts the name field with its padding; an event with no name is skipped.
        if (e->len > 0 && QFile::decodeName(e->name) == name) ++count;
        // Each record is a fixed header followed by len bytes of name, so this steps to the next
        // record.
        at += ssize_t(sizeof(inotify_event) + e->len);
      }
    }
    return count;
  }

 private:
  int fd_;
};

// Pumps events in 20 ms slices until the view is not busy, for at most 60 seconds. It returns
// whether the view really went idle, so callers can ASSERT on it.
bool WaitIdle(WebView* view) {
  QDeadlineTimer deadline(60000);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  } while (view->Busy() && !deadline.hasExpired());
  return !view->Busy();
}

QString ShownText(WebView* view) {
  QString text;
  bool done = false;
  // toPlainText answers through the callback from the event loop, so the loop below spins it until
  // the callback has run or 10 seconds pass.
  view->Page()->toPlainText([&](const QString& t) {
    text = t;
    done = true;
  });
  QDeadlineTimer deadline(10000);
  while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Trimmed so tests compare the visible words without the line breaks around them.
  return text.trimmed();
}

struct Designer : ::testing::Test {
  QTemporaryDir dir;
  ScriptedQuestions questions;
  Form3* w = nullptr;

  void SetUp() override {
    // The application folder points at a fresh temporary folder before the window exists, so the
    // designer's files are read and written there.
    AppFolder::Set(dir.path());
    // Dialogs are answered from the queue instead of by a person. TearDown removes the queue
    // before the fixture's questions object is destroyed.
    SetQuestions(&questions);
    w = Form3::ShowWindow();
    QApplication::setActiveWindow(w);
  }
  void TearDown() override {
    // Existing, not Instance, so teardown does not make a designer only to delete it. When a test
    // has already ended the designer, there is nothing to delete.
    delete Form3::Existing();
    SetQuestions(nullptr);
  }
  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  // The file the designer writes for its preview.
  QByteArray Preview() const { return ReadBytes(Path("tempprellwick.html")); }
  // Triggers a menu action by its object name and fails the test when no action has that name.
  void Run(const char* item) {
    QAction* action = w->MenuItem(QString::fromUtf8(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }
  RichTextBox* maper() const { return w->maper(); }
};

}  // namespace

TEST_F(Designer, StartsWithItsOwnTextColoursAndCaptionAndWritesNothing) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Prellwick 2.0"));
  EXPECT_EQ(maper()->Text(), QStringLiteral("\r\n     \r\n"));
  // CR LF, five blanks, CR LF: 2 + 5 + 2 = 9.
  EXPECT_EQ(maper()->TextLength(), 9) << "CR LF counts two";
  EXPECT_FALSE(QFile::exists(Path("tempprellwick.html")));
  EXPECT_EQ(w->WebBrowser1()->objectName(), QStringLiteral("WebBrowser1"));
  EXPECT_EQ(Form3::Instance(), w) << "one designer";
}

// Every change, typed or made by a command, writes the page once and shows it
// once; the page shown is the text as it is now.
TEST_F(Designer, EveryChangeWritesThePageOnceAndShowsItOnce) {
  // The template New reads and the page Open loads, both written before the watch starts.
  WriteBytes(Path("887gh7880.qdat"), "<html><body>template page</body></html>\r\n");
  WriteBytes(Path("opened.html"), "<p>opened page</p>");
  FileWrites writes(dir.path());
  WebView* view = w->WebBrowser1();
  int loads = 0;
  QObject::connect(view, &WebView::DownloadComplete, [&] { ++loads; });
  struct Change {
    const char* what;
    std::function<void()> make;
    // Compared after trimming, so only the words of the rendered page matter.
    QString shown;  // the page's text afterwards
  } changes[] = {
      {"assigned by another window", [&] { w->SetSourceText(QStringLiteral("<b>one</b>")); }, QStringLiteral("one")},
      {"a typed key",
       [&] {
         maper()->SetSelStart(maper()->TextLength());
         QTest::keyClick(maper(), Qt::Key_X);
       },
       QStringLiteral("onex")},
      {"Enter, as CR LF", [&] { QTest::keyClick(maper(), Qt::Key_Return); }, QStringLiteral("onex")},
      {"a quick tag", [&] { Run("bbb"); }, QStringLiteral("onex")},
      {"New from the template", [&] { Run("dghdfh"); }, QStringLiteral("template page")},
      {"Open",
       [&] {
         questions.Queue({QueuedAnswer::File, Path("opened.html"), 0});
         Run("open");
       },
       QStringLiteral("opened page")},
      {"select all and cut",
       [&] {
         Run("sa");
         Run("cut");
       },
       QString()},
      {"paste",
       [&] {
         SetClipboardText(u"<i>pasted</i>");
         Run("paste");
       },
       QStringLiteral("pasted")},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // Waiting and draining first discards writes and loads left over from the previous change, so
    // each count below belongs to this change alone.
    ASSERT_TRUE(WaitIdle(view));
    writes.Take(QStringLiteral("tempprellwick.html"));
    loads = 0;
    c.make();
    ASSERT_TRUE(WaitIdle(view));
    // Exactly one write of the page, whether in place or by replacement, as FileWrites counts
    // them.
    EXPECT_EQ(writes.Take(QStringLiteral("tempprellwick.html")), 1);
    EXPECT_EQ(loads, 1);
    // The page is the box's text plus one CR LF.
    EXPECT_EQ(Preview(), maper()->Text().toUtf8() + "\r\n");
    // The view loads the written file, not an in-memory copy.
    EXPECT_EQ(view->RequestedLocation(), Path("tempprellwick.html"));
    EXPECT_EQ(ShownText(view), c.shown);
  }
}

TEST_F(Designer, TypedLineBreaksAreCrLfInTheBoxAndThePage) {
  maper()->SetText(u"");
  QTest::keyClicks(maper(), QStringLiteral("ab"));
  QTest::keyClick(maper(), Qt::Key_Return);
  QTest::keyClicks(maper(), QStringLiteral("c"));
  EXPECT_EQ(maper()->Text(), QStringLiteral("ab\r\nc"));
  EXPECT_EQ(Preview(), QByteArray("ab\r\nc\r\n"));
}

TEST_F(Designer, NewShowsTheTemplateAtOnceAndWithoutOneKeepsTheText) {
  WriteBytes(Path("887gh7880.qdat"), "<html><title>Tpl</title><body>from the template</body></html>");
  // Hidden first, to show that New brings the window back maximised.
  w->hide();
  Form3::Instance()->NewPage();
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isMaximized());
  EXPECT_EQ(maper()->Text(), QStringLiteral("<html><title>Tpl</title><body>from the template</body></html>"));
  ASSERT_TRUE(WaitIdle(w->WebBrowser1()));
  EXPECT_EQ(ShownText(w->WebBrowser1()), QStringLiteral("from the template"));
  EXPECT_EQ(w->WebBrowser1()->Page()->title(), QStringLiteral("Tpl"));

  // Without the template file, New leaves the text as it is but still maximises the window.
  QFile::remove(Path("887gh7880.qdat"));
  maper()->SetText(u"kept");
  w->NewPage();
  EXPECT_EQ(maper()->Text(), QStringLiteral("kept"));
  EXPECT_TRUE(w->isMaximized());
}

TEST_F(Designer, QuickTagsInsertTheirOwnTextsAndLeaveTheCaretAfter) {
  struct Case {
    const char* item;
    QString text;
  } cases[] = {
      {"uad", QStringLiteral("<u>   </u>")},
      {"iii", QStringLiteral("<i>   </i>")},
      {"bbb", QStringLiteral("<B>    </b>")},
      {"eae", QStringLiteral("<br>")},
      {"vsbv", QStringLiteral("<hr size=  color=  >")},
      {"lll", QStringLiteral("<a href=  >   <a/>")},
      {"hehd", QStringLiteral("<marquee bgcolor=  >      </marquee>")},
  };
  // Each item replaces the selected "TWO" and leaves the caret just after its text. For "<br>" the
  // caret goes to 4 + 4 = 8 with no selection.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    maper()->SetText(u"one TWO three");
    maper()->SetSelStart(4);
    maper()->SetSelLength(3);
    Run(c.item);
    EXPECT_EQ(maper()->Text(), QStringLiteral("one ") + c.text + QStringLiteral(" three"));
    EXPECT_EQ(maper()->SelStart(), 4 + c.text.size());
    EXPECT_EQ(maper()->SelLength(), 0);
    EXPECT_EQ(Preview(), maper()->Text().toUtf8() + "\r\n");
  }
  // No selection: in at the caret.
  maper()->SetText(u"ab");
  // The caret is set between "a" and "b".
  maper()->SetSelStart(1);
  Run("bbb");
  EXPECT_EQ(maper()->Text(), QStringLiteral("a<B>    </b>b"));
}

TEST_F(Designer, ClearPreviewBufferLeavesTwoBytesAndTheTextAsItIs) {
  maper()->SetText(u"<b>page</b>\r\nsecond line");
  ASSERT_TRUE(WaitIdle(w->WebBrowser1()));
  // Command4 is clicked as a button and sfasf is run as a menu item; both must act the same.
  for (const char* item : {"Command4", "sfasf"}) {
    SCOPED_TRACE(item);
    if (QByteArray(item) == "Command4") w->findChild<QAbstractButton*>(QStringLiteral("Command4"))->click();
    else Run(item);
    // Clearing writes only a CR LF to the page and leaves the box's text alone.
    EXPECT_EQ(Preview(), QByteArray("\r\n"));
    EXPECT_EQ(maper()->Text(), QStringLiteral("<b>page</b>\r\nsecond line"));
    ASSERT_TRUE(WaitIdle(w->WebBrowser1()));
    EXPECT_EQ(ShownText(w->WebBrowser1()), QString());
  }
  QTest::keyClick(maper(), Qt::Key_Z);  // the next change shows the page again
  ASSERT_TRUE(WaitIdle(w->WebBrowser1()));
  // The z lands at the start of the text. The page's line break shows as a blank, so the whole
  // text is shown again.
  EXPECT_EQ(ShownText(w->WebBrowser1()), QStringLiteral("zpage second line"));
}

TEST_F(Designer, TheClipboardCommandsNeverLoseText) {
  // Paste with no text on the clipboard keeps the selection.
  maper()->SetText(u"keep me");
  Run("sa");
  ClearClipboard();
  Run("paste");
  // The selection covered the whole text and must survive a paste with nothing to paste.
  EXPECT_EQ(maper()->Text(), QStringLiteral("keep me"));
  // Cut and copy with nothing selected leave the clipboard alone.
  SetClipboardText(u"someone else's");
  maper()->SetSelStart(2);
  Run("cut");
  Run("copy");
  EXPECT_EQ(ClipboardText(), QStringLiteral("someone else's"));
  EXPECT_EQ(maper()->Text(), QStringLiteral("keep me"));
  // Copy copies the selection and changes nothing.
  maper()->SetSelStart(5);
  maper()->SetSelLength(2);
  Run("copy");
  EXPECT_EQ(ClipboardText(), QStringLiteral("me"));
  EXPECT_EQ(maper()->Text(), QStringLiteral("keep me"));
  // Cut takes it out; paste puts it back over a selection, line breaks as CR LF.
  Run("cut");
  EXPECT_EQ(maper()->Text(), QStringLiteral("keep "));
  SetClipboardText(u"a\nb");
  Run("sa");
  Run("paste");
  // The clipboard's bare LF goes into the box as CR LF.
  EXPECT_EQ(maper()->Text(), QStringLiteral("a\r\nb"));
  Run("safasf");
  // After this item the clipboard holds no text.
  EXPECT_FALSE(ClipboardHasText());
}

TEST_F(Designer, SaveAsWritesTheTextAndACrLfAndAFailureKeepsTheOldFile) {
  maper()->SetText(u"<p>saved</p>");
  const QString target = Path("page.qprw");
  questions.Queue({QueuedAnswer::File, target, 0});
  Run("saver");
  // Save As writes the text followed by one CR LF.
  EXPECT_EQ(ReadBytes(target), QByteArray("<p>saved</p>\r\n"));
  // Open it and save again: one more CR LF each time.
  questions.Queue({QueuedAnswer::File, target, 0});
  Run("open");
  questions.Queue({QueuedAnswer::File, target, 0});
  // Command2 saves under the answered name. The opened text already ends in CR LF, so the saved
  // file gains a second one.
  w->findChild<QAbstractButton*>(QStringLiteral("Command2"))->click();
  EXPECT_EQ(ReadBytes(target), QByteArray("<p>saved</p>\r\n\r\n"));
  // A target that cannot be written: the old file stays whole and a message says so.
  QDir(dir.path()).mkdir(QStringLiteral("folder.html"));
  for (const QString& bad : {Path("no/such/folder/x.html"), Path("folder.html")}) {
    SCOPED_TRACE(bad.toStdString());
    questions.Queue({QueuedAnswer::File, bad, 0});
    // Ok answers the message that reports the failure.
    questions.Queue({QueuedAnswer::Ok, {}, 0});
    Run("saver");
    ASSERT_FALSE(questions.Asked().empty());
    const AskedQuestion& said = questions.Asked().back();
    EXPECT_EQ(said.kind, QStringLiteral("message"));
    // The message names the file that could not be written.
    EXPECT_TRUE(said.text.contains(QFileInfo(bad).fileName())) << said.text.toStdString();
  }
  EXPECT_EQ(ReadBytes(target), QByteArray("<p>saved</p>\r\n\r\n"));
  // Cancel writes nothing.
  maper()->SetText(u"changed");
  questions.Queue({QueuedAnswer::Cancel, {}, 0});
  Run("saver");
  EXPECT_EQ(ReadBytes(target), QByteArray("<p>saved</p>\r\n\r\n"));
  // Any problem the scripted questions ran into is reported here.
  EXPECT_TRUE(questions.Failures().isEmpty()) << questions.Failures().join(u'\n').toStdString();
}

TEST_F(Designer, ItsOwnDialogRemembersItsTitleNameAndFontAndOffersProjectFiles) {
  const QString page = Path("a.html");
  WriteBytes(page, "x");
  questions.Queue({QueuedAnswer::Cancel, {}, 0});
  Run("saver");
  questions.Queue({QueuedAnswer::File, page, 0});
  w->findChild<QAbstractButton*>(QStringLiteral("Command3"))->click();
  questions.Queue({QueuedAnswer::Cancel, {}, 0});
  Run("saver");
  const auto& asked = questions.Asked();
  // In order: the first Save As, the open through Command3, then the second Save As.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].title, QString()) << "the system's title until an open";
  EXPECT_EQ(asked[1].title, QStringLiteral("quistel Open..."));
  // The open and the later save ask with different flag values.
  EXPECT_EQ(asked[1].file.flags, 4096);
  EXPECT_EQ(asked[2].title, QStringLiteral("quistel Open..."));
  EXPECT_EQ(asked[2].file.fileName, page);
  EXPECT_EQ(asked[2].file.flags, 2);
  // The designer's filter is the document filter with its own project entry placed just before All
  // Files.
  const QString expected =
      QString(kDocumentFilter).replace(QStringLiteral("All Files|*.*| "),
                                       QStringLiteral("quistel Prellwick project file|*.qprw|All Files|*.*| "));
  EXPECT_EQ(DesignerFilter(), expected);
  for (const auto& q : asked) EXPECT_EQ(q.file.filter, expected);
  const QList<FilterEntry> entries = ParseFilter(DesignerFilter());
  // 13 entries: the project entry is twelfth, at index 11, and the page entry is first.
  ASSERT_EQ(entries.size(), 13);
  EXPECT_EQ(entries[11].label, QStringLiteral("quistel Prellwick project file"));
  EXPECT_EQ(entries[0].label, QStringLiteral("Html Web Page"));
}

TEST_F(Designer, TheSentenceMakerAsksTheSameAndUsesItsOwnFontDialog) {
  maper()->SetText(u"[old]");
  Run("sa");
  // Answers are queued in the order they are asked: sentence and size, Ok to a message, the font,
  // another Ok, bold, italic and underline, then the colour and a final Ok.
  auto answer = [&](QueuedAnswer a) { questions.Queue(std::move(a)); };
  answer({QueuedAnswer::Text, QStringLiteral("Hello"), 0});
  answer({QueuedAnswer::Text, QStringLiteral("3"), 0});
  answer({QueuedAnswer::Ok, {}, 0});
  answer({QueuedAnswer::Font, QStringLiteral("Arial"), 0});
  answer({QueuedAnswer::Ok, {}, 0});
  answer({QueuedAnswer::Yes, {}, 0});
  answer({QueuedAnswer::Yes, {}, 0});
  answer({QueuedAnswer::Yes, {}, 0});
  answer({QueuedAnswer::Text, QStringLiteral("red"), 0});
  answer({QueuedAnswer::Ok, {}, 0});
  Run("sssr");
  // With all three styles on, the sentence is the same as in the builder's "all styles" case.
  const QString sentence = QStringLiteral("<b><u><i><font color=red size=3 face=Arial >Hello</font> </u> </b> </i> ");
  EXPECT_EQ(maper()->Text(), sentence);
  // The caret ends just after the inserted sentence.
  EXPECT_EQ(maper()->SelStart(), sentence.size());
  EXPECT_EQ(Preview(), sentence.toUtf8() + "\r\n");
  // The designer's font dialog remembers Arial for the next time.
  answer({QueuedAnswer::Text, {}, 0});
  answer({QueuedAnswer::Text, {}, 0});
  answer({QueuedAnswer::Ok, {}, 0});
  answer({QueuedAnswer::Cancel, {}, 0});
  answer({QueuedAnswer::Ok, {}, 0});
  answer({QueuedAnswer::No, {}, 0});
  answer({QueuedAnswer::No, {}, 0});
  answer({QueuedAnswer::No, {}, 0});
  answer({QueuedAnswer::Text, {}, 0});
  answer({QueuedAnswer::Ok, {}, 0});
  Run("sssr");
  // The first run asked ten questions, indices 0 to 9. The second run asks the sentence, the size
  // and the Ok message before the font, at 10, 11 and 12, so the font question is index 13.
  const AskedQuestion& font = questions.Asked()[13];
  EXPECT_EQ(font.kind, QStringLiteral("font"));
  // The dialog offered Arial, the earlier choice, before this run's Cancel.
  EXPECT_EQ(font.text, QStringLiteral("Arial"));
  EXPECT_TRUE(questions.Failures().isEmpty()) << questions.Failures().join(u'\n').toStdString();
}

TEST_F(Designer, LeavingAsksItsTwoQuestions) {
  maper()->SetText(u"my page");
  // "just Exit Prellwick": No keeps it, Yes hides it with its text.
  questions.Queue({QueuedAnswer::No, {}, 0});
  Run("sss");
  EXPECT_TRUE(w->isVisible());
  questions.Queue({QueuedAnswer::Yes, {}, 0});
  Run("sss");
  EXPECT_FALSE(w->isVisible());
  // Hiding keeps the same window object and its text.
  EXPECT_EQ(Form3::Existing(), w);
  EXPECT_EQ(maper()->Text(), QStringLiteral("my page"));
  const AskedQuestion& justExit = questions.Asked()[0];
  EXPECT_EQ(justExit.text, QStringLiteral("Do you want to quit?"));
  EXPECT_EQ(justExit.title, QString::fromUtf16(u"quistels varnello"));
  EXPECT_EQ(justExit.message.buttons, Buttons::YesNo);
  EXPECT_EQ(justExit.message.icon, Icon::Question);
  EXPECT_EQ(justExit.message.defaultButton, Answer::Yes);

  // "exit" and the close box: No keeps the window and its text.
  w->show();
  questions.Queue({QueuedAnswer::No, {}, 0});
  Run("eevev");
  questions.Queue({QueuedAnswer::No, {}, 0});
  w->close();
  // Delivers any pending deferred deletion now, so a window scheduled for deletion by close would
  // already be gone at the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(Form3::Existing(), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(maper()->Text(), QStringLiteral("my page"));
  // Questions 2 and 3 come from the exit item and the close box; 0 and 1 were the two just-exit
  // questions.
  for (std::size_t i : {2u, 3u}) {
    const AskedQuestion& exit = questions.Asked()[i];
    EXPECT_EQ(exit.text, QStringLiteral("Are you sure you want to exit Prellwick?"));
    EXPECT_EQ(exit.title, QStringLiteral("Exit Editor?"));
    EXPECT_EQ(exit.message.buttons, Buttons::YesNo);
    EXPECT_EQ(exit.message.icon, Icon::Question);
    EXPECT_EQ(exit.message.defaultButton, Answer::No);
  }
  // Yes ends it; the next one starts afresh.
  questions.Queue({QueuedAnswer::Yes, {}, 0});
  Run("eevev");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // After Yes, Existing finds none, and Instance then makes a new hidden designer with the
  // starting text.
  EXPECT_EQ(Form3::Existing(), nullptr);
  w = Form3::Instance();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->maper()->Text(), QStringLiteral("\r\n     \r\n"));
  EXPECT_TRUE(questions.Failures().isEmpty()) << questions.Failures().join(u'\n').toStdString();
}

TEST_F(Designer, ImportantInformationShowsItsTwoNotes) {
  questions.Queue({QueuedAnswer::Ok, {}, 0});
  questions.Queue({QueuedAnswer::Ok, {}, 0});
  Run("sasf");
  // Exactly two messages, both answered Ok, in this order.
  ASSERT_EQ(questions.Asked().size(), 2u);
  EXPECT_EQ(questions.Asked()[0].text, QStringLiteral(" Soon A Patch will be released and it will be version 3.1 "));
  EXPECT_EQ(questions.Asked()[1].text,
            QStringLiteral(" This patch will mainly be based around Prellwick , it will upgrade prellwick to "
                           "version 2.1 , wich will have many new features"));
  for (const AskedQuestion& q : questions.Asked()) {
    EXPECT_EQ(q.message.buttons, Buttons::Ok);
    EXPECT_EQ(q.message.icon, Icon::None);
    EXPECT_EQ(q.title, QString::fromUtf16(u"quistels varnello"));
  }
}

TEST_F(Designer, PageScriptsDialogsDoNotStopTyping) {
  maper()->SetText(u"<script>alert('hi'); confirm('sure?'); prompt('name?')</script><p>after</p>");
  ASSERT_TRUE(WaitIdle(w->WebBrowser1()));
  EXPECT_EQ(ShownText(w->WebBrowser1()), QStringLiteral("after"));
  QTest::keyClick(maper(), Qt::Key_Q);
  // The page's alert, confirm and prompt must not block the box; the key still arrives.
  EXPECT_TRUE(maper()->Text().startsWith(u'q'));
  // Closes any visible top-level window other than the designer, such as a page dialog, so it does
  // not outlive the test.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != w && top->isVisible() && top->objectName() != QStringLiteral("Form3")) top->close();
}

// The driver dumps CR LF as the characters \r\n, which is why the expected strings double the
// backslashes.
DRIVE_SCENARIOS(DesignerThroughTheDriver, {
    {"set, select, a quick tag and the page written",
     "menu ddbd\nset Form3.maper <p>hi</p>\ndump file tempprellwick.html\nselect Form3.maper 3 2\nmenu Form3.lll\n"
     "dump Form3.maper\ndump file tempprellwick.html\n",
     "<p>hi</p>\\r\\n\n<p><a href=  >   <a/></p>\n<p><a href=  >   <a/></p>\\r\\n\n"},
    {"the close box asks, No keeps it, Yes ends it",
     "menu ddbd\ntype x\nanswer-no\nclose Form3\ndump window Form3\ndump Form3.maper\nanswer-yes\nclose Form3\n"
     "dump window Form3\ndump asked\n",
     "", 0, {},
     [](const AppDir&, const DriveResult& r) {
       const QStringList lines = r.out.split(u'\n');
       // Six pieces, because the output ends in a newline and leaves an empty last piece: window,
       // text, no window, then the two asked questions.
       ASSERT_EQ(lines.size(), 6) << r.out.toStdString();
       EXPECT_EQ(lines[0], QStringLiteral("shown maximised \"Prellwick 2.0\""));
       // The typed x sits ahead of the page markup the designer started with.
       EXPECT_TRUE(lines[1].startsWith(u"x<html>"));
       EXPECT_EQ(lines[2], QStringLiteral("(no window)"));
       EXPECT_EQ(lines[3], QStringLiteral("message \"Exit Editor?\" \"Are you sure you want to exit Prellwick?\""));
       // The close box asked the same question both times.
       EXPECT_EQ(lines[4], lines[3]);
     }},
    {"the buttons: Clear Preview Buffer, then New File",
     "menu ddbd\nset Form3.maper <b>x</b>\nclick Form3.Command4\ndump file tempprellwick.html\ndump Form3.maper\n"
     "click Form3.Command1\ndump file tempprellwick.html\n",
     "\\r\\n\n<b>x</b>\n<html>\\r\\n<head>\\r\\n<title>My Web Page</title>\\r\\n<!-- Made with Quistel Varnello 3.0 "
     "-->\\r\\n</head>\\r\\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\\r\\n\\r\\n</body>\\r\\n</html>\\r\\n\\r\\n\n"},
});
