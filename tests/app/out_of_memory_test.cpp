// A command or an event handler that runs out of memory ends with a message;
// the program and its windows carry on. The allocations here really fail:
// each asks for more than a 64-bit address space holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "app/mainer.h"
#include "services/app_folder.h"
#include "services/out_of_memory.h"
#include "services/scripted_questions.h"
#include "support/qt_printers.h"

namespace {

constexpr qsizetype kTooMuch = qsizetype(1) << 60;

void AskForTooMuch() {
  QByteArray bytes(kTooMuch, Qt::Uninitialized);
  bytes[0] = 'x';  // never reached
}

QStringList Messages(const ScriptedQuestions& q) {
  QStringList texts;
  for (const AskedQuestion& a : q.Asked())
    if (a.kind == u"message") texts << a.text;
  return texts;
}

struct Guarded : ::testing::Test {
  QTemporaryDir dir;
  ScriptedQuestions questions;
  void SetUp() override {
    AppFolder::Set(dir.path());
    SetQuestions(&questions);
  }
  void TearDown() override { SetQuestions(nullptr); }
};

// A widget whose key handler, like typing into a huge page, wants more
// memory than there is for some keys.
class Greedy : public QWidget {
 public:
  int typed = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_G) AskForTooMuch();
    ++typed;
  }
};

}  // namespace

TEST_F(Guarded, AMenuCommandThatRunsOutOfMemoryEndsWithAMessage) {
  Mainer main;
  main.Load();
  int after = 0;
  main.SetCommand(QStringLiteral("new"), AskForTooMuch);
  main.SetCommand(QStringLiteral("dfgsfdyhaddfj"), [&after] { ++after; });
  questions.Queue({QueuedAnswer::Ok, {}, 0});
  EXPECT_TRUE(main.RunMenuItem(QStringLiteral("new")));
  EXPECT_EQ(Messages(questions), QStringList{OutOfMemoryMessage()});
  EXPECT_TRUE(main.RunMenuItem(QStringLiteral("dfgsfdyhaddfj")));
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(questions.Failures().isEmpty()) << questions.Failures().join(u'\n').toStdString();
}

TEST_F(Guarded, AnEventHandlerThatRunsOutOfMemoryEndsWithOneMessage) {
  Greedy w;
  w.show();
  questions.Queue({QueuedAnswer::Ok, {}, 0});
  // Two failures before the message can be shown make one message.
  QTest::keyClick(&w, Qt::Key_G);
  QTest::keyClick(&w, Qt::Key_G);
  EXPECT_TRUE(Messages(questions).isEmpty()) << "not inside the handler";
  QCoreApplication::processEvents();
  EXPECT_EQ(Messages(questions), QStringList{OutOfMemoryMessage()});
  QTest::keyClick(&w, Qt::Key_A);
  EXPECT_EQ(w.typed, 1);
  EXPECT_TRUE(questions.Failures().isEmpty()) << questions.Failures().join(u'\n').toStdString();
}
