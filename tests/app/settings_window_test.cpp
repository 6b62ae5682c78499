// The settings at start-up and in the settings window, and the page template
// editor, on the real windows in process.
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QWindow>

#include "app/settings_window.h"
#include "app/template_editor.h"
#include "controls/rich_text_box.h"
#include "markup/snippets_window.h"
#include "preview/designer_window.h"
#include "preview/preview_window.h"
#include "support/main_window_fixture.h"

namespace {

// The load table reads decimal colours with the low byte as red (255 is red, 16711680 is blue), so
// the window's 0x000040 compares equal to this colour.
const QColor kDesignRed(0x40, 0x00, 0x00);  // the main window's own 0x000040

// The ASSERTs return only from this helper, not from the calling test. After the click the fixture
// settles, so dialogs and queued events have run before the caller checks anything.
void Click(QWidget* window, const char* button) {
  ASSERT_TRUE(window) << button;
  auto* b = window->findChild<QPushButton*>(QString::fromUtf8(button));
  ASSERT_TRUE(b) << button;
  b->click();
  RunningMainWindow::Settle();
}

// Returns the first MDI window whose title matches exactly, or nullptr when there is none.
QMdiSubWindow* WindowCalled(Mainer& main, const QString& caption) {
  for (QMdiSubWindow* w : main.MdiArea()->subWindowList())
    if (w->windowTitle() == caption) return w;
  return nullptr;
}

// The palette's Window role is the colour that applied background settings are checked against.
QColor Background(QWidget* w) { return w->palette().color(QPalette::Window); }

// The main window loads over a settings file holding these bytes.
struct WithSettingsFile : RunningMainWindow {
  QByteArray bytes;
  // When false, Prepare writes no file at all, which differs from the "empty file" row where an
  // empty file exists.
  bool write = true;
  void Prepare() override {
    Settings().UserName = QStringLiteral("Preset");  // a line the file lacks keeps it
    if (write) WriteBytes(file(QStringLiteral("settings.qdat")), bytes);
  }
};

// Starts with no settings file at all, so every setting keeps its default or preset value.
struct NoSettingsFile : WithSettingsFile {
  NoSettingsFile() { write = false; }
};

}  // namespace

// With no file, start-up leaves an empty Form1 behind a maximised document 1, keeps the design
// colour and makes the settings window without showing it. The caption still uses the preset name,
// because nothing was read over it.
TEST_F(NoSettingsFile, StartUpLeavesTheEmptyForm1BehindDocumentOne) {
  EXPECT_EQ(Windows(), (QStringList{QStringLiteral("Form1"), QStringLiteral("* 1")}));
  QMdiSubWindow* form1 = WindowCalled(*main, QStringLiteral("Form1"));
  ASSERT_TRUE(form1);
  EXPECT_TRUE(form1->findChild<RichTextBox*>(QStringLiteral("rtb1"))->Text().isEmpty());
  EXPECT_TRUE(WindowCalled(*main, QStringLiteral(" 1"))->isMaximized());
  EXPECT_EQ(main->MdiArea()->background().color(), kDesignRed);
  ASSERT_TRUE(Form4::Existing());
  EXPECT_FALSE(Form4::Existing()->isVisible());
  EXPECT_EQ(main->Caption(), QStringLiteral("Preset's Quistel Varnello"));
}

