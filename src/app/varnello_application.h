#pragma once
// The program's application object: every event goes through it, so that a
// handler that runs out of memory (a key typed into a huge page, a click)
// ends with a message instead of ending the program.
#include <QApplication>

class VarnelloApplication : public QApplication {
 public:
  VarnelloApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
