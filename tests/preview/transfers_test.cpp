// Text between the editor and the designer through the working files, end to
// end through the driver, and the active document found while the designer,
// a window of its own, is the active window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "app/mainer.h"
#include "controls/rich_text_box.h"
#include "editor/file_commands.h"
#include "preview/designer_window.h"
#include "preview/transfers.h"
#include "services/app_folder.h"
#include "services/document_host.h"
#include "services/scripted_questions.h"
#include "support/drive_runner.h"

namespace {

// What the template gives a fresh designer page, as dump escapes it.
const char* kTemplate =
    "<html>\\r\\n<head>\\r\\n<title>My Web Page</title>\\r\\n<!-- Made with Quistel Varnello 3.0 -->\\r\\n"
    "</head>\\r\\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\\r\\n\\r\\n</body>\\r\\n</html>\\r\\n";

std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + '\n';
  return s;
}

void FolderNamed(const AppDir& app, const char* name) { QDir(app.path()).mkdir(QString::fromUtf8(name)); }

// The output must be `expected`, leaving aside the empty "Form1" window that
// start-up may leave behind the numbered documents.
std::function<void(const AppDir&, const DriveResult&)> OutputBesidesFormOne(std::string expected) {
  return [expected](const AppDir&, const DriveResult& r) {
    QStringList lines = r.out.split(u'\n');
    lines.removeAll(QStringLiteral("  \"Form1\""));
    EXPECT_EQ(lines.join(u'\n'), QString::fromStdString(expected));
  };
}

}  // namespace

DRIVE_SCENARIOS(Transfers, {
    {"T goes in as T CR LF and comes back as T CR LF CR LF in consecutive documents",
     Lines({"menu dfgsfdyhaddfj", "type T", "menu ffgf", "dump window Form3", "dump Form3.maper",
            "dump file temp001.html", "menu Form3.export", "dump window Form3", "dump windows", "dump text",
            "dump file temp002.html", "menu wdfadgfwrgvscw", "dump Form3.maper", "menu Form3.export", "dump windows",
            "dump text"}),
     "",
     0, {},
     OutputBesidesFormOne(Lines({"shown maximised \"Prellwick 2.0\"", "T\\r\\n", "T\\r\\n",
                                 "hidden maximised \"Prellwick 2.0\"", "  \" 1\"", "  \" 2\"", "* \" 3\"",
                                 "T\\r\\n\\r\\n", "T\\r\\n\\r\\n", "T\\r\\n\\r\\n\\r\\n", "  \" 1\"",
                                 "  \" 2\"", "  \" 3\"", "* \" 4\"", "T\\r\\n\\r\\n\\r\\n\\r\\n"}))},
    {"the colours do not travel: the export is coloured afresh",
     Lines({"menu dfgsfdyhaddfj", "type <b>x", "dump colours", "menu ffgf", "menu Form3.export", "dump colours"}),
     Lines({"0 3 255", "3 1 65535", "0 3 255", "3 5 -"})},
    {"New Prellwick Project and new Prellwick projects show the template at once",
     Lines({"menu ddbd", "dump window Form3", "dump Form3.maper", "menu Form3.sa", "menu Form3.cut",
            "dump file tempprellwick.html", "menu sssdfs", "dump Form3.maper", "dump file tempprellwick.html"}),
     Lines({"shown maximised \"Prellwick 2.0\"", kTemplate, "\\r\\n", kTemplate,
            std::string(kTemplate) + "\\r\\n"})},
    {"a working file that cannot be written moves nothing and says so",
     Lines({"menu ddbd", "type mine ", "answer-ok", "menu ffgf", "dump Form3.maper", "dump window Form3",
            "answer-ok", "menu Form3.export", "dump windows", "dump window Form3", "dump asked"}),
     "", 0,
     [](const AppDir& app) {
       FolderNamed(app, "temp001.html");
       FolderNamed(app, "temp002.html");
     },
     [](const AppDir& app, const DriveResult& r) {
       const QStringList lines = r.out.split(u'\n');
       ASSERT_GE(lines.size(), 7) << r.out.toStdString();
       EXPECT_EQ(lines[0], QStringLiteral("mine ") + QString::fromUtf8(kTemplate));
       EXPECT_EQ(lines[1], QStringLiteral("shown maximised \"Prellwick 2.0\""));
       EXPECT_EQ(lines[2], QStringLiteral("  \"Form1\""));
       EXPECT_EQ(lines[3], QStringLiteral("* \" 1\"")) << "no new document";
       EXPECT_EQ(lines[4], QStringLiteral("shown maximised \"Prellwick 2.0\""));
       EXPECT_TRUE(lines[5].startsWith(u"message") && lines[5].contains(u"temp001.html")) << lines[5].toStdString();
       EXPECT_TRUE(lines[6].startsWith(u"message") && lines[6].contains(u"temp002.html")) << lines[6].toStdString();
       EXPECT_TRUE(QFileInfo(app.file(QStringLiteral("temp001.html"))).isDir());
     }},
});

