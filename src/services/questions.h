#pragma once
// Every question the program asks the person goes through here: message
// boxes, input boxes, the open and save dialogs, the font and colour dialogs.
// The program installs the Qt implementation; tests and the driver install a
// scripted one that answers from a queue.
#include <QString>
#include <optional>

#include "controls/colour.h"

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRequest {
  QString text;
  QString title;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  Answer defaultButton = Answer::Ok;
};

struct InputRequest {
  QString prompt;
  QString title;
  QString defaultText;
};

struct FileRequest {
  enum Kind { Open, Save } kind = Open;
  QString title;     // empty: the dialog's own default title
  QString filter;    // labels and patterns separated by "|"
  QString fileName;  // the name the dialog starts with
  int flags = 0;
};

struct FontRequest {
  QString face;  // the face the dialog starts with
  int flags = 0;
};

struct ColourRequest {
  Colour colour = 0;  // the colour the dialog starts with
};

class Questions {
 public:
  virtual ~Questions() = default;
  virtual Answer Message(const MessageRequest& request) = 0;
  // nullopt: cancelled.
  virtual std::optional<QString> Input(const InputRequest& request) = 0;
  virtual std::optional<QString> File(const FileRequest& request) = 0;
  virtual std::optional<QString> Font(const FontRequest& request) = 0;
  virtual std::optional<Colour> ColourChoice(const ColourRequest& request) = 0;
};

// The questions of the running program.
Questions& Ask();
void SetQuestions(Questions* questions);

// A message box; the title is ApplicationTitle unless one is given.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              Answer defaultButton = Answer::Ok, const QString& title = {});
// An input box with the title ApplicationTitle; cancel gives an empty text.
QString InputBox(const QString& prompt, const QString& title = {});
