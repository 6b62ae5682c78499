#pragma once
#include <QIcon>

// The program's icon: drawn, so no picture file has to travel with it.
QIcon AppIcon();