namespace {
// One row of the load table: the file's bytes, followed by what each of the four lines should
// leave behind. textBox is the second line kept as text; sourceBox is the colour the designer's
// source box takes from it.
struct LoadCase {
  const char* what;
  QByteArray bytes;
  std::optional<QColor> background;  // nullopt: the design colours stay
  const char* textBox;
  std::optional<QColor> sourceBox;  // the designer's; nullopt: its dark blue stays
  const char* reserved;
  const char* user;
};

// Lines may end in CR LF, LF or CR; in the "CR" row, 65280 gives a green background and "1" a
// source box of QColor(1, 0, 0). A bad first line, whether non-numeric, empty or 16777216 (one
// past 0xFFFFFF), keeps the design colours while the later lines still apply. Missing lines keep
// earlier values, such as the name "Preset". Binary bytes apply nothing, and a megabyte after the
// fourth line is ignored.
const LoadCase kLoadCases[] = {
    {"four lines, CR LF", "255\r\n65280\r\nspare\r\nBob\r\n", QColor(255, 0, 0), "65280", QColor(0, 255, 0), "spare", "Bob"},
    {"LF", "16711680\n65280\n\nAnn\n", QColor(0, 0, 255), "65280", QColor(0, 255, 0), "", "Ann"},
    {"CR", "65280\r1\r2\rCid", QColor(0, 255, 0), "1", QColor(1, 0, 0), "2", "Cid"},
    {"background not a number", "blue\r\n65280\r\nx\r\nDee\r\n", std::nullopt, "65280", QColor(0, 255, 0), "x", "Dee"},
    {"empty background line", "\r\n65280\r\n\r\nEve\r\n", std::nullopt, "65280", QColor(0, 255, 0), "", "Eve"},
    {"background out of range", "16777216\r\n\r\n\r\nFay\r\n", std::nullopt, "", std::nullopt, "", "Fay"},
    {"one line only", "255", QColor(255, 0, 0), "", std::nullopt, "", "Preset"},
    {"empty file", "", std::nullopt, "", std::nullopt, "", "Preset"},
    {"binary", QByteArray("\x00\xff\xfe\x01\x80", 5), std::nullopt, "", std::nullopt, "", "Preset"},
    {"long", "255\r\n1\r\n2\r\nGus\r\n" + QByteArray(1 << 20, 'z'), QColor(255, 0, 0), "1", QColor(1, 0, 0), "2", "Gus"},
};

// Names the row in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

struct LoadingSettings : WithSettingsFile, ::testing::WithParamInterface<LoadCase> {
  void Prepare() override {
    // The row's bytes must be set before the base Prepare writes them to the file.
    bytes = GetParam().bytes;
    WithSettingsFile::Prepare();
  }
};
}  // namespace

TEST_P(LoadingSettings, ApplyWhatItCanAndKeepTheRest) {
  const LoadCase& c = GetParam();
  EXPECT_EQ(Settings().TextBoxColor, QString::fromUtf8(c.textBox));
  EXPECT_EQ(Settings().ReservedSetting, QString::fromUtf8(c.reserved));
  EXPECT_EQ(Settings().UserName, QString::fromUtf8(c.user));
  QMdiSubWindow* form1 = WindowCalled(*main, QStringLiteral("Form1"));
  ASSERT_TRUE(form1);
  // The preview and the snippets windows were made to be coloured, and hidden.
  frmBrowser* preview = PreviewWindow(false);
  Form2* snippets = Form2::Window(false);
  ASSERT_TRUE(preview && snippets);
  EXPECT_TRUE(preview->isHidden());
  EXPECT_TRUE(snippets->isHidden());
  EXPECT_TRUE(Form4::Existing()->isHidden());
  // So was the designer, for its source box.
  ASSERT_TRUE(Form3::Existing());
  EXPECT_TRUE(Form3::Existing()->isHidden());
  // With no usable text box colour, the designer's source box keeps its dark blue of QColor(0, 0,
  // 0x40).
  EXPECT_EQ(Form3::Existing()->maper()->BackgroundColour(), c.sourceBox.value_or(QColor(0, 0, 0x40)));
  // A loaded background reaches all five windows. Without one, only the MDI area and the snippets
  // window are checked for the design colour, and Form1 does not fill its background at all.
  if (c.background) {
    EXPECT_EQ(main->MdiArea()->background().color(), *c.background);
    EXPECT_EQ(Background(preview->widget()), *c.background);
    EXPECT_EQ(Background(Form4::Existing()), *c.background);
    EXPECT_EQ(Background(snippets), *c.background);
    EXPECT_EQ(Background(form1->widget()), *c.background);
  } else {
    EXPECT_EQ(main->MdiArea()->background().color(), kDesignRed);
    EXPECT_EQ(Background(snippets), kDesignRed);
    EXPECT_FALSE(form1->widget()->autoFillBackground());
  }
  // Made after LoadSettings, the first numbered document keeps the default.
  EXPECT_FALSE(WindowCalled(*main, QStringLiteral(" 1"))->widget()->autoFillBackground());
  EXPECT_EQ(Windows(), (QStringList{QStringLiteral("Form1"), QStringLiteral("* 1")}));
}

