#include "app/commands.h"

#include "app/mainer.h"
#include "app/public_declarations.h"
#include "app/questions.h"
#include "colouring/syntax.h"
#include "editor/file_commands.h"

void RegisterCommands(Mainer& main) {
  // File
  main.SetCommand(QStringLiteral("new"), NewWebDocument);
  main.SetCommand(QStringLiteral("dfgsfdyhaddfj"), NewBlankPage);
  main.SetCommand(QStringLiteral("open"), OpenFile);
  main.SetCommand(QStringLiteral("saveasa"), SaveAs);
  main.SetCommand(QStringLiteral("exite"), [] {
    if (MsgBox(QStringLiteral("Do you want to quit?"), Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes)
      Mainer::EndProcess()();
  });
  // Edit
  main.SetCommand(QStringLiteral("dss"), [] { ColorDocument(ActiveDocument()); });
  // Other Programs
  main.SetCommand(QStringLiteral("ljkskdfhgshdgbsdgbskjdghs"),
                  [] { MsgBox(QStringLiteral(" You Have been working Since ") + StartTime()); });
}
