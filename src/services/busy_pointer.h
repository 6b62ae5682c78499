#pragma once
// The busy pointer for as long as one of these lives: shown when it is made,
// the previous pointer back when it goes, however the scope is left.
#include <QApplication>
#include <QCursor>

class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};