// gtest parameter names may hold only letters, digits and underscores, so spaces and commas are
// removed: "four lines, CR LF" becomes "fourlinesCRLF".
INSTANTIATE_TEST_SUITE_P(Settings, LoadingSettings, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& row) {
                           QString name = QString::fromUtf8(row.param.what);
                           name.remove(u' ').remove(u',');
                           return name.toStdString();
                         });

struct SettingsWindow : WithSettingsFile {
  // The file loaded for every settings window test: background 255 (red), text box 4194304, spare
  // third line, and user Bob.
  SettingsWindow() { bytes = "255\r\n4194304\r\nspare\r\nBob\r\n"; }
  // Runs the settings menu item and returns whichever settings window then exists, so a second
  // call returns the same object.
  Form4* Open() {
    main->RunMenuItem(QStringLiteral("set"));
    Settle();
    return Form4::Existing();
  }
};

TEST_F(SettingsWindow, ButtonsCaptionsAndOrder) {
  Form4* w = Open();
  ASSERT_TRUE(w && w->isVisible());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Settings"));
  // Buttons must appear from top to bottom in this order, each strictly below the last; the fourth
  // caption's trailing blank is part of the expected text.
  const char* names[] = {"Command1", "Command6", "Command3", "Command2", "Command7"};
  const char* captions[] = {"Set BackGround Color", "Set User Name", "Edit Website Template",
                            "Set Text Box BackGround Color ", "Save And Exit"};
  int lastTop = -1;
  for (int i = 0; i < 5; ++i) {
    auto* b = w->findChild<QPushButton*>(QString::fromUtf8(names[i]));
    ASSERT_TRUE(b) << names[i];
    EXPECT_EQ(b->text(), QString::fromUtf8(captions[i]));
    EXPECT_GT(b->y(), lastTop) << names[i];
    lastTop = b->y();
  }
  // Showing it again only brings it forward.
  EXPECT_EQ(Open(), w);
}

// Each Command1 click first shows a message, answered Ok, then the colour dialog. Command2 shows
// one more message before those, so it takes three answers. The colour dialog starts at 0 until a
// colour is chosen; after 65280 is chosen under Command1, Command2's dialog starts from 65280 too,
// although its message quotes 4194304.
TEST_F(SettingsWindow, CancellingTheColourDialogChangesNothing) {
  Form4* w = Open();
  Answer(QueuedAnswer::Ok);
  Answer(QueuedAnswer::Cancel);
  Click(w, "Command1");
  EXPECT_EQ(Settings().BackgroundColor, QStringLiteral("255"));
  // A chosen colour is stored as decimal text; the dialog starts from it next time.
  Answer(QueuedAnswer::Ok);
  Answer(QueuedAnswer::ColourValue, {}, 0x00FF00);
  Click(w, "Command1");
  EXPECT_EQ(Settings().BackgroundColor, QStringLiteral("65280"));
  Answer(QueuedAnswer::Ok);
  Answer(QueuedAnswer::Ok);
  Answer(QueuedAnswer::Cancel);
  Click(w, "Command2");
  EXPECT_EQ(Settings().TextBoxColor, QStringLiteral("4194304"));
  EXPECT_EQ(Asked(), (QStringList{QStringLiteral("message| Current Color is 255"), QStringLiteral("colour|0"),
                                  QStringLiteral("message| Current Color is 255"), QStringLiteral("colour|0"),
                                  QStringLiteral("message| This only applies to Prellwick "),
                                  QStringLiteral("message| Current Color is 4194304"),
                                  QStringLiteral("colour|65280")}));
  // Nothing is applied before "Save And Exit".
  EXPECT_EQ(main->MdiArea()->background().color(), QColor(255, 0, 0));
}

