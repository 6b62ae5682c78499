#pragma once
// The main window's menu bar as data: every caption exactly as it reads, its
// shortcut, its item name (the command it runs) and the separators.
#include <QString>
#include <vector>

struct MenuItem {
  QString caption;
  QString shortcut;        // "" for none
  QString name;            // the item name; menus and submenus have one too
  bool separatorBefore = false;
  std::vector<MenuItem> items;  // a submenu's items; empty for a command
};

// The top-level menus, left to right. A top-level entry without items is a
// command of its own on the menu bar.
const std::vector<MenuItem>& MainMenuTable();
