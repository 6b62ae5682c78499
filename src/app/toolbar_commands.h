#pragma once
// What the document toolbar's buttons run, by key: the commands of the menus,
// with the toolbar's own differences.
#include <QString>

// Runs the action of the toolbar button with this key (compared exactly);
// a key that matches none does nothing. Returns whether one matched.
bool RunToolbarButton(const QString& key);