// Cancel keeps Bob. Typed text has its CR LF turned into one space, so "two\r\nlines" becomes "two
// lines". Ok with empty text stores an empty name.
TEST_F(SettingsWindow, UserNameCancelKeepsItOkStoresEvenAnEmptyName) {
  Form4* w = Open();
  Answer(QueuedAnswer::Cancel);
  Click(w, "Command6");
  EXPECT_EQ(Settings().UserName, QStringLiteral("Bob"));
  Answer(QueuedAnswer::Text, QStringLiteral("two\r\nlines"));
  Click(w, "Command6");
  EXPECT_EQ(Settings().UserName, QStringLiteral("two lines"));
  Answer(QueuedAnswer::Text, QString());
  Click(w, "Command6");
  EXPECT_EQ(Settings().UserName, QString());
  EXPECT_EQ(questions.Asked().front().text,
            QStringLiteral(" Please enter a name or a nick name to set as the username..."));
  EXPECT_EQ(questions.Asked().front().title, QStringLiteral("quistels varnello"));
}

// The file stores 0xFF0000 as 16711680, which shows as QColor(0, 0, 255), and keeps the loaded
// text box and spare lines. The progress bar ends empty of 200.
TEST_F(SettingsWindow, SaveAndExitWritesAppliesAndHidesTheWindow) {
  Form4* w = Open();
  Answer(QueuedAnswer::Ok);
  Answer(QueuedAnswer::ColourValue, {}, 0xFF0000);
  Click(w, "Command1");
  Answer(QueuedAnswer::Text, QStringLiteral("Zed"));
  Click(w, "Command6");
  Click(w, "Command7");
  EXPECT_EQ(ReadBytes(file(QStringLiteral("settings.qdat"))), QByteArray("16711680\r\n4194304\r\nspare\r\nZed\r\n"));
  EXPECT_EQ(main->MdiArea()->background().color(), QColor(0, 0, 255));
  EXPECT_EQ(Background(Form4::Existing()), QColor(0, 0, 255));
  EXPECT_FALSE(Form4::Existing()->isVisible());
  EXPECT_EQ(main->Pb()->maximum(), 200);
  EXPECT_EQ(main->Pb()->value(), 0);
  // The newest document took the colour; the start-up Form1 kept its own.
  EXPECT_EQ(Background(WindowCalled(*main, QStringLiteral(" 1"))->widget()), QColor(0, 0, 255));
  // Form1 still has the red it took when the file was loaded at start-up.
  EXPECT_EQ(Background(WindowCalled(*main, QStringLiteral("Form1"))->widget()), QColor(255, 0, 0));
}

// A directory put in place of the file makes the write fail. The error message, answered Ok, names
// the file. The window stays open and the new name stays in memory. Exactly two questions are
// asked: the name input and the error.
TEST_F(SettingsWindow, SaveAndExitThatCannotWriteSaysSoAndKeepsEverything) {
  Form4* w = Open();
  QFile::remove(file(QStringLiteral("settings.qdat")));
  QDir(dir.path()).mkpath(QStringLiteral("settings.qdat"));
  Answer(QueuedAnswer::Text, QStringLiteral("Zed"));
  Click(w, "Command6");
  Answer(QueuedAnswer::Ok);
  Click(w, "Command7");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Settings().UserName, QStringLiteral("Zed"));
  EXPECT_EQ(Settings().BackgroundColor, QStringLiteral("255"));
  ASSERT_EQ(questions.Asked().size(), 2u);
  EXPECT_TRUE(questions.Asked().back().text.contains(QStringLiteral("settings.qdat")));
  EXPECT_TRUE(questions.Asked().back().text.contains(QStringLiteral("The settings were not saved.")));
  EXPECT_TRUE(QFileInfo(file(QStringLiteral("settings.qdat"))).isDir());
}

// The close box destroys the window, so Existing() turns null. A new window's colour dialog starts
// at 0 again, although 0x123456 was chosen before, so the remembered colour goes with the window.
TEST_F(SettingsWindow, TheCloseBoxDestroysItAndTheNextOneStartsFromBlack) {
  Form4* w = Open();
  Answer(QueuedAnswer::Ok);
  Answer(QueuedAnswer::ColourValue, {}, 0x123456);
  Click(w, "Command1");
  w->close();
  Settle();
  EXPECT_FALSE(Form4::Existing());
  w = Open();
  Answer(QueuedAnswer::Ok);
  Answer(QueuedAnswer::Cancel);
  Click(w, "Command1");
  EXPECT_EQ(questions.Asked().back().text, QStringLiteral("0"));
}

