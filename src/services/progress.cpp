/*
 * Runs the host's progress bar from 0 up to kSteps and back in two loops, repainting at each step
 * while visible, so it moves without the event loop running. It ends reset to 0.
 */
#include "services/progress.h"

#include <QProgressBar>

#include "services/document_host.h"

namespace {
constexpr int kSteps = 200;  // the bar's range once animated
}

void AnimateProgress() {
  if (!Host()) return;
  QProgressBar* pb = Host()->ProgressBar();
  if (!pb) return;
  pb->setValue(0);
  pb->setMaximum(kSteps);
  for (int i = 0; i < kSteps; ++i) {
    pb->setValue(pb->value() + 1);
    if (pb->isVisible()) pb->repaint();
  }
  for (int i = 0; i < kSteps; ++i) {
    pb->setValue(pb->value() - 1);
    if (pb->isVisible()) pb->repaint();
  }
  pb->setValue(0);
  pb->setMaximum(kSteps);
}
