#pragma once
// The Help menu's four texts: each item shows its file of the application
// folder in the preview window.
#include <QString>
#include <array>

struct HelpItem {
  const char* itemName;  // the menu item
  const char* fileName;  // in the application folder
};

inline constexpr std::array<HelpItem, 4> kHelpItems{{
    {"hcswe", "help.txt"},
    {"jdrfjkdiofghdghidgfhdfhdfjhdfhdfh", "tipsandtricks.html"},
    {"dhksdgf", "in next version.txt"},
    {"awdrgha", "dedicationsetc.txt"},
}};

// Shows the file in the preview window, maximised.
void ShowHelpFile(const QString& fileName);
