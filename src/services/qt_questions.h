#pragma once
// The questions asked with Qt's dialogs, for the person at the screen.
#include "services/questions.h"

class QtQuestions : public Questions {
 public:
  Answer Message(const MessageRequest& request) override;
  std::optional<QString> Input(const InputRequest& request) override;
  std::optional<QString> File(const FileRequest& request) override;
  std::optional<QString> Font(const FontRequest& request) override;
  std::optional<Colour> ColourChoice(const ColourRequest& request) override;
};
