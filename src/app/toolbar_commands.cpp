/*
 * Maps toolbar button keys to commands. The table is built once, on the first call, and
 * RunToolbarButton searches it in order and runs the first entry whose key equals the given one
 * exactly.
 */
#include "app/toolbar_commands.h"

#include <QApplication>
#include <functional>

#include "colouring/syntax_palette.h"
#include "editor/file_commands.h"
#include "markup/generators.h"
#include "markup/insert_tag.h"
#include "markup/quick_tags.h"
#include "preview/preview_command.h"

namespace {

struct ToolbarAction {
  const char16_t* key;
  std::function<void()> run;
};

// The tag text is looked up by the given item name, so the button inserts the same text as that
// quick-tag item.
void InsertMenuTemplate(const char* itemName) { InsertTag(QString(QuickTagText(QLatin1StringView(itemName)))); }

const std::vector<ToolbarAction>& Actions() {
  static const std::vector<ToolbarAction> actions = {
      {u"Save", SaveAs},
      // The colours are reset before the dialog shows, so even a cancelled
      // open leaves them at their defaults.
      {u"Open",
       [] {
         // The wait cursor covers only the palette reset; it is restored before OpenFile runs.
         QApplication::setOverrideCursor(Qt::WaitCursor);
         Palette().ResetPalette();
         QApplication::restoreOverrideCursor();
         OpenFile();
       }},
      {u"New", NewWebDocument},
      {u"Bold", [] { InsertMenuTemplate("btq"); }},
      {u"Italic", [] { InsertMenuTemplate("it"); }},
      {u"Underline", [] { InsertMenuTemplate("ut"); }},
      {u"Line Style", [] { InsertTag(QString(kToolbarRuleTag)); }},
      {u"Justify", [] { InsertTag(QString(kToolbarBreakTag)); }},
      {u"Sum", [] { SentenceGenerator(false); }},
      {u"p", PreviewCommand},
  };
  return actions;
}

}  // namespace

bool RunToolbarButton(const QString& key) {
  for (const ToolbarAction& action : Actions()) {
    if (key == QStringView(action.key)) {
      action.run();
      return true;
    }
  }
  return false;
}
