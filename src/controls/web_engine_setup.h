#pragma once
// What the web engine needs before the application object exists.

// Call before QApplication is made: the web views share the one graphics context.
void PrepareWebEngine();
