#pragma once
// The real main window in this process, in a temporary application folder
// filled like a fresh install, with the person's answers scripted: for the
// tests that reach into windows further than the driver's actions go.
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "services/scripted_questions.h"

class Mainer;

struct LiveProgram {
  // `lay` puts files into the folder before the program starts.
  explicit LiveProgram(const std::function<void(const QString& dir)>& lay = {});
  ~LiveProgram();
  LiveProgram(const LiveProgram&) = delete;
  LiveProgram& operator=(const LiveProgram&) = delete;

  QString path(const QString& name) const;

  QTemporaryDir dir;
  ScriptedQuestions questions;
  std::unique_ptr<Mainer> main;
};

// Runs the event loop until `done` holds; false if it did not within the
// deadline. Polls; never sleeps a fixed time.
bool WaitUntil(const std::function<bool()>& done, int deadlineMs = 60000);
// Until no web view is loading.
bool WaitForPages(int deadlineMs = 60000);
