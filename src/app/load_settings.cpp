#include "app/load_settings.h"

#include <QMdiArea>
#include <QWidget>
#include <optional>

#include "app/mainer.h"
#include "app/settings_window.h"
#include "controls/qt_colour.h"
#include "editor/document_window.h"
#include "editor/file_commands.h"
#include "markup/snippets_window.h"
#include "preview/designer_window.h"
#include "preview/preview_window.h"
#include "services/document_host.h"
#include "services/settings.h"
#include "services/settings_file.h"

namespace {

Mainer* Main() { return dynamic_cast<Mainer*>(Host()); }

// The designer: shown, its source box coloured, hidden again.
// It is made hidden rather than shown and hidden again: nothing flashes on
// the screen, and a designer that was open is hidden all the same.
void ColourDesignerSourceBox(std::optional<Colour> colour) {
  Form3* designer = Form3::Instance();
  if (colour) designer->SetSourceBackgroundColour(*colour);
  designer->hide();
}

// The preview window, made when it is missing.
void ColourPreviewWindow(std::optional<Colour> colour) {
  frmBrowser* preview = PreviewWindow(true);
  if (colour) preview->SetBackgroundColour(*colour);
}

void HidePreviewWindow() {
  if (frmBrowser* preview = PreviewWindow(false)) preview->hide();
}

// The snippets window, made when it is missing.
void ColourSnippetsWindow(std::optional<Colour> colour) {
  Form2* snippets = Form2::Window(true);
  if (colour) snippets->SetBackgroundColour(*colour);
}

void HideSnippetsWindow() {
  if (Form2* snippets = Form2::Window(false)) snippets->hide();
}

}  // namespace

void SetWindowBackground(QWidget* window, const QColor& colour) {
  if (!window) return;
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, colour);
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

void LoadSettings() {
  ReadSettingsFile();
  const std::optional<Colour> textBox = SettingColour(Settings().TextBoxColor);
  const std::optional<Colour> background = SettingColour(Settings().BackgroundColor);

  ColourDesignerSourceBox(textBox);

  if (Mainer* main = Main(); main && background) main->SetBackgroundColour(*background);
  ColourPreviewWindow(background);
  Form4* settings = Form4::Instance();
  if (background) settings->SetBackgroundColour(*background);
  ColourSnippetsWindow(background);
  // The newest document; at start-up there is none yet, so an empty "Form1"
  // is made here and stays open behind the first numbered document.
  Form1* newest = NewestDocumentWindow();
  if (background) SetWindowBackground(newest->widget(), ToQColor(*background));

  HidePreviewWindow();
  settings->hide();
  HideSnippetsWindow();
}
