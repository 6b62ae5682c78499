// Varnello: starts with the splash window; the first character key shows the
// main window.
#include <QApplication>
#include <QPointer>

#include <QScreen>

#include "services/app_folder.h"
#include "app/app_icon.h"
#include "app/mainer.h"
#include "services/qt_questions.h"
#include "app/splash.h"
#include "app/varnello_application.h"
#include "controls/web_engine_setup.h"

int main(int argc, char** argv) {
  PrepareWebEngine();
  VarnelloApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quistel Varnello"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setWindowIcon(AppIcon());
  AppFolder::Set(QCoreApplication::applicationDirPath());
  QtQuestions questions;
  SetQuestions(&questions);

  Mainer* main = nullptr;
  auto* splash = new frmSplash;
  splash->OnDismissed = [&main] {
    main = new Mainer;
    main->Load();
    // The whole screen even where no window manager maximises windows.
    if (const QScreen* screen = main->screen()) main->setGeometry(screen->availableGeometry());
    main->showMaximized();
  };
  splash->show();
  const int code = app.exec();
  // Every window still open goes before the application does, so that no web
  // page outlives the web engine. Deleting one may take others with it, so
  // each is looked at only when its turn comes.
  QList<QPointer<QWidget>> open;
  for (QWidget* w : QApplication::topLevelWidgets()) open << w;
  for (const QPointer<QWidget>& w : open)
    if (w && !w->parentWidget() && w != main) delete w.data();
  delete main;
  return code;
}
