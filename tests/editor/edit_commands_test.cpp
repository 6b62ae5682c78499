// The Edit menu's selection and clipboard commands, and refresh syntax.
#include <gtest/gtest.h>

#include "support/drive_runner.h"

// Drives the Edit menu and its keys through scripts and compares everything dumped. A selection
// dumps as start and length, and colours dump as one start, length and value line per run. In
// "1<b>x</b>5" the runs are 0 1, 1 3, 4 1, 5 4 and 9 1, with tags taking one value and text
// another. Ctrl+A over "ab", Return, "cd" selects 0 6, the break counting as two characters.
// Refresh syntax rewrites "<! c -->" as "<!-- c -->", a ten-character run with its own value, and
// gives "<% s %>" another.
DRIVE_SCENARIOS(EditCommandsClipboardAndSelection, {
      {"Ctrl+A selects everything and keeps the focus in the text",
       "menu dfgsfdyhaddfj\ntype ab\nkey Return\ntype cd\nkey Ctrl+A\ndump selection\ntype x\ndump text\n",
       "0 6\nx\n"},
      {"Ctrl+C and Ctrl+X go to the clipboard as plain text",
       "menu dfgsfdyhaddfj\ntype one two\nselect 0 3\nkey Ctrl+C\ndump clipboard\nselect 4 3\nkey Ctrl+X\n"
       "dump clipboard\ndump text\n",
       "one\ntwo\none \n"},
      {"copy with nothing selected keeps what the clipboard held",
       "clipboard from elsewhere\nmenu dfgsfdyhaddfj\ntype abc\nmenu cuop\nmenu lop\ndump clipboard\ndump text\n",
       "from elsewhere\nabc\n"},
      {"paste (F1) replaces the selection, recolours, caret to the start",
       "clipboard <b>x</b>\nmenu dfgsfdyhaddfj\ntype 12345\nselect 1 3\nkey F1\ndump text\ndump colours\n"
       "dump selection\n",
       "1<b>x</b>5\n0 1 65535\n1 3 255\n4 1 65535\n5 4 255\n9 1 65535\n0 0\n"},
      {"Ctrl+V recolours only up to the pasted text and leaves the caret after it",
       "clipboard <i>\nmenu dfgsfdyhaddfj\ntype ab <u>\nkey Home\nkey Right\nkey Ctrl+V\n"
       "dump text\ndump colours\ndump selection\n",
       "a<i>b <u>\n0 1 65535\n1 3 255\n4 2 65535\n6 3 255\n4 0\n"},
      {"paste with no text on the clipboard keeps the selection",
       "menu sfasfasfasfasfasfa\nmenu dfgsfdyhaddfj\ntype abc\nselect 0 2\nmenu fdsd\ndump text\ndump selection\n",
       "abc\n0 2\n"},
      {"Insert To Clipboard then paste",
       "answer abc\nmenu jrfj6jfjfgj\nmenu dfgsfdyhaddfj\ntype xy\nkey Left\nmenu fdsd\ndump text\ndump asked\n",
       "xabcy\ninput \"quistels varnello\" \"Please Type The Text You Wish To Add To The ClipBoard\"\n"},
      {"cancelling Insert To Clipboard changes nothing",
       "clipboard keep me\nanswer-cancel\nkey Ctrl+D\ndump clipboard\n", "keep me\n"},
      {"line breaks from other programs become one line break each",
       "clipboard a\\rb\nmenu dfgsfdyhaddfj\nmenu fdsd\ndump text\n", "a\\\\rb\n"},
      {"refresh syntax colours tags again and moves the caret home",
       "menu dfgsfdyhaddfj\ntype x<b>y<! c -->z<% s %>\nkey Return\ntype <i>\nkey F12\ndump text\ndump colours\n"
       "dump selection\n",
       "x<b>y<!-- c -->z<% s %>\\r\\n<i>\n0 1 65535\n1 3 255\n4 1 65535\n5 10 65280\n15 1 65535\n16 7 128\n"
       "23 2 65535\n25 3 255\n0 0\n"},
  });
