// The script editor on the real window, in process with the main window.
#include <QApplication>
#include <QDir>
#include <QMimeData>
#include <QClipboard>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "controls/clipboard.h"
#include "controls/rich_text_box.h"
#include "script/script_editor.h"
#include "script/script_texts.h"
#include "services/shared_dialog.h"
#include "support/main_window_fixture.h"

namespace {

// Fixture on the running main window. SetUp opens the editor through the "ssdfs" menu item,
// settles, then keeps the instance that Form9::Existing returns, and the test fails when there is
// none.
struct ScriptEditor : RunningMainWindow {
  // Set by SetUp from Form9::Existing. A fatal assert in SetUp keeps the test body from running,
  // so the body never sees it null.
  Form9* w = nullptr;
  void SetUp() override {
    RunningMainWindow::SetUp();
    // Settle is called between the menu item and the lookup, so Existing is asked only after that
    // pass.
    main->RunMenuItem(QStringLiteral("ssdfs"));
    Settle();
    w = Form9::Existing();
    ASSERT_TRUE(w);
  }
  // Finds a button by object name anywhere under the window and fails with that name when it is
  // missing. It clicks the button and settles, so queued answers and window changes are in place
  // for the next check. A failed ASSERT here returns only from Click, and the calling test carries
  // on.
  void Click(const char* name) {
    auto* b = w->findChild<QPushButton*>(QString::fromUtf8(name));
    ASSERT_TRUE(b) << name;
    b->click();
    Settle();
  }
  // The editor's text box, reached through scripter(); every text and selection check goes through
  // it.
  RichTextBox* Text() const { return w->scripter(); }
};

}  // namespace

// Both filters are compared as whole strings, so any change of spacing, case or wording in either
// one fails here; the two are checked separately.
TEST(ScriptTexts, FilterStringsExactly) {
  EXPECT_EQ(ScriptSaveFilter(),
            QStringLiteral("Html Web Page|*.html; *.htm| Xml web page|*.xml; *.Xsl; *.xsd|VBSCRIPT|*.vbs|Cgi Page|*.cgi|"
                           "Active server page|*.asp; *.aspx|Shtml Page|*.shtml; *.shtm|Dhtml Page|*.dhtml|Java "
                           "Scripts|*.js; *.jav; *.java|Perl Scripts|*.pl; *.pm|PHP Files|*.php; *.php3|SQL "
                           "Files|*.sql|Quistel Files|*.qdat|All Files|*.*| "));
  EXPECT_EQ(ScriptOpenFilter(),
            QStringLiteral("Html Web Page|*.html; *.htm| Xml web page|*.xml; *.Xsl; *.xsd|VBSRICPT|*.vbs|Cgi Page|*.cgi|"
                           "Active server page|*.asp; *.aspx|Shtml Page|*.shtml; *.shtm|Dhtml Page|*.dhtml|Java "
                           "Scripts|*.js; *.jav; *.java|Perl Scripts|*.pl; *.pm|PHP Files|*.php; *.php3|SQL "
                           "Files|*.sql|Quistel Files|*.qdat|All Files|*.*| "));
}

// Checks the one tab, the nine buttons Command1 to Command9 on its page with their captions and
// layout, and that running the menu item again reuses the window.
TEST_F(ScriptEditor, OneTabNineButtonsCaptionsExactly) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Script Editor"));
  auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
  ASSERT_TRUE(tabs);
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Script Editor"));
  EXPECT_TRUE(Text()->Text().isEmpty());
  const char* captions[] = {"Save", "Open", "Insert Function", "Insert Sub", "Insert Alert", "Insert  MsgBox",
                            "About This Script Edior", "Send To Varnello", "Copy To Clipboard"};
  // lastTop starts at -1, so the first button's top, which is at least 0, passes the "below the
  // last one" check; height keeps the first button's height for the comparison with the ninth.
  int lastTop = -1, height = 0;
  for (int i = 0; i < 9; ++i) {
    auto* b = tabs->widget(0)->findChild<QPushButton*>(QStringLiteral("Command%1").arg(i + 1));
    ASSERT_TRUE(b) << i;
    EXPECT_EQ(b->text(), QString::fromUtf8(captions[i]));
    // Each button must sit lower than the one before and right of the text box's right edge, so
    // the buttons form one column beside the text.
    EXPECT_GT(b->y(), lastTop);
    EXPECT_GT(b->x(), Text()->geometry().right());
    lastTop = b->y();
    if (i == 0) height = b->height();
    // Only the ninth button must be taller than the first; the buttons in between are not
    // compared.
    if (i == 8) {
      EXPECT_GT(b->height(), height);
    }
  }
  // Opening it again brings the same window forward.
  main->RunMenuItem(QStringLiteral("ssdfs"));
  // The same pointer shows the menu item built no second Form9 while one exists.
  EXPECT_EQ(Form9::Existing(), w);
}

