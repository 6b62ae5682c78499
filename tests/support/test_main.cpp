// Test entry point: a real QApplication (offscreen unless told otherwise) so
// widget tests run the real windows, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "drive/driver.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareHeadlessWebEngine();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
