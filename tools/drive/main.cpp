// varnello-drive --app-dir DIR [SCRIPT]: runs the real windows offscreen from a
// script of user actions (standard input without SCRIPT).
#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "app/app_icon.h"
#include "app/varnello_application.h"
#include "driver.h"

namespace {
// The offscreen platform's notes about what it cannot do are no news to a script.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support")) ||
      message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR")))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietMessages);
  // Offscreen, unless there is a display (xvfb-run): there the web views
  // paint their pages, so that shots show them.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareHeadlessWebEngine();
  VarnelloApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setWindowIcon(AppIcon());
  QTextStream out(stdout);
  QTextStream err(stderr);
  QString appDir, scriptPath;
  int pageDeadline = 0;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == u"--app-dir" && i + 1 < args.size()) appDir = args[++i];
    else if (args[i] == u"--page-deadline" && i + 1 < args.size()) pageDeadline = args[++i].toInt();
    else if (args[i] == u"--help" || args[i] == u"-h") {
      out << Driver::Help();
      return 0;
    } else if (scriptPath.isEmpty()) scriptPath = args[i];
    else {
      err << Driver::Help();
      return 2;
    }
  }
  if (appDir.isEmpty()) {
    err << Driver::Help();
    return 2;
  }
  QFile scriptFile;
  if (scriptPath.isEmpty()) {
    if (!scriptFile.open(stdin, QIODevice::ReadOnly)) return 2;
  } else {
    scriptFile.setFileName(scriptPath);
    if (!scriptFile.open(QIODevice::ReadOnly)) {
      err << "varnello-drive: cannot read " << scriptPath << '\n';
      return 2;
    }
  }
  QTextStream script(&scriptFile);
  script.setEncoding(QStringConverter::Utf8);
  out.setEncoding(QStringConverter::Utf8);
  int code = 0;
  {
    Driver driver(appDir, out, err);
    if (pageDeadline > 0) driver.SetPageDeadlineSeconds(pageDeadline);
    code = driver.Run(script);
  }
  out.flush();
  return code;
}
