#pragma once
// Questions answered from a queue, for the driver and the tests: the person is
// scripted, nothing else. A question with no answer queued, or with an answer
// of the wrong kind, is recorded as a failure and gets a cancel.
#include <QString>
#include <QStringList>
#include <deque>

#include "services/questions.h"

struct QueuedAnswer {
  enum Kind { Text, Yes, No, Ok, Cancel, File, Font, ColourValue } kind = Ok;
  QString text;       // Text, File, Font
  Colour colour = 0;  // ColourValue
};

struct AskedQuestion {
  QString kind;   // "message", "input", "open", "save", "font", "colour"
  QString title;
  QString text;   // the message or prompt; the starting file name of a file
                  // dialog; the starting colour of a colour dialog (decimal)
  FileRequest file;  // for "open" and "save"
  MessageRequest message = {};  // for "message": its buttons, icon and default button too
};

class ScriptedQuestions : public Questions {
 public:
  void Queue(QueuedAnswer answer) { queue_.push_back(std::move(answer)); }
  const std::deque<QueuedAnswer>& Pending() const { return queue_; }
  const std::vector<AskedQuestion>& Asked() const { return asked_; }
  const QStringList& Failures() const { return failures_; }

  Answer Message(const MessageRequest& request) override;
  std::optional<QString> Input(const InputRequest& request) override;
  std::optional<QString> File(const FileRequest& request) override;
  std::optional<QString> Font(const FontRequest& request) override;
  std::optional<Colour> ColourChoice(const ColourRequest& request) override;

 private:
  std::optional<QueuedAnswer> Take(const AskedQuestion& q);
  void Fail(const AskedQuestion& q, const QString& why);

  std::deque<QueuedAnswer> queue_;
  std::vector<AskedQuestion> asked_;
  QStringList failures_;
};
