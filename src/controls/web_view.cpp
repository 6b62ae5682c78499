#include "controls/web_view.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

QList<WebView*>& Views() {
  static QList<WebView*> views;
  return views;
}

constexpr QSize kPopupSize(480, 360);

// A page whose scripts cannot stop the program: dialogs never wait, and a
// pop-up gets a window of its own.
class QuietPage : public QWebEnginePage {
 public:
  QuietPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

 protected:
  void javaScriptAlert(const QUrl&, const QString& message) override {
    auto* box = new QMessageBox(QMessageBox::NoIcon, title(), message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
  }
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
  QWebEnginePage* createWindow(WebWindowType) override;
};

// A pop-up window opened by a page: a plain top-level window with a view.
class PopupWindow : public QWidget {
 public:
  PopupWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("WebPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QWebEngineView(this);
    page_ = new QuietPage(WebView::Profile(), view_);
    view_->setPage(page_);
    layout->addWidget(view_);
    resize(kPopupSize);
    connect(page_, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    connect(page_, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
  }
  QWebEnginePage* Page() const { return page_; }

 private:
  QWebEngineView* view_ = nullptr;
  QWebEnginePage* page_ = nullptr;
};

QWebEnginePage* QuietPage::createWindow(WebWindowType) {
  auto* popup = new PopupWindow;
  popup->show();
  return popup->Page();
}

}  // namespace

QWebEngineProfile* WebView::Profile() {
  // No storage name: kept in memory only. No cache, so a file shown again is
  // read again.
  static QWebEngineProfile* profile = [] {
    auto* p = new QWebEngineProfile;
    p->setHttpCacheType(QWebEngineProfile::NoCache);
    p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    return p;
  }();
  return profile;
}

WebView::WebView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new QWebEngineView(this);
  auto* page = new QuietPage(Profile(), view_);
  page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
  page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  view_->setPage(page);
  layout->addWidget(view_);
  connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
      awaitingStart_ = false;
      busy_ = true;
      return;
    }
    // Asked to load while idle, and this end came before the start: it ends
    // an earlier load, not the one asked for.
    if (awaitingStart_) return;
    busy_ = false;
    emit DownloadComplete();
  });
  // A move within the page (to an anchor) starts no load: it is done at once.
  connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
    const bool withinPage = !shownUrl_.isEmpty() && url.adjusted(QUrl::RemoveFragment) ==
                                                        shownUrl_.adjusted(QUrl::RemoveFragment);
    shownUrl_ = url;
    if (!awaitingStart_ || !withinPage) return;
    awaitingStart_ = false;
    busy_ = false;
    emit DownloadComplete();
  });
  Views().append(this);
}

WebView::~WebView() { Views().removeAll(this); }

QList<WebView*> WebView::All() { return Views(); }

QUrl WebView::UrlFor(const QString& location) {
  const QFileInfo file(location);
  if (file.isAbsolute()) return QUrl::fromLocalFile(file.absoluteFilePath());
  return QUrl::fromUserInput(location);
}

void WebView::Load(const QUrl& url) {
  if (!url.isValid() || url.isEmpty()) return;  // an address the view refuses: nothing happens
  Requested();
  view_->load(url);
}

// A request while a load is under way joins it: the engine reports one end,
// after the page asked for last, and no new start. A request while idle is
// under way once the engine reports its start.
void WebView::Requested() {
  if (!busy_) awaitingStart_ = true;
  busy_ = true;
}

void WebView::Navigate(const QString& location) {
  requested_ = location;
  Load(UrlFor(location));
}

// Busy from the request on, when there is somewhere to go.
void WebView::GoBack() {
  if (!view_->history()->canGoBack()) return;
  Requested();
  view_->back();
}

void WebView::GoForward() {
  if (!view_->history()->canGoForward()) return;
  Requested();
  view_->forward();
}

void WebView::GoHome() { Load(UrlFor(home_)); }
void WebView::GoSearch() { Load(UrlFor(search_)); }

void WebView::Refresh() {
  if (view_->page()->url().isEmpty()) return;
  Requested();
  view_->reload();
}

// Whatever was under way or asked for is cancelled: idle at once.
void WebView::Stop() {
  view_->stop();
  awaitingStart_ = false;
  busy_ = false;
}

QString WebView::LocationName() const {
  const QString title = view_->page()->title();
  const QUrl url = view_->page()->url();
  // A page without a title shows its address as its title; use the name then.
  if (!title.isEmpty() && title != url.toString() && title != url.toDisplayString()) return title;
  if (url.isLocalFile()) return QFileInfo(url.toLocalFile()).fileName();
  return url.toDisplayString();
}

QWebEnginePage* WebView::Page() const { return view_->page(); }

QString WebView::LocationURL() const { return view_->page()->url().toString(); }
