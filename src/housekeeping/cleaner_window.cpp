/*
 * Builds the cleaner window, a note with a trash icon and two buttons, and keeps at most one open
 * through a guarded pointer that ShowWindow fills and Existing reads. "Delete Files" runs
 * DeleteWorkingFiles, reports the outcome in a message box and closes the window. "All Done" only
 * closes it. Closing deletes the window, so the pointer turns null and the next ShowWindow builds
 * a new one.
 */
#include "housekeeping/cleaner_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "housekeeping/working_file_cleaner.h"
#include "services/questions.h"

namespace {

constexpr int kPictureSize = 32;
constexpr int kLabelWidth = 300;

// Shared by ShowWindow and Existing. It is null before the first show and again after the window
// has been deleted.
QPointer<Form6>& Current() {
  static QPointer<Form6> window;
  return window;
}

}  // namespace

Form6::Form6(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form6"));
  setWindowTitle(QStringLiteral("Clean Temporary Files"));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  // Uses the style's own trash icon at 32 by 32 pixels, so no picture file is needed.
  picture->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(kPictureSize, kPictureSize));
  picture->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* label = new QLabel(QStringLiteral("There are .htm  or .html files on your computer  , usaly under this programs "
                                          "directory , that are temporary files used to store data.Deleteing these "
                                          "will have no feecet on anything."),
                           this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setWordWrap(true);
  // Word-wrapped text has no natural width, so this sets the narrowest the note may become.
  label->setMinimumWidth(kLabelWidth);
  auto* deleteFiles = new QPushButton(QStringLiteral("Delete Files"), this);
  deleteFiles->setObjectName(QStringLiteral("Command1"));
  auto* allDone = new QPushButton(QStringLiteral("All Done"), this);
  allDone->setObjectName(QStringLiteral("Command2"));

  auto* top = new QHBoxLayout;
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addWidget(label, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(deleteFiles);
  buttons->addStretch(1);
  buttons->addWidget(allDone);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);

  connect(deleteFiles, &QPushButton::clicked, this, &Form6::DeleteFiles);
  connect(allDone, &QPushButton::clicked, this, &QWidget::close);
}

Form6* Form6::ShowWindow() {
  // Made without a parent argument, so it is a top-level window of its own.
  if (!Current()) Current() = new Form6;
  Current()->show();
  Current()->raise();
  Current()->activateWindow();
  return Current();
}

Form6* Form6::Existing() { return Current(); }

void Form6::DeleteFiles() {
  const QList<UndeletedFile> undeleted = DeleteWorkingFiles();
  // An empty list means every file is gone, and the message then has no icon. Any file left over
  // brings the exclamation icon, along with the names and reasons.
  MsgBox(CleanerMessage(undeleted), Buttons::Ok, undeleted.isEmpty() ? Icon::None : Icon::Exclamation);
  // The window closes after the message box whether or not every file was deleted.
  close();
}
