#include "controls/web_view.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <utility>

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
      busy_ = loading_ = true;
      return;
    }
    loading_ = false;
    if (!pending_.isEmpty()) {
      // The newest location asked for while that load ran: load it now.
      loading_ = true;
      view_->load(std::exchange(pending_, QUrl()));
    } else {
      busy_ = false;
    }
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
  busy_ = true;
  if (loading_) {
    pending_ = url;  // replaces any older location still waiting
    return;
  }
  loading_ = true;
  view_->load(url);
}

void WebView::Navigate(const QString& location) {
  requested_ = location;
  Load(UrlFor(location));
}

void WebView::GoBack() { view_->back(); }
void WebView::GoForward() { view_->forward(); }
void WebView::GoHome() { Load(UrlFor(home_)); }
void WebView::GoSearch() { Load(UrlFor(search_)); }
void WebView::Refresh() { view_->reload(); }
void WebView::Stop() {
  pending_.clear();
  view_->stop();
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
