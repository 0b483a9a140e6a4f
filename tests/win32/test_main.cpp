// The application object of the window tests and their start-up: the platform's
// own, with the help engine replaced by a recorder.
#include <gtest/gtest.h>

#include "tests/win32/harness.h"

TestApp app;

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  AfxWinInit();
  RecordHelpRequests();
  return RUN_ALL_TESTS();
}
