#pragma once
// A running main window in process, in a temporary application folder, with
// the person scripted: for tests of the windows that need the main window
// (the document host, the shared dialog, the newest document).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <memory>

#include "app/mainer.h"
#include "editor/file_commands.h"
#include "markup/snippets_window.h"
#include "services/app_folder.h"
#include "services/scripted_questions.h"
#include "services/settings.h"
#include "support/drive_runner.h"

struct RunningMainWindow : ::testing::Test {
  QTemporaryDir dir;
  ScriptedQuestions questions;
  std::unique_ptr<Mainer> main;

  // Files to lay into the folder before the main window loads.
  virtual void Prepare() {}

  void SetUp() override {
    AppFolder::Set(dir.path());
    Settings() = {};
    DocumentCounter() = 0;
    SetQuestions(&questions);
    Prepare();
    main = std::make_unique<Mainer>();
    main->Load();
    main->showMaximized();
    Settle();
  }
  void TearDown() override {
    main.reset();
    delete Form2::Window(false);  // a top-level window of its own
    Settle();
    SetQuestions(nullptr);
    Settings() = {};
    EXPECT_TRUE(questions.Failures().isEmpty()) << questions.Failures().join(u'\n').toStdString();
    EXPECT_TRUE(questions.Pending().empty()) << "answers left unused";
  }

  static void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  QString file(const QString& name) const { return dir.filePath(name); }
  void Answer(QueuedAnswer::Kind kind, const QString& text = {}, Colour colour = 0) {
    questions.Queue({kind, text, colour});
  }
  // The captions of the child windows on the screen, in creation order; "*"
  // marks the active one.
  QStringList Windows() const {
    QStringList out;
    QMdiSubWindow* active = main->MdiArea()->currentSubWindow();
    for (QMdiSubWindow* w : main->MdiArea()->subWindowList(QMdiArea::CreationOrder))
      if (!w->isHidden()) out << (w == active ? QStringLiteral("*") : QString()) + w->windowTitle();
    return out;
  }
  // What was asked, one "kind|text" a question.
  QStringList Asked() const {
    QStringList out;
    for (const AskedQuestion& q : questions.Asked()) out << q.kind + u'|' + q.text;
    return out;
  }
};