// Each insert button is clicked with the caret between "a" and "b"; its text must land exactly
// there and the caret must end right after it.
TEST_F(ScriptEditor, InsertsTheirTextsExactly) {
  struct Case {
    const char* button;
    const char* text;
    // Expected length in UTF-16 units; it is also checked against the text itself, so a wrong
    // entry in the table fails on its own line.
    qsizetype length;
  } cases[] = {
      {"Command3", "function newfunction (){}", 25},
      {"Command4", "sub newsub ()", 13},
      {"Command5", "Alert (\" ALERT TEXT HERE \")", 27},
      {"Command6", "msgbox \" message box test here \" ", 33},
  };
  for (const Case& c : cases) {
    // Resetting to "ab" each round keeps the cases independent of one another.
    Text()->SetText(u"ab");
    Text()->SetSelStart(1);
    Click(c.button);
    // Example: for Command4 the text becomes "a" + "sub newsub ()" + "b", 15 characters, and the
    // caret goes to 1 + 13 = 14.
    EXPECT_EQ(Text()->Text(), u'a' + QString::fromUtf8(c.text) + u'b') << c.button;
    EXPECT_EQ(QString::fromUtf8(c.text).size(), c.length);
    EXPECT_EQ(Text()->SelStart(), 1 + c.length) << c.button;
  }
  // Over a selection, twice: the selection goes, the braces follow directly.
  Text()->SetText(u"xSELy");
  Text()->SetSelStart(1);
  Text()->SetSelLength(3);
  Click("Command3");
  Click("Command3");
  EXPECT_EQ(Text()->Text(), QStringLiteral("xfunction newfunction (){}function newfunction (){}y"));
}

// Save goes through the shared dialog, answered from the queue filled by Answer; the test checks
// the bytes written and what the dialog was asked.
TEST_F(ScriptEditor, SaveUsesTheSharedDialogAndWritesTheScriptAndCrLf) {
  const QString path = file(QStringLiteral("s.vbs"));
  Answer(QueuedAnswer::File, path);
  Click("Command1");
  // Saving always adds a CR LF after the script, so even an empty script leaves a file.
  EXPECT_EQ(ReadBytes(path), QByteArray("\r\n"));  // an empty script: two bytes
  ASSERT_EQ(questions.Asked().size(), 1u);
  EXPECT_EQ(questions.Asked()[0].kind, QStringLiteral("save"));
  EXPECT_EQ(questions.Asked()[0].file.filter, ScriptSaveFilter());
  // Save asks with flags 2 and the save filter.
  EXPECT_EQ(questions.Asked()[0].file.flags, 2);
  EXPECT_EQ(questions.Asked()[0].title, QString());  // no title set yet

  Text()->SetText(u"msgbox 1\r\n\xe9");
  // With the dialog cancelled, the file keeps the bytes from the first save.
  Answer(QueuedAnswer::Cancel);
  Click("Command1");
  EXPECT_EQ(ReadBytes(path), QByteArray("\r\n"));
  // The dialog remembers the name chosen last, whoever chose it.
  Answer(QueuedAnswer::File, path);
  Click("Command1");
  EXPECT_EQ(questions.Asked().back().text, path);
  // Expected bytes: "msgbox 1", the script's own CR LF, C3 A9 (the UTF-8 form of é), then the CR
  // LF that saving adds.
  EXPECT_EQ(ReadBytes(path), QByteArray("msgbox 1\r\n\xc3\xa9\r\n"));
}

