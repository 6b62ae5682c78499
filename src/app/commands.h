#pragma once
class Mainer;
// Connects every menu item of the main window to its command.
void RegisterCommands(Mainer& main);
