#include "web/source_retriever.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <utility>

#include "controls/rich_text_box.h"
#include "controls/web_view.h"
#include "services/busy_pointer.h"
#include "services/out_of_memory.h"
#include "services/program_options.h"
#include "services/questions.h"
#include "web/read_url_text.h"

namespace {

// The window's fixed layout: nothing moves when the window is resized.
constexpr QRect kCombo1(8, 8, 600, 24);
constexpr QRect kCommand1(616, 8, 112, 24);
constexpr QRect kWb(8, 40, 720, 300);
constexpr QRect kText2(8, 348, 720, 240);
constexpr QSize kWindow(736, 596);

}  // namespace

frmTest::frmTest(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmTest"));
  setWindowTitle(QStringLiteral("Source Retreiver"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kWindow);

  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setEditable(true);
  combo1_->setInsertPolicy(QComboBox::NoInsert);  // the list keeps its presets
  combo1_->addItems(Options().retrieverAddresses);
  combo1_->setEditText(Options().retrieverAddresses.value(0));
  combo1_->setGeometry(kCombo1);

  command1_ = new QPushButton(QStringLiteral("Retrive"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(kCommand1);

  wb_ = new WebView(this);
  wb_->setObjectName(QStringLiteral("wb"));
  wb_->setGeometry(kWb);

  // The source as plain text, never rendered; the control copes with a page
  // of many megabytes, even on one line.
  text2_ = new RichTextBox(this);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text2_->setGeometry(kText2);

  connect(command1_, &QPushButton::clicked, this, &frmTest::Retrive);
  connect(combo1_->lineEdit(), &QLineEdit::returnPressed, this, &frmTest::Retrive);
}

frmTest* frmTest::ShowWindow() {
  static QPointer<frmTest> window;
  // A closed window is on its way out: the next opening makes a new one.
  if (!window || window->isHidden()) window = new frmTest;
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void frmTest::Retrive() {
  // The download keeps input away, but a second request must not start
  // inside the first one by any other way either.
  if (retrieving_) return;
  retrieving_ = true;
  const auto done = qScopeGuard([this] { retrieving_ = false; });
  UrlText got;
  // A page too big for the memory left ends the command with a message.
  const bool ran = RunGuarded([&] {
    const BusyPointer busy;
    const QString address = combo1_->currentText();
    wb_->Navigate(address);
    // The old source makes room for the new one.
    text2_->SetText(QString());
    UrlReadLimits limits;
    limits.stallTimeoutMs = Options().downloadStallMs;
    limits.maxBytes = Options().downloadMaxBytes;
    got = ReadUrlText(address, limits);
    text2_->SetText(std::exchange(got.text, QString()));
  });
  // Nothing at all could be read: the box is simply empty. A page that
  // arrived only in part says so, and why.
  if (ran && got.opened && !got.complete)
    MsgBox(QStringLiteral("The source shown is incomplete: ") + got.problem + u'.');
}