// A folder with the chosen name makes the write fail. The editor then shows one message, which the
// queued Ok answers, and keeps its text.
TEST_F(ScriptEditor, SaveThatFailsSaysSoAndKeepsTheScript) {
  QDir(dir.path()).mkpath(QStringLiteral("folder.vbs"));
  Text()->SetText(u"keep");
  Answer(QueuedAnswer::File, file(QStringLiteral("folder.vbs")));
  Answer(QueuedAnswer::Ok);
  Click("Command1");
  // Exactly two questions: the save dialog, then the failure message.
  ASSERT_EQ(questions.Asked().size(), 2u);
  EXPECT_EQ(questions.Asked()[1].kind, QStringLiteral("message"));
  EXPECT_TRUE(questions.Asked()[1].text.contains(QStringLiteral("The script was not saved.")));
  EXPECT_EQ(Text()->Text(), QStringLiteral("keep"));
}

// Cancelling the open keeps the text; a chosen file replaces it, with LF turned into CR LF and
// bytes that are not UTF-8 kept as surrogate characters.
TEST_F(ScriptEditor, OpenReplacesTheTextAndCancelKeepsIt) {
  const QString path = file(QStringLiteral("in.vbs"));
  WriteBytes(path, "sub a\nend sub\xff");
  Text()->SetText(u"old");
  Answer(QueuedAnswer::Cancel);
  Click("Command2");
  EXPECT_EQ(Text()->Text(), QStringLiteral("old"));
  Answer(QueuedAnswer::File, path);
  Click("Command2");
  // The lone LF becomes CR LF, and the invalid byte FF comes back as U+DCFF; the save at the end
  // writes it out as FF again.
  EXPECT_EQ(Text()->Text(), QStringLiteral("sub a\r\nend sub") + QChar(0xDCFF));
  EXPECT_EQ(questions.Asked().back().title, QStringLiteral("quistel Open..."));
  EXPECT_EQ(questions.Asked().back().file.filter, ScriptOpenFilter());
  // Open uses its own title, the open filter and flags 4096, unlike the flags 2 of save.
  EXPECT_EQ(questions.Asked().back().file.flags, 4096);
  // A file that cannot be read leaves the text.
  Answer(QueuedAnswer::File, dir.path());
  Click("Command2");
  EXPECT_EQ(Text()->Text(), QStringLiteral("sub a\r\nend sub") + QChar(0xDCFF));
  // Opened and saved again: one CR LF more, every byte kept.
  Answer(QueuedAnswer::File, path);
  Click("Command1");
  // Expected bytes: the file's own bytes with LF turned into CR LF, FF restored from U+DCFF, and
  // the CR LF that saving adds.
  EXPECT_EQ(ReadBytes(path), QByteArray("sub a\r\nend sub\xff\r\n"));
}

TEST_F(ScriptEditor, AboutAndCopyToClipboard) {
  // The clipboard is first given data with no text, then image data that replaces it.
  QApplication::clipboard()->setMimeData(new QMimeData);  // not text
  auto* data = new QMimeData;
  data->setImageData(QImage(2, 2, QImage::Format_RGB32));
  QApplication::clipboard()->setMimeData(data);
  Text()->SetText(u"line1\r\nline2");
  Answer(QueuedAnswer::Ok);
  Click("Command9");
  EXPECT_EQ(ClipboardText(), QStringLiteral("line1\r\nline2"));
  // Copying replaces the whole clipboard content, so the earlier image does not remain beside the
  // text.
  EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());
  Answer(QueuedAnswer::Ok);
  Click("Command7");
  // Each entry is the question's kind and text joined by "|"; the copy confirmation comes first,
  // then the about box, and each takes one queued Ok.
  EXPECT_EQ(Asked(), (QStringList{QStringLiteral("message| Set To Clipboard! "),
                                  QStringLiteral("message| This is a add on to the html editor made by Orlandine")}));
}

