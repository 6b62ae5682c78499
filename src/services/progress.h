#pragma once
// Animates the main window's progress bar once: 0 up to 200 and back, as one
// block that the calling command waits for. Does nothing without a host.
void AnimateProgress();
