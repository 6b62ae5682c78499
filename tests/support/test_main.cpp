// Test entry point: the program's real application object (offscreen unless
// told otherwise) so widget tests run the real windows, then GoogleTest.
#include <gtest/gtest.h>

#include "app/varnello_application.h"
#include "drive/driver.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareHeadlessWebEngine();
  VarnelloApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
