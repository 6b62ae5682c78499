#include "preview/preview_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "controls/qt_colour.h"
#include "controls/web_view.h"
#include "preview/preview_icons.h"
#include "services/document_host.h"
#include "services/program_options.h"

namespace {

// Positions and sizes are given in layout units, 1/1440 inch: 15 to a pixel
// at 96 dots per inch.
constexpr int Units(int units) { return (units + 7) / 15; }

constexpr int kMarginUnits = 100;        // the web view and the address box stop short of the right edge by this
constexpr int kAddressLeftUnits = 50;    // the address box's distance from the strip's left edge
constexpr int kAddressGapUnits = 15;     // between the label and the address box
constexpr int kLabelWidthUnits = 1215;   // the (empty) label over the address box
constexpr int kLabelHeightUnits = 90;
constexpr int kStripBottomPadding = 4;   // pixels below the address box
constexpr int kPollMs = 5;
constexpr int kIconSize = 24;
constexpr QSize kDesignSize(640, 480);   // before it is first maximised

// The address box's text as it starts: twice the macron sign, then "END!".
const QString kInitialAddress = QStringLiteral("\u00AF\u00AFEND!");

// The toolbar and the address strip keep the platform's colour when the
// window's background colour changes.
void KeepOwnBackground(QWidget* w) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, QApplication::palette(w).color(QPalette::Window));
  w->setPalette(palette);
  w->setAutoFillBackground(true);
}

QPointer<frmBrowser>& Current() {
  static QPointer<frmBrowser> window;
  return window;
}

}  // namespace

frmBrowser::frmBrowser(QWidget* parent) : QMdiSubWindow(parent) {
  setObjectName(QStringLiteral("frmBrowser"));
  setAttribute(Qt::WA_DeleteOnClose);
  // No minimise button.
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString());
  setWindowIcon(PreviewWindowIcon());

  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("body"));
  body_->setAutoFillBackground(true);

  toolbar_ = new QToolBar(body_);
  toolbar_->setObjectName(QStringLiteral("tbToolBar"));
  toolbar_->setIconSize(QSize(kIconSize, kIconSize));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  for (const QString& key : PreviewIconKeys()) {
    QAction* action = toolbar_->addAction(PreviewIcon(key), QString());
    action->setObjectName(key);
    action->setToolTip(key);
    if (QWidget* button = toolbar_->widgetForAction(action)) button->setObjectName(key);
    connect(action, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
  }
  close_ = new QPushButton(QStringLiteral("Click Here To Close The Preview"), toolbar_);
  close_->setObjectName(QStringLiteral("Command1"));
  toolbar_->addWidget(close_);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);

  strip_ = new QWidget(body_);
  strip_->setObjectName(QStringLiteral("picAddress"));
  label_ = new QLabel(strip_);
  label_->setObjectName(QStringLiteral("lblAddress"));
  label_->setGeometry(0, 0, Units(kLabelWidthUnits), Units(kLabelHeightUnits));
  address_ = new QComboBox(strip_);
  address_->setObjectName(QStringLiteral("cboAddress"));
  address_->setEditable(true);
  // Only the person's typing changes the box: nothing goes into its list.
  address_->setInsertPolicy(QComboBox::NoInsert);
  address_->setEditText(kInitialAddress);
  connect(address_->lineEdit(), &QLineEdit::returnPressed, this, &frmBrowser::AddressEntered);
  connect(address_, &QComboBox::textActivated, this, [this](const QString&) { AddressEntered(); });

  browser_ = new WebView(body_);
  browser_->setObjectName(QStringLiteral("brwWebBrowser"));
  browser_->SetHomePage(Options().homePage);
  browser_->SetSearchPage(Options().searchPage);
  connect(browser_, &WebView::DownloadComplete, this, &frmBrowser::ShowLocationName);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("timTimer"));
  timer_->setInterval(kPollMs);
  connect(timer_, &QTimer::timeout, this, &frmBrowser::Poll);

  KeepOwnBackground(toolbar_);
  KeepOwnBackground(strip_);
  setWidget(body_);
  resize(kDesignSize);
  // The load step: the toolbar, the layout, and the address box below the label.
  Layout();
}

void frmBrowser::SetBackgroundColour(Colour colour) {
  QPalette palette = body_->palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  body_->setPalette(palette);
}

void frmBrowser::closeEvent(QCloseEvent* e) {
  QMdiSubWindow::closeEvent(e);
  if (e->isAccepted()) closed_ = true;
}

void frmBrowser::resizeEvent(QResizeEvent* e) {
  QMdiSubWindow::resizeEvent(e);
  Layout();
}

// The toolbar and the strip follow the width; the address box and the web
// view stop 100 units short of the right edge, and the web view 100 units
// short of the bottom.
void frmBrowser::Layout() {
  const int w = body_->width(), h = body_->height();
  const int toolbarHeight = toolbar_->sizeHint().height();
  toolbar_->setGeometry(0, 0, w, toolbarHeight);
  const int addressTop = label_->y() + label_->height() + Units(kAddressGapUnits);
  const int addressHeight = address_->sizeHint().height();
  strip_->setGeometry(0, toolbarHeight, w, addressTop + addressHeight + kStripBottomPadding);
  address_->setGeometry(Units(kAddressLeftUnits), addressTop, std::max(0, w - Units(kMarginUnits)), addressHeight);
  const int viewTop = strip_->y() + strip_->height();
  browser_->setGeometry(0, viewTop, std::max(0, w - Units(kMarginUnits)),
                        std::max(0, h - viewTop - Units(kMarginUnits)));
}

void frmBrowser::ToolbarClick(const QString& key) {
  timer_->start();
  if (key == u"Back") browser_->GoBack();
  else if (key == u"Forward") browser_->GoForward();
  else if (key == u"Refresh") browser_->Refresh();
  else if (key == u"Home") browser_->GoHome();
  else if (key == u"Search") browser_->GoSearch();
  else if (key == u"Stop") {
    timer_->stop();
    browser_->Stop();
    ShowLocationName();
  }
}

void frmBrowser::AddressEntered() {
  timer_->start();
  browser_->Navigate(address_->currentText());
}

void frmBrowser::Poll() {
  if (browser_->Busy()) {
    setWindowTitle(QStringLiteral("Working..."));
    return;
  }
  timer_->stop();
  ShowLocationName();
}

void frmBrowser::ShowLocationName() { setWindowTitle(browser_->LocationName()); }

void frmBrowser::ShowActive() {
  if (maximiseWhenShown_) {
    maximiseWhenShown_ = false;
    showMaximized();
  } else {
    show();
  }
  if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
}

void frmBrowser::Maximise() {
  // A child window cannot take a state without being shown.
  if (isVisible()) showMaximized();
  else maximiseWhenShown_ = true;
}

frmBrowser* PreviewWindow(bool create) {
  QPointer<frmBrowser>& window = Current();
  if (window && window->IsClosed()) window = nullptr;  // going away: the next use makes a new one
  if (!window && create) {
    window = new frmBrowser;
    if (Host()) Host()->AddChildWindow(window);
  }
  return window;
}

void ShowInPreview(const QString& location, bool show) {
  const bool made = !PreviewWindow(false);
  frmBrowser* window = PreviewWindow(true);
  if (show || made) window->ShowActive();
  window->brwWebBrowser()->Navigate(location);
  window->Maximise();
}
