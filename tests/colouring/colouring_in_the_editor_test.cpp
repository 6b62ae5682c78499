// The colouring as the person sees it: typed through real key events into a
// real document window, whole pages opened from files, and undo.
#include <gtest/gtest.h>

#include "support/drive_runner.h"

namespace {
const char* kBlankPage = "menu dfgsfdyhaddfj\n";
}  // namespace

// Each row has a name, a script of typed text, keys and dumps, and the expected output. A colours
// dump prints one run per line as 0-based offset, length and colour value. For example, "<b>x"
// gives the tag at 0 for 3 and the x at 3 for 1.
DRIVE_SCENARIOS_AFTER(TypingColoursTypedSequences, kBlankPage, {
      {"<b>x: the tag red, the text yellow", "type <b>x\ndump colours\n", "0 3 255\n3 1 65535\n"},
      {"a quoted value", "type <font color=\"red\">Hi\ndump colours\n",
       "0 12 255\n12 5 8388736\n17 1 255\n18 2 65535\n"},
      {"an unquoted value stays on after >", "type <font color=red>Hi\ndump colours\n",
       "0 12 255\n12 3 8388736\n15 3 255\n"},
      {"< then ! opens a comment, green to the next >", "type <\ntype !\ntype  note > after\ndump text\ndump colours\n",
       "<!-- note > after\n0 11 65280\n11 6 65535\n"},
      {"< then % opens a script block, maroon to the next >", "type <\ntype %\ntype  a > b %>c\ndump text\ndump colours\n",
       "<% a > b %>c\n0 6 128\n6 4 65535\n10 1 255\n11 1 65535\n"},
      {"! at offset 0 is an ordinary character", "type !<\ndump text\ndump colours\n", "!<\n0 1 65535\n1 1 255\n"},
      {"! after a letter is ordinary too", "type a!\ndump text\n", "a!\n"},
      {"> first in the document", "type >x\ndump colours\n", "0 1 255\n1 1 65535\n"},
      {"a blank inside a tag ends the value", "type <a href=x.htm target=_blank>\ndump colours\n",
       "0 8 255\n8 5 8388736\n13 8 255\n21 6 8388736\n27 1 255\n"},
      {"typing inside an existing tag takes the colour at the caret",
       "type <b>\nkey Left\ntype i\ndump text\ndump colours\n", "<bi>\n0 4 255\n"},
  });

// Shortcuts colour only what they insert. In the Ctrl+V row, the final "13 0" shows the selection
// collapsed at the end of the paste: one typed character plus twelve pasted.
DRIVE_SCENARIOS_AFTER(TypingColoursShortcutsColourWhatTheyInsert, kBlankPage, {
      {"Ctrl+2 red heading pair, then black", "key Ctrl+2\ndump colours\n", "0 9 255\n"},
      {"Ctrl+Return then typed text", "key Ctrl+Return\ndump colours\n", "0 3 255\n"},
      {"Shift+Return", "type a\nkey Shift+Return\ndump colours\n", "0 1 65535\n1 4 255\n"},
      {"Ctrl+Space is red and not recoloured", "type <b\nkey Ctrl+Space\ndump text\ndump colours\n",
       "<b&nbsp;\n0 8 255\n"},
      {"Ctrl+V colours from the start to the end of the paste",
       "clipboard <i>x</i> <b>\ntype a\nkey Ctrl+V\ndump colours\ndump selection\n",
       "0 1 65535\n1 3 255\n4 1 65535\n5 4 255\n9 1 65535\n10 3 255\n13 0\n"},
  });

// Each page reaches the editor as raw bytes written to page.html, then opened through the menu.
std::vector<DriveScenario> PagesOpenedFromFiles() {
  // In the CR LF page, the expected offsets show a lone LF and a lone CR each taking two
  // characters, as CR LF does. So "<b>" is at 3, the comment starts at 11, and the script block
  // starts at 23.
  struct Page {
    const char* name;
    QByteArray bytes;
    const char* colours;
  } pages[] = {
      {"the worked example", "<font color=red size=3>Hi</font>",
       "0 12 255\n12 4 8388736\n16 5 255\n21 1 8388736\n22 1 255\n23 2 -\n25 7 255\n"},
      {"offsets across CR LF", "a\r\n<b>\nx\r<!-- c -->\n<% y %>",
       "0 3 -\n3 3 255\n6 5 -\n11 10 65280\n21 2 -\n23 7 128\n"},
      {"nowrap: the last run starts again at the value", "<td width=5 nowrap>",
       "0 10 255\n10 6 8388736\n16 3 255\n"},
      {"a stray < runs to the next >", "a < b and <i>x</i>", "0 2 -\n2 11 255\n13 1 -\n14 4 255\n"},
      {"a comment with no end stops the scan", "<b>x<!-- open <i>y</i>", "0 3 255\n3 19 -\n"},
      {"no > at all", "<<<< a", "0 6 -\n"},
      {"an empty file", "", ""},
  };
  std::vector<DriveScenario> rows;
  for (const Page& p : pages) {
    const QByteArray bytes(p.bytes);
    // The lambda captures bytes by value, so each row keeps its own bytes after the loop. Every
    // script ends with a selection dump, hence the "0 0" appended to each expectation.
    rows.push_back({p.name, "choose-file {APP}/page.html\nmenu open\ndump colours\ndump selection\n",
                    std::string(p.colours) + "0 0\n", 0,
                    [bytes](const AppDir& app) { WriteBytes(app.file(QStringLiteral("page.html")), bytes); }});
  }
  return rows;
}
DRIVE_SCENARIOS(WholeDocumentColoursPagesOpenedFromFiles, PagesOpenedFromFiles());

// Colouring passes are undone together with the edit they followed, never as a step of their own.
DRIVE_SCENARIOS_AFTER(UndoInTheEditorUndoIsTheUsers, kBlankPage, {
      {"a typed word undoes with its colour", "type <b>\nkey F12\nkey End\ntype hi\nkey Ctrl+Z\ndump text\ndump colours\n",
       "<b>\n0 3 255\n"},
      {"a colouring pass never undoes alone", "type x\nkey Ctrl+Z\ntype <i>\nkey F12\nkey Ctrl+Z\ndump text\n", "\n"},
      {"the <! expansion undoes in one step", "type a<\ntype !\nkey Ctrl+Z\ndump text\n", "a<\n"},
      {"an inserted tag undoes with the recolouring", "type a\nmenu btq\nkey Ctrl+Z\ndump text\ndump colours\n",
       "a\n0 1 65535\n"},
      {"redo brings it back", "type a\nmenu bt\nkey Ctrl+Z\nkey Ctrl+Y\ndump text\ndump colours\n",
       "a<br>\n0 1 65535\n1 4 255\n"},
  });