TEST_F(SettingsWindow, UserNameIsShownAsTypedInTheCaption) {
  Form4* w = Open();
  // Markup, an entity and "[*]" must reach both the caption and the platform window title
  // literally; only the start of the platform title is compared.
  Answer(QueuedAnswer::Text, QStringLiteral("<b>A&amp;B</b> [*]"));
  Click(w, "Command6");
  Click(w, "Command7");
  main->RunMenuItem(QStringLiteral("new"));
  Settle();
  EXPECT_EQ(main->Caption(), QStringLiteral("<b>A&amp;B</b> [*]'s Quistel Varnello"));
  ASSERT_TRUE(main->windowHandle());
  EXPECT_TRUE(main->windowHandle()->title().startsWith(QStringLiteral("<b>A&amp;B</b> [*]'s Quistel Varnello")))
      << main->windowHandle()->title().toStdString();
}

// The template editor.
struct TemplateEditor : RunningMainWindow {
  // The template file lives in the app folder. Open reaches the editor through the settings
  // window's Command3 button, so the settings window is opened first.
  QString path() const { return file(QStringLiteral("887gh7880.qdat")); }
  Form7* Open() {
    main->RunMenuItem(QStringLiteral("set"));
    Click(Form4::Existing(), "Command3");
    return Form7::Existing();
  }
};

// Each save with no edits appends one more CR LF: after one round the file has one extra pair,
// after two it has two. The 0xff byte survives both saves. After each save the editor is gone.
TEST_F(TemplateEditor, EachUnchangedSaveAddsOneCrLf) {
  WriteBytes(path(), "<html>\r\n<body>\xff</body>\r\n</html>");
  for (const char* expected : {"<html>\r\n<body>\xff</body>\r\n</html>\r\n", "<html>\r\n<body>\xff</body>\r\n</html>\r\n\r\n"}) {
    Form7* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Chnage Website Template"));
    Click(w, "Command1");
    EXPECT_FALSE(Form7::Existing());
    EXPECT_EQ(ReadBytes(path()), QByteArray(expected));
  }
}

// Command2 closes without saving. Reopening shows that the file's bare LF is displayed as CR LF in
// the box. The close box doesn't save either, so the file keeps its original bytes.
TEST_F(TemplateEditor, ExitWithoutSavingAndTheCloseBoxLeaveTheFile) {
  const QByteArray original("<p>keep\nme</p>");
  WriteBytes(path(), original);
  Form7* w = Open();
  w->text1()->SetText(u"changed");
  Click(w, "Command2");
  EXPECT_FALSE(Form7::Existing());
  w = Open();
  EXPECT_EQ(w->text1()->Text(), QStringLiteral("<p>keep\r\nme</p>"));
  w->text1()->SetText(u"changed");
  w->close();
  Settle();
  EXPECT_FALSE(Form7::Existing());
  EXPECT_EQ(ReadBytes(path()), original);
}

// A missing template opens as empty text, and saving creates the file holding only a CR LF.
TEST_F(TemplateEditor, AMissingTemplateIsCreated) {
  QFile::remove(path());
  Form7* w = Open();
  EXPECT_EQ(w->text1()->Text(), QString());
  Click(w, "Command1");
  EXPECT_EQ(ReadBytes(path()), QByteArray("\r\n"));
}

// A directory in the template's place makes opening show a message, though the editor still opens.
// Saving shows a second message, containing "not saved over", and leaves the editor open, the
// directory in place and the inner file untouched.
TEST_F(TemplateEditor, ATemplateThatCouldNotBeReadIsNeverSavedOver) {
  QFile::remove(path());
  QDir(dir.path()).mkpath(QStringLiteral("887gh7880.qdat"));
  WriteBytes(path() + QStringLiteral("/inner"), "kept");
  Answer(QueuedAnswer::Ok);
  Form7* w = Open();
  ASSERT_TRUE(w);
  Answer(QueuedAnswer::Ok);
  Click(w, "Command1");
  EXPECT_TRUE(Form7::Existing());
  EXPECT_TRUE(QFileInfo(path()).isDir());
  EXPECT_EQ(ReadBytes(path() + QStringLiteral("/inner")), QByteArray("kept"));
  ASSERT_EQ(questions.Asked().size(), 2u);
  EXPECT_TRUE(questions.Asked()[1].text.contains(QStringLiteral("not saved over")));
}
