// The document window's own shortcuts, typed through real key events.
#include <gtest/gtest.h>

#include "support/drive_runner.h"

TEST(DocumentKeys, ShortcutsInsertTheirTags) {
  struct Case {
    const char* name;
    const char* script;
    const char* text;
  } cases[] = {
      {"Ctrl+3: a heading pair, caret between", "key Ctrl+3\ntype x\n", "<H3>x</H3>"},
      {"Ctrl+1 and Ctrl+6", "key Ctrl+1\nkey Ctrl+6\n", "<H1><H6></H6></H1>"},
      {"Ctrl+7 and Ctrl+0 insert nothing", "key Ctrl+7\nkey Ctrl+0\n", ""},
      {"Ctrl with a keypad digit inserts nothing", "key Ctrl+Num+3\n", ""},
      {"text beyond ASCII types as itself", "type café 日本\n", "café 日本"},
      {"Ctrl+Return: <P>, no line break", "type a\nkey Ctrl+Return\n", "a<P>"},
      {"Ctrl+Shift+Return too", "key Ctrl+Shift+Return\n", "<P>"},
      {"Shift+Return: <BR>, no line break", "key Shift+Return\n", "<BR>"},
      {"Return: an ordinary line break", "type a\nkey Return\ntype b\n", "a\\r\\nb"},
      {"Ctrl+Space: &nbsp;, no space", "key Ctrl+Space\n", "&nbsp;"},
      {"Ctrl+V pastes plain text at the caret", "clipboard one\\two\ntype ab\nkey Left\nkey Ctrl+V\n",
       "aone\\\\twob"},
      {"Ctrl+V with an empty clipboard keeps the selection", "clipboard \ntype abc\nkey Shift+Left\nkey Ctrl+V\n",
       "abc"},
      {"Ctrl+V replaces the selection", "clipboard X\ntype abc\nkey Shift+Left\nkey Ctrl+V\n", "abX"},
  };
  for (const Case& c : cases) {
    AppDir app;
    const DriveResult r = app.drive(QStringLiteral("menu dfgsfdyhaddfj\n") + QString::fromUtf8(c.script) +
                                    QStringLiteral("dump text\n"));
    EXPECT_EQ(r.exitCode, 0) << c.name << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8(c.text) + u'\n') << c.name;
  }
}
