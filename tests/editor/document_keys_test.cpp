// The document window's own shortcuts, typed through real key events.
#include <gtest/gtest.h>

#include "support/drive_runner.h"

// Checks the document window's own key bindings by driving the program with scripts of key, type
// and clipboard steps and comparing what is dumped. The first argument is a script line shared by
// all the scenarios. Ctrl with a digit such as 1, 3 or 6 inserts a tag pair with the caret
// between, so pairs nest. Ctrl+7, Ctrl+0 and keypad digits insert nothing. The Return variants
// insert <P>, <BR> or a plain CR LF, and Ctrl+Space inserts &nbsp;. Dumped text shows breaks as
// \r\n and doubles backslashes.
DRIVE_SCENARIOS_AFTER(DocumentKeysShortcutsInsertTheirTags, "menu dfgsfdyhaddfj\n", {
          {"Ctrl+3: a heading pair, caret between", "key Ctrl+3\ntype x\ndump text\n", "<H3>x</H3>\n"},
          {"Ctrl+1 and Ctrl+6", "key Ctrl+1\nkey Ctrl+6\ndump text\n", "<H1><H6></H6></H1>\n"},
          {"Ctrl+7 and Ctrl+0 insert nothing", "key Ctrl+7\nkey Ctrl+0\ndump text\n", "\n"},
          {"Ctrl with a keypad digit inserts nothing", "key Ctrl+Num+3\ndump text\n", "\n"},
          {"text beyond ASCII types as itself", "type café 日本\ndump text\n", "café 日本\n"},
          {"Ctrl+Return: <P>, no line break", "type a\nkey Ctrl+Return\ndump text\n", "a<P>\n"},
          {"Ctrl+Shift+Return too", "key Ctrl+Shift+Return\ndump text\n", "<P>\n"},
          {"Shift+Return: <BR>, no line break", "key Shift+Return\ndump text\n", "<BR>\n"},
          {"Return: an ordinary line break", "type a\nkey Return\ntype b\ndump text\n", "a\\r\\nb\n"},
          {"Ctrl+Space: &nbsp;, no space", "key Ctrl+Space\ndump text\n", "&nbsp;\n"},
          {"Ctrl+V pastes plain text at the caret", "clipboard one\\two\ntype ab\nkey Left\nkey Ctrl+V\ndump text\n", "aone\\\\twob\n"},
          {"Ctrl+V with an empty clipboard keeps the selection", "clipboard \ntype abc\nkey Shift+Left\nkey Ctrl+V\ndump text\n", "abc\n"},
          {"Ctrl+V replaces the selection", "clipboard X\ntype abc\nkey Shift+Left\nkey Ctrl+V\ndump text\n", "abX\n"},
      });
