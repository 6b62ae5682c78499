/*
 * Answers the program's question requests with Qt's standard dialogs, each run modally over the
 * active window. Message maps the request's icon and button set onto a QMessageBox and maps the
 * pressed button back to an Answer. The other methods return an empty optional when the person
 * cancels, and otherwise the text, file path, font family or colour chosen.
 */
#include "services/qt_questions.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "controls/qt_colour.h"
#include "files/file_filter.h"

namespace {

QMessageBox::StandardButton ToButton(Answer a) {
  switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
  }
  // Reached only for a value outside the enumerators.
  return QMessageBox::Ok;
}

// May be nullptr when no window of the program is active; the dialogs then open without a parent.
QWidget* Parent() { return QApplication::activeWindow(); }

}  // namespace

Answer QtQuestions::Message(const MessageRequest& r) {
  QMessageBox box(Parent());
  box.setWindowTitle(r.title);
  box.setText(r.text);
  switch (r.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
  }
  switch (r.buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  box.setDefaultButton(ToButton(r.defaultButton));
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default: break;
  }
  // Closed with its close box or Escape.
  if (r.buttons == Buttons::YesNo) return Answer::No;
  return r.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<QString> QtQuestions::Input(const InputRequest& r) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(Parent(), r.title, r.prompt, QLineEdit::Normal, r.defaultText, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QString> QtQuestions::File(const FileRequest& r) {
  QFileDialog dialog(Parent());
  // Qt's own dialog is used, with the filter list showing names without their patterns.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (!r.title.isEmpty()) dialog.setWindowTitle(r.title);
  dialog.setNameFilters(ToDialogNameFilters(ParseFilter(r.filter)));
  if (r.kind == FileRequest::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Open accepts only an existing file; Save takes any name, new or not.
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  }
  if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
  // Only the first selected path is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtQuestions::Font(const FontRequest& r) {
  bool ok = false;
  QFont start;
  // With no face given, the dialog starts from the default font.
  if (!r.face.isEmpty()) start.setFamily(r.face);
  const QFont font = QFontDialog::getFont(&ok, start, Parent());
  if (!ok) return std::nullopt;
  // Only the family is kept; the size and style chosen in the dialog are dropped.
  return font.family();
}

std::optional<Colour> QtQuestions::ColourChoice(const ColourRequest& r) {
  const QColor c = QColorDialog::getColor(ToQColor(r.colour), Parent());
  // A cancelled colour dialog gives an invalid colour, which becomes no answer.
  if (!c.isValid()) return std::nullopt;
  return FromQColor(c);
}
