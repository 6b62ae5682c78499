#pragma once
// The clock as the program shows it: the system's short date and time of day,
// and the time the main window was loaded.
#include <QString>

// The time of day the main window was loaded, as text; set once at start-up.
QString& StartTime();
// The system's formats for the current date and time of day.
QString SystemShortDate();
QString SystemTime();
