/*
 * Holds the main window's menu bar as one nested table. The table is built once, on the first
 * call. Mainer::BuildMenus walks it to make the menus and actions. The name of each leaf is the
 * key that RegisterCommands binds a command to.
 */
#include "app/menu_table.h"

#include "markup/quick_tags.h"

namespace {
// Turns the C strings into QStrings. Separator and submenu default to none, so a plain command
// needs only caption, shortcut and name.
MenuItem Item(const char* caption, const char* shortcut, const char* name, bool separator = false,
              std::vector<MenuItem> items = {}) {
  return MenuItem{QString::fromUtf8(caption), QString::fromUtf8(shortcut), QString::fromUtf8(name), separator,
                  std::move(items)};
}
// Gives the separator argument a readable name at the call sites.
constexpr bool kSep = true;

// The quick tags as menu items, from their table, then what follows them.
std::vector<MenuItem> QuickTagsMenu(std::vector<MenuItem> after) {
  // The quick tags come first, in their table order, each keeping its own separatorBefore. For
  // example, the Quick Tags menu ends with Sentence Genorator, which has a separator before it,
  // then section maker and Insert Picture.
  std::vector<MenuItem> items;
  for (const QuickTag& tag : kQuickTags)
    items.push_back(MenuItem{QString(tag.caption), QString(tag.shortcut), QString(tag.itemName), tag.separatorBefore, {}});
  // The items are moved rather than copied, since the caller's list arrives by value and is not
  // used again.
  for (MenuItem& item : after) items.push_back(std::move(item));
  return items;
}
}  // namespace

// A static local: later calls return the same vector, so references into it stay valid for the
// life of the program.
const std::vector<MenuItem>& MainMenuTable() {
  // Captions stay as written, including the trailing space in "Select All ". An entry such as
  // PREVIEW with no items becomes a command on the menu bar itself.
  static const std::vector<MenuItem> table = {
      Item("File", "", "File", false,
           {
               Item("New Web Document", "Ctrl+N", "new"),
               Item("New Blank Page", "Ctrl+B", "dfgsfdyhaddfj"),
               Item("Open File", "", "open", kSep),
               Item("Save As ...", "", "saveasa"),
               Item("Open Prellwick 2.0", "", "dgd", kSep,
                    {Item("...transfer current", "", "ffgf"), Item("New Prellwick Project", "", "ddbd")}),
               Item("Clean Temporary Files", "Ctrl+E", "clean", kSep),
               Item("Exit", "", "exite", kSep),
           }),
      Item("Edit", "", "editr", false,
           {
               Item("Select All ", "Ctrl+A", "sa"),
               Item("cut", "Ctrl+X", "lop"),
               Item("copy", "Ctrl+C", "cuop"),
               Item("paste", "F1", "fdsd"),
               Item("PREVIEW", "", "ewew", kSep),
               Item("Font Selector Selector( font name)", "Ctrl+G", "csss", kSep),
               Item("Settings", "", "set"),
               Item("refresh syntax", "F12", "dss", kSep),
               Item("Clear Clipboard", "", "sfasfasfasfasfasfa"),
               Item("Insert To Clipboard...", "Ctrl+D", "jrfj6jfjfgj"),
           }),
      Item("Snippets...", "", "snip", false, {Item("Snippets", "", "hsnip")}),
      Item("Quick Tags", "", "qt", false,
           QuickTagsMenu({
               Item("Sentence Genorator", "", "sf", kSep),
               Item("section maker", "", "dddddd"),
               Item("Insert Picture", "", "DFHDFHDFHDFH"),
           })),
      Item("PREVIEW", "", "pv"),
      Item("Other Programs", "", "asasae", false,
           {
               Item("You Have Been Working Since...", "", "ljkskdfhgshdgbsdgbskjdghs"),
               Item("Source Retreiver", "", "dndfhk"),
               Item("Prellwick", "", "prellwickers", false,
                    {Item("...transfer current", "", "wdfadgfwrgvscw"), Item("new Prellwick projects", "", "sssdfs")}),
               Item("Script Editor", "Ctrl+S", "ssdfs"),
               Item("Quick Google Search", "", "ghdfbdfhd"),
           }),
      Item("Help", "", "hwpp", false,
           {
               Item("About", "", "csv"),
               Item("Help Contents", "", "hcswe"),
               Item("Tips And Tricks", "", "jdrfjkdiofghdghidgfhdfhdfjhdfhdfh"),
               Item("Expected in next verison...", "", "dhksdgf"),
               Item("dedications , and other info", "", "awdrgha"),
           }),
  };
  return table;
}