// Each click on Command8 writes the script to temp005.html in the test folder and opens it as a
// new numbered document, so two clicks add documents 2 and 3 after the existing one; the newest is
// listed with a leading star.
TEST_F(ScriptEditor, SendToVarnelloMakesNumberedDocumentsThroughItsWorkingFile) {
  Text()->SetText(u"alert(1)<b>");
  Click("Command8");
  Click("Command8");
  EXPECT_EQ(Windows(), (QStringList{QStringLiteral("Form1"), QStringLiteral(" 1"), QStringLiteral(" 2"),
                                    QStringLiteral("* 3")}));
  // The working file holds the script followed by one CR LF.
  EXPECT_EQ(ReadBytes(file(QStringLiteral("temp005.html"))), QByteArray("alert(1)<b>\r\n"));
  // The document windows on the screen (the hidden preview is left out).
  QList<QMdiSubWindow*> windows;
  // CreationOrder keeps the indexes fixed: 1 is the document from before, and 2 and 3 are the two
  // sent ones.
  for (QMdiSubWindow* sw : main->MdiArea()->subWindowList(QMdiArea::CreationOrder))
    if (!sw->isHidden()) windows << sw;
  ASSERT_EQ(windows.size(), 4);
  for (int i : {2, 3}) {
    RichTextBox* doc = windows[i]->findChild<RichTextBox*>(QStringLiteral("rtb1"));
    EXPECT_EQ(doc->Text(), QStringLiteral("alert(1)<b>\r\n"));
    // Offset 8 is the "<" that follows the eight characters of "alert(1)".
    EXPECT_EQ(doc->Buffer().ColourAt(8), 0x0000FFu);  // coloured: the tag is red
    EXPECT_EQ(doc->SelStart(), 0);
  }
  // The newest window is checked to be maximized.
  EXPECT_TRUE(windows[3]->isMaximized());
  // The document that was newest before is untouched; the editor keeps its text.
  EXPECT_NE(windows[1]->findChild<RichTextBox*>(QStringLiteral("rtb1"))->Text(), QStringLiteral("alert(1)<b>\r\n"));
  EXPECT_EQ(Text()->Text(), QStringLiteral("alert(1)<b>"));
  EXPECT_EQ(main->Pb()->maximum(), 200);
}

// A folder at the working file's name makes the write fail. One message names the file, and no
// document window is added.
TEST_F(ScriptEditor, SendToVarnelloThatCannotWriteMakesNoWindow) {
  WriteBytes(file(QStringLiteral("temp005.html")), "stale\r\n");
  // The working file cannot be replaced: a folder stands in its place.
  QFile::remove(file(QStringLiteral("temp005.html")));
  QDir(dir.path()).mkpath(QStringLiteral("temp005.html"));
  Text()->SetText(u"new script");
  Answer(QueuedAnswer::Ok);
  Click("Command8");
  // Only the main form and the starting document are listed, so the failed send opened nothing.
  EXPECT_EQ(Windows(), (QStringList{QStringLiteral("Form1"), QStringLiteral("* 1")}));
  ASSERT_EQ(questions.Asked().size(), 1u);
  EXPECT_TRUE(questions.Asked()[0].text.contains(QStringLiteral("temp005.html")));
  EXPECT_TRUE(questions.Asked()[0].text.contains(QStringLiteral("not sent")));
}

// The window reverts a maximise but keeps a minimise, and restoring brings back the size it had at
// the start.
TEST_F(ScriptEditor, MaximisingIsUndoneMinimisingIsNot) {
  const QSize before = w->size();
  w->showMaximized();
  Settle();
  // Two settle passes come before the state is read.
  Settle();
  EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
  w->showMinimized();
  Settle();
  EXPECT_TRUE(w->windowState() & Qt::WindowMinimized);
  w->showNormal();
  Settle();
  // The size after showNormal must equal the one taken before maximising.
  EXPECT_EQ(w->size(), before);
}

// Closing destroys the instance: Existing becomes null, and the menu item then builds a fresh
// editor whose text is empty, not "gone".
TEST_F(ScriptEditor, TheCloseBoxThrowsTheTextAway) {
  Text()->SetText(u"gone");
  w->close();
  Settle();
  EXPECT_FALSE(Form9::Existing());
  main->RunMenuItem(QStringLiteral("ssdfs"));
  ASSERT_TRUE(Form9::Existing());
  EXPECT_TRUE(Form9::Existing()->scripter()->Text().isEmpty());
}
