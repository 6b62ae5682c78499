#include "web/web_search.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/document_host.h"
#include "services/program_options.h"
#include "web/search_address.h"

namespace {
constexpr int kText1Width = 360;
}  // namespace

// A small fixed dialog frame without minimise or maximise button; a tool
// window, so it has no task-bar entry.
Form8::Form8(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form8"));
  setWindowTitle(QStringLiteral("Search Google!"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  label1_ = new QLabel(QStringLiteral("Need Some Info?Qucikly Search Google With This!"), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(label1_);

  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setMinimumWidth(kText1Width);
  layout->addWidget(text1_);

  command1_ = new QPushButton(QStringLiteral("SearcH!"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  layout->addWidget(command1_, 0, Qt::AlignHCenter);

  connect(command1_, &QPushButton::clicked, this, &Form8::Search);
  connect(text1_, &QLineEdit::returnPressed, this, &Form8::Search);
}

Form8* Form8::ShowWindow() {
  static QPointer<Form8> window;
  // A closed window is on its way out: the next opening makes a new one.
  if (!window || window->isHidden()) window = new Form8;
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void Form8::Search() {
  // The text goes into the address percent-encoded, so "&", "#", "+" and "%"
  // in it are searched for rather than read as parts of the address.
  ShowLocation(BuildSearchAddress(Options().searchEndpoint, text1_->text()));
  close();
}