// The designer is a window of its own; while it is the active window, the
// main window's active document is still the one the person worked in.
TEST(TransfersInProcess, TheActiveDocumentIsFoundWhileTheDesignerIsActive) {
  QTemporaryDir dir;
  ScriptedQuestions questions;
  AppFolder::Set(dir.path());
  SetQuestions(&questions);
  {
    Mainer main;
    main.showMaximized();
    QApplication::setActiveWindow(&main);
    NewNumberedDocument(QStringLiteral("first"), false);
    NewNumberedDocument(QStringLiteral("second"), false);
    QMdiSubWindow* first = main.MdiArea()->subWindowList(QMdiArea::CreationOrder).at(0);
    main.MdiArea()->setActiveSubWindow(first);
    QCoreApplication::processEvents();

    Form3* designer = Form3::ShowWindow();
    QApplication::setActiveWindow(designer);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), designer);
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->Text(), QStringLiteral("first"));

    TransferCurrentToDesigner();
    EXPECT_EQ(designer->SourceText(), QStringLiteral("first\r\n"));

    // The export, made while the designer is active, lands in a new active document.
    designer->SetSourceText(QStringLiteral("<b>back</b>"));
    ExportToVarnello(*designer);
    QCoreApplication::processEvents();
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->Text(), QStringLiteral("<b>back</b>\r\n"));
    EXPECT_EQ(main.MdiArea()->currentSubWindow()->windowTitle(), QStringLiteral(" %1").arg(DocumentCounter()));
    EXPECT_FALSE(designer->isVisible());
  }
  EXPECT_EQ(Form3::Existing(), nullptr) << "the designer ends with the main window";
  SetQuestions(nullptr);
}

// With no document window at all there is nothing to send: the designer keeps
// its text, is shown and maximised, and no working file is written. After an
// export it is hidden and keeps its text too.
TEST(TransfersInProcess, WithNoDocumentTheDesignerKeepsItsText) {
  QTemporaryDir dir;
  ScriptedQuestions questions;
  AppFolder::Set(dir.path());
  SetQuestions(&questions);
  {
    Mainer main;
    main.showMaximized();
    Form3* designer = Form3::Instance();
    designer->SetSourceText(QStringLiteral("kept"));
    ASSERT_EQ(ActiveDocument(), nullptr);
    TransferCurrentToDesigner();
    EXPECT_EQ(designer->SourceText(), QStringLiteral("kept"));
    EXPECT_TRUE(designer->isVisible());
    EXPECT_TRUE(designer->isMaximized());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("temp001.html"))));

    ExportToVarnello(*designer);
    EXPECT_FALSE(designer->isVisible());
    EXPECT_EQ(Form3::Existing(), designer);
    EXPECT_EQ(designer->SourceText(), QStringLiteral("kept"));
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->Text(), QStringLiteral("kept\r\n"));
  }
  EXPECT_TRUE(questions.Asked().empty());
  SetQuestions(nullptr);
}
