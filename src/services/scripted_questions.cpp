/*
 * Answers each question from the front of the queue and logs it: Take records the question in
 * asked_ first, then pops one answer, and each override turns that answer into its own result or,
 * for a wrong kind, calls Fail and returns a fallback. Fail only appends to failures_, so a script
 * goes on after a mismatch and the caller reads Failures afterwards.
 */
#include "services/scripted_questions.h"

namespace {
// The script word for each answer kind, used in failure texts; a value outside the enum gives an
// empty text.
QString KindName(QueuedAnswer::Kind k) {
  switch (k) {
    case QueuedAnswer::Text: return QStringLiteral("answer TEXT");
    case QueuedAnswer::Yes: return QStringLiteral("answer-yes");
    case QueuedAnswer::No: return QStringLiteral("answer-no");
    case QueuedAnswer::Ok: return QStringLiteral("answer-ok");
    case QueuedAnswer::Cancel: return QStringLiteral("answer-cancel");
    case QueuedAnswer::File: return QStringLiteral("choose-file");
    case QueuedAnswer::Font: return QStringLiteral("choose-font");
    case QueuedAnswer::ColourValue: return QStringLiteral("choose-colour");
  }
  return {};
}
}  // namespace

void ScriptedQuestions::Fail(const AskedQuestion& q, const QString& why) {
  // For example: message "Save?" (Editor): no answer was queued.
  failures_ << QStringLiteral("%1 \"%2\" (%3): %4").arg(q.kind, q.text, q.title, why);
}

std::optional<QueuedAnswer> ScriptedQuestions::Take(const AskedQuestion& q) {
  // Recorded before the queue is checked, so Asked lists unanswered questions too.
  asked_.push_back(q);
  if (queue_.empty()) {
    Fail(q, QStringLiteral("no answer was queued"));
    return std::nullopt;
  }
  QueuedAnswer a = queue_.front();
  queue_.pop_front();
  return a;
}

Answer ScriptedQuestions::Message(const MessageRequest& r) {
  const AskedQuestion q{QStringLiteral("message"), r.title, r.text, {}, r};
  const auto a = Take(q);
  // Ok for a box with only Ok, No for YesNo, Cancel for OkCancel and YesNoCancel.
  const Answer fallback = r.buttons == Buttons::Ok ? Answer::Ok
                          : r.buttons == Buttons::YesNo ? Answer::No
                                                        : Answer::Cancel;
  if (!a) return fallback;
  auto offered = [&](Answer x) {
    switch (r.buttons) {
      case Buttons::Ok: return x == Answer::Ok;
      case Buttons::OkCancel: return x == Answer::Ok || x == Answer::Cancel;
      case Buttons::YesNo: return x == Answer::Yes || x == Answer::No;
      // Yes, No and Cancel are offered; only Ok is not.
      case Buttons::YesNoCancel: return x != Answer::Ok;
    }
    return false;
  };
  Answer x;
  switch (a->kind) {
    case QueuedAnswer::Yes: x = Answer::Yes; break;
    case QueuedAnswer::No: x = Answer::No; break;
    case QueuedAnswer::Ok: x = Answer::Ok; break;
    case QueuedAnswer::Cancel: x = Answer::Cancel; break;
    default:
      Fail(q, KindName(a->kind) + QStringLiteral(" does not answer a message box"));
      return fallback;
  }
  // For example, answer-yes queued for an OkCancel box is recorded as a failure and the box
  // returns Cancel.
  if (!offered(x)) {
    Fail(q, KindName(a->kind) + QStringLiteral(" is not one of its buttons"));
    return fallback;
  }
  return x;
}

std::optional<QString> ScriptedQuestions::Input(const InputRequest& r) {
  const AskedQuestion q{QStringLiteral("input"), r.title, r.prompt, {}};
  const auto a = Take(q);
  if (!a) return std::nullopt;
  switch (a->kind) {
    case QueuedAnswer::Text: return a->text;
    // answer-ok accepts the box's default text unchanged.
    case QueuedAnswer::Ok: return r.defaultText;
    case QueuedAnswer::Cancel: return std::nullopt;
    default:
      Fail(q, KindName(a->kind) + QStringLiteral(" does not answer an input box"));
      return std::nullopt;
  }
}

std::optional<QString> ScriptedQuestions::File(const FileRequest& r) {
  const AskedQuestion q{r.kind == FileRequest::Open ? QStringLiteral("open") : QStringLiteral("save"),
                        r.title, r.fileName, r};
  const auto a = Take(q);
  if (!a) return std::nullopt;
  if (a->kind == QueuedAnswer::File) return a->text;
  // answer-cancel closes the dialog without a choice and is not a failure; every other wrong kind
  // is.
  if (a->kind != QueuedAnswer::Cancel)
    Fail(q, KindName(a->kind) + QStringLiteral(" does not answer a file dialog"));
  return std::nullopt;
}

std::optional<QString> ScriptedQuestions::Font(const FontRequest& r) {
  const AskedQuestion q{QStringLiteral("font"), {}, r.face, {}};
  const auto a = Take(q);
  if (!a) return std::nullopt;
  if (a->kind == QueuedAnswer::Font) return a->text;
  if (a->kind != QueuedAnswer::Cancel)
    Fail(q, KindName(a->kind) + QStringLiteral(" does not answer a font dialog"));
  return std::nullopt;
}

std::optional<Colour> ScriptedQuestions::ColourChoice(const ColourRequest& r) {
  // The starting colour goes in as decimal text, the form AskedQuestion keeps it in.
  const AskedQuestion q{QStringLiteral("colour"), {}, QString::number(r.colour), {}};
  const auto a = Take(q);
  if (!a) return std::nullopt;
  if (a->kind == QueuedAnswer::ColourValue) return a->colour;
  if (a->kind != QueuedAnswer::Cancel)
    Fail(q, KindName(a->kind) + QStringLiteral(" does not answer a colour dialog"));
  return std::nullopt;
}
