#pragma once
// The Prellwick designer: a page's source in the plain text box `maper`, and
// above it the web view `WebBrowser1`, which shows the page again after every
// change of the text. A top-level window of its own, at most one; its own
// file, clipboard and quick-tag commands, and its own common dialog.
#include <QHash>
#include <QMainWindow>
#include <functional>

#include "controls/colour.h"
#include "services/shared_dialog.h"

class QAction;
class QMenu;
class RichTextBox;
class WebView;

class Form3 : public QMainWindow {
  Q_OBJECT

 public:
  explicit Form3(QWidget* parent = nullptr);
  ~Form3() override;

  // The designer window: the one that exists, else a new one, not shown.
  static Form3* Instance();
  // The designer window if one exists, else nullptr.
  static Form3* Existing();
  // Shows the designer (making it when there is none) in front.
  static Form3* ShowWindow();
  // What "Export Current Project To varnello..." does with the designer. The
  // shell hands it the transfer into a new document; until then it does nothing.
  static void SetExportCommand(std::function<void(Form3&)> command);

  RichTextBox* maper() const { return maper_; }
  WebView* WebBrowser1() const { return webBrowser1_; }
  // The source box's whole text, line breaks as CR LF.
  QString SourceText() const;
  // Replaces the whole text; the live preview follows, as after any change.
  void SetSourceText(const QString& text);
  // The source box's background colour (the settings' text-box colour).
  void SetSourceBackgroundColour(Colour colour);

  // The menu item with that item name (menus and submenus have one too).
  QAction* MenuItem(const QString& name) const { return items_.value(name); }

  // The commands of the buttons and menus.
  void NewPage();
  void OpenPage();
  void SavePageAs();
  void ClearPreview();
  void InsertQuickTag(const QString& text);
  void SentenceMaker();
  void SelectAll();
  void CopySelection();
  void CutSelection();
  void PasteClipboard();
  void JustExit();
  void ImportantInformation();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildControls();
  void BuildMenus();
  QAction* AddItem(QMenu* menu, const QString& caption, const QString& name, std::function<void()> command,
                   bool separatorBefore = false);
  QMenu* AddMenu(QMenu* parent, const QString& caption, const QString& name);
  void LivePreview();
  void ShowPreviewPage(QStringView text);

  WebView* webBrowser1_ = nullptr;
  RichTextBox* maper_ = nullptr;
  SharedDialog commonDialog1_;  // this window's own: its title, file name and font face
  QHash<QString, QAction*> items_;
};
