#include "support/live_program.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "app/mainer.h"
#include "controls/web_view.h"
#include "markup/snippets_window.h"
#include "services/app_folder.h"

LiveProgram::LiveProgram(const std::function<void(const QString& dir)>& lay) {
  // The files that accompany the program, as the build lays them out.
  const QDir install(QStringLiteral(VARNELLO_APP_DIR));
  for (const QFileInfo& f : install.entryInfoList(QDir::Files)) {
    if (f.isExecutable() || f.fileName().startsWith(QStringLiteral("temp")) ||
        f.fileName() == QString::fromUtf16(kSettingsFileName))
      continue;
    QFile::copy(f.absoluteFilePath(), dir.filePath(f.fileName()));
  }
  if (lay) lay(dir.path());
  AppFolder::Set(dir.path());
  SetQuestions(&questions);
  main = std::make_unique<Mainer>();
  main->Load();
  main->showMaximized();
  QApplication::setActiveWindow(main.get());
  QCoreApplication::processEvents();
}

LiveProgram::~LiveProgram() {
  WaitForPages();
  delete Form2::Window(false);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == u"WebPopup") delete w;
  main.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SetQuestions(nullptr);
}

QString LiveProgram::path(const QString& name) const { return dir.filePath(name); }

bool WaitUntil(const std::function<bool()>& done, int deadlineMs) {
  if (done()) return true;
  const QDeadlineTimer deadline(deadlineMs);
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || deadline.hasExpired()) loop.quit();
  });
  poll.start(5);
  loop.exec();
  return done();
}

bool WaitForPages(int deadlineMs) {
  return WaitUntil(
      [] {
        for (const WebView* view : WebView::All())
          if (view->Busy()) return false;
        return true;
      },
      deadlineMs);
}
