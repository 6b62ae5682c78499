/*
 * Every question goes to one installed Questions object held in a function-local pointer:
 * SetQuestions replaces it, Ask dereferences it, and MsgBox and InputBox put ApplicationTitle in
 * for an empty title.
 */
#include "services/questions.h"

#include "services/application_title.h"

namespace {
Questions*& Current() {
  // Null until SetQuestions runs; the installed object must outlive every later Ask.
  static Questions* current = nullptr;
  return current;
}
}  // namespace

Questions& Ask() {
  Q_ASSERT(Current());
  return *Current();
}

void SetQuestions(Questions* questions) { Current() = questions; }

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, Answer defaultButton, const QString& title) {
  return Ask().Message({text, title.isEmpty() ? QString::fromUtf16(ApplicationTitle) : title, buttons, icon,
                        defaultButton});
}

QString InputBox(const QString& prompt, const QString& title) {
  return Ask()
      .Input({prompt, title.isEmpty() ? QString::fromUtf16(ApplicationTitle) : title, {}})
      .value_or(QString());
}
