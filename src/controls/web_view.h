#pragma once
// The web view every window that shows a page embeds: a Qt WebEngine view
// with the operations the program asks of it. Navigation returns at once and
// loads in the background; Busy tells whether a load is under way and
// DownloadComplete comes once each load has ended, however it ended.
//
// Pages' scripts never block the program: alert shows a box that does not
// wait, confirm answers No and prompt answers nothing at once. A pop-up a page
// opens (window.open, a link with a target) gets a small window of its own.
// Nothing is cached: loading a path again shows the file as it is now.
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;
class QWebEnginePage;
class QWebEngineProfile;

class WebView : public QWidget {
  Q_OBJECT

 public:
  explicit WebView(QWidget* parent = nullptr);
  ~WebView() override;

  // A full local path shows that file (HTML rendered, anything else as plain
  // text); any other text is taken as an address as typed.
  void Navigate(const QString& location);
  void GoBack();
  void GoForward();
  void GoHome();
  void GoSearch();
  void Refresh();
  void Stop();
  bool Busy() const { return busy_; }
  // A short display name of the page shown: its title, else its file name or address.
  QString LocationName() const;
  // The address of the page shown now.
  QString LocationURL() const;
  // What Navigate was last asked to show, as given.
  QString RequestedLocation() const { return requested_; }

  void SetHomePage(const QString& location) { home_ = location; }
  void SetSearchPage(const QString& location) { search_ = location; }

  // The address Navigate loads for a location (a local path or a typed address).
  static QUrl UrlFor(const QString& location);
  // Every web view alive, so a driver can wait until none is busy.
  static QList<WebView*> All();
  // The profile all views share: kept in memory only, with no cache.
  static QWebEngineProfile* Profile();
  // The page inside, for tests that read what it shows.
  QWebEnginePage* Page() const;

 signals:
  void DownloadComplete();

 private:
  void Load(const QUrl& url);
  // A load was asked for: busy until it has started and ended.
  void Requested();

  QWebEngineView* view_ = nullptr;
  QString requested_;
  QString home_ = QStringLiteral("about:blank");
  QString search_ = QStringLiteral("about:blank");
  bool busy_ = false;
  // Asked to load while idle, and the load has not started yet: an end that
  // comes now belongs to an older load.
  bool awaitingStart_ = false;
  QUrl shownUrl_;  // the page's address as last reported
};
