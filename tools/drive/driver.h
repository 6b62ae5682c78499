#pragma once
// Runs the real main window offscreen from a script of user actions, one a
// line, and prints what it is asked. The person's answers are queued in the
// script; nothing else is scripted.
#include <QString>
#include <QTextStream>
#include <memory>

#include "services/scripted_questions.h"

class Mainer;

class Driver {
 public:
  // Starts the main window (no splash) in the application folder `appDir`,
  // which is filled like a fresh install when it is empty or missing.
  Driver(const QString& appDir, QTextStream& out, QTextStream& err);
  ~Driver();

  // Runs a whole script; returns the exit code.
  int Run(QTextStream& script);
  // Runs one action; false (with a message on err) when it failed.
  bool RunLine(const QString& line);
  static QString Help();

  // How long a page may load before the script fails (60 seconds unless set).
  void SetPageDeadlineSeconds(int seconds) { pageDeadlineMs_ = seconds * 1000; }

 private:
  friend struct DriverActions;
  bool fail(const QString& message);
  void settle();
  // Lets the web views load until none is busy; fails when one still is
  // after the page deadline.
  bool waitForPages();

  static constexpr int kPagePollMs = 10;

  QTextStream& out_;
  QTextStream& err_;
  ScriptedQuestions questions_;
  std::unique_ptr<Mainer> main_;
  bool ended_ = false;
  int pageDeadlineMs_ = 60000;
};

// Before the application object exists, in the driver and the tests: the web
// engine runs headless, without a GPU, without the sandbox it cannot have as
// root, and without reaching for the network on its own.
void PrepareHeadlessWebEngine();
// Fills an empty (or missing) folder with the files that accompany the
// program, as a fresh install would have it.
void PrepareAppFolder(const QString& dir);
// Text as one line: CR as \r, LF as \n, backslash as \\.
QString EscapeForDump(const QString& text);
