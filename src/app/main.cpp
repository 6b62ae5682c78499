// Varnello: starts with the splash window; the first character key shows the
// main window.
#include <QApplication>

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
  delete main;
  return code;
}
