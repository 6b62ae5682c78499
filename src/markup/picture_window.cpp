/*
 * Builds the picture window: three line edits seeded with hint text, and a button that turns their
 * current contents into an img tag. ShowWindow keeps one window through a function-local guarded
 * pointer. The button writes the tag into the newest document window and closes the window, which
 * deletes it.
 */
#include "markup/picture_window.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/rich_text_box.h"
#include "markup/section_builder.h"
#include "services/document_host.h"

Form10::Form10(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form10"));
  setWindowTitle(QString(kPictureWindowCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  // Each box is as wide as its hint plus 24 pixels, with the cursor at the start so the hint is
  // read from its beginning.
  auto box = [&](const char* name, QLatin1StringView hint) {
    auto* edit = new QLineEdit(QString(hint), this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(edit->text()) + 24);
    edit->setCursorPosition(0);
    layout->addWidget(edit);
    return edit;
  };
  d_ = box("d", kPictureSourceHint);
  // The window is kept 24 pixels wider than the source box, whose hint is the longest of the
  // three.
  setMinimumWidth(d_->minimumWidth() + 24);
  b_ = box("b", kPictureWidthHint);
  c_ = box("c", kPictureHeightHint);
  auto* button = new QPushButton(QString(kPictureButtonText), this);
  button->setObjectName(QStringLiteral("Command2"));
  layout->addWidget(button, 0, Qt::AlignHCenter);
  connect(button, &QPushButton::clicked, this, &Form10::InsertPicture);
}

Form10* Form10::ShowWindow() {
  // Null again once closing has deleted the window, so the next call builds a fresh one with its
  // hints restored.
  static QPointer<Form10> window;
  if (!window) window = new Form10;
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void Form10::InsertPicture() {
  // Into the document window made last, not necessarily the active one; the
  // tag keeps the colour at the caret until the next whole recolouring.
  if (RichTextBox* newest = NewestDocument()) newest->SetSelText(BuildPictureTag(d_->text(), b_->text(), c_->text()));
  // Closes even when no document window exists and nothing was inserted.
  close();
}
