/*
 * Puts the Questions file and font dialogs around one remembered title, file name and face;
 * CommonDialog1 holds the single shared instance.
 */
#include "services/shared_dialog.h"

#include "services/questions.h"

std::optional<QString> SharedDialog::ShowOpen(const QString& title, const QString& filter, int flags) {
  title_ = title;
  const auto chosen = Ask().File({FileRequest::Open, title_, filter, fileName_, flags});
  // An empty or cancelled choice leaves the remembered name as it was, and is still returned as it
  // came.
  if (chosen && !chosen->isEmpty()) fileName_ = *chosen;
  return chosen;
}

std::optional<QString> SharedDialog::ShowSave(const QString& filter, int flags) {
  const auto chosen = Ask().File({FileRequest::Save, title_, filter, fileName_, flags});
  if (chosen && !chosen->isEmpty()) fileName_ = *chosen;
  return chosen;
}

QString SharedDialog::ShowFont(int flags) {
  // Any returned face replaces the remembered one, an empty one included.
  if (const auto face = Ask().Font({fontName_, flags})) fontName_ = *face;
  return fontName_;
}

SharedDialog& CommonDialog1() {
  static SharedDialog dialog;
  return dialog;
}
