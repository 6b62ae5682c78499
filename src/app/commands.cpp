/*
 * Binds each menu item name of MainMenuTable to the function it runs, and hands the document
 * toolbars and the designer their handlers. SetCommand only stores the function under its name, so
 * the order of these calls does not matter, and a name set twice keeps the later function.
 * RunMenuItem runs a command only when a menu action of that name exists, so every string here
 * must match a table name exactly.
 */
#include "app/commands.h"

#include "app/mainer.h"
#include "app/settings_window.h"
#include "app/toolbar_commands.h"
#include "housekeeping/about_window.h"
#include "housekeeping/help_items.h"
#include "script/script_editor.h"
#include "services/clock.h"
#include "services/document_host.h"
#include "services/out_of_memory.h"
#include "services/questions.h"
#include "syntax/syntax.h"
#include "editor/document_toolbar.h"
#include "editor/edit_commands.h"
#include "editor/file_commands.h"
#include "markup/generators.h"
#include "markup/insert_tag.h"
#include "markup/picture_window.h"
#include "markup/quick_tags.h"
#include "markup/snippets_window.h"
#include "preview/preview_command.h"
#include "web/source_retriever.h"
#include "web/web_search.h"
#include "housekeeping/cleaner_window.h"
#include "preview/designer_window.h"
#include "preview/transfers.h"

void RegisterCommands(Mainer& main) {
  // The document windows' toolbars.
  // A button that runs out of memory ends with a message, as a menu item does.
  SetToolbarClickHandler([](const QString& key) { RunGuarded([&key] { RunToolbarButton(key); }); });
  // File
  main.SetCommand(QStringLiteral("new"), NewWebDocument);
  main.SetCommand(QStringLiteral("dfgsfdyhaddfj"), NewBlankPage);
  main.SetCommand(QStringLiteral("open"), OpenFile);
  main.SetCommand(QStringLiteral("saveasa"), SaveAs);
  // The Prellwick pair is bound twice, here and under Other Programs as wdfadgfwrgvscw and sssdfs,
  // because the menu table holds that submenu in two places with different names.
  main.SetCommand(QStringLiteral("ffgf"), TransferCurrentToDesigner);
  main.SetCommand(QStringLiteral("ddbd"), NewPrellwickProject);
  main.SetCommand(QStringLiteral("clean"), [] { Form6::ShowWindow(); });
  main.SetCommand(QStringLiteral("exite"), [] {
    // Quitting asks first, with Yes as the default answer. Only Yes calls the replaceable end
    // hook, which by default exits the event loop with code 0.
    if (MsgBox(QStringLiteral("Do you want to quit?"), Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes)
      Mainer::EndProcess()();
  });
  // Edit
  main.SetCommand(QStringLiteral("sa"), SelectAllCommand);
  main.SetCommand(QStringLiteral("lop"), CutCommand);
  main.SetCommand(QStringLiteral("cuop"), CopyCommand);
  main.SetCommand(QStringLiteral("fdsd"), PasteCommand);
  // Edit's PREVIEW item and the top-level PREVIEW entry run the same PreviewCommand.
  main.SetCommand(QStringLiteral("ewew"), PreviewCommand);
  main.SetCommand(QStringLiteral("csss"), FontNameInsert);
  main.SetCommand(QStringLiteral("set"), [] { Form4::ShowWindow(); });
  main.SetCommand(QStringLiteral("dss"), [] { ColorDocument(ActiveDocument()); });
  main.SetCommand(QStringLiteral("sfasfasfasfasfasfa"), ClearClipboardCommand);
  main.SetCommand(QStringLiteral("jrfj6jfjfgj"), InsertToClipboardCommand);
  // Snippets...
  main.SetCommand(QStringLiteral("hsnip"), [] { Form2::ShowWindow(); });
  // Quick Tags
  for (const QuickTag& tag : kQuickTags) {
    // The lambda takes its own copy of the text, so each tag's command does not depend on the loop
    // variable.
    const QString text(tag.text);
    main.SetCommand(QString(tag.itemName), [text] { InsertTag(text); });
  }
  main.SetCommand(QStringLiteral("sf"), [] { SentenceGenerator(true); });
  main.SetCommand(QStringLiteral("dddddd"), SectionMaker);
  main.SetCommand(QStringLiteral("DFHDFHDFHDFH"), [] { Form10::ShowWindow(); });
  // PREVIEW
  main.SetCommand(QStringLiteral("pv"), PreviewCommand);
  // Other Programs
  main.SetCommand(QStringLiteral("ljkskdfhgshdgbsdgbskjdghs"),
                  [] { MsgBox(QStringLiteral(" You Have been working Since ") + StartTime()); });
  main.SetCommand(QStringLiteral("dndfhk"), [] { frmTest::ShowWindow(); });
  main.SetCommand(QStringLiteral("ghdfbdfhd"), [] { Form8::ShowWindow(); });
  main.SetCommand(QStringLiteral("wdfadgfwrgvscw"), TransferCurrentToDesigner);
  main.SetCommand(QStringLiteral("sssdfs"), NewPrellwickProject);
  // This is not a menu item: the designer is handed the export function so it can call it itself.
  Form3::SetExportCommand(ExportToVarnello);
  main.SetCommand(QStringLiteral("ssdfs"), [] { Form9::ShowWindow(); });
  // Help
  main.SetCommand(QStringLiteral("csv"), [] { Form5::ShowWindow(); });
  for (const HelpItem& item : kHelpItems) {
    const QString file = QString::fromUtf8(item.fileName);
    // Each kHelpItems entry becomes a command under its item name that shows its own file, held by
    // value in the lambda.
    main.SetCommand(QString::fromUtf8(item.itemName), [file] { ShowHelpFile(file); });
  }
}
