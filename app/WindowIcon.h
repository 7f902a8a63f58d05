#pragma once

// The window icon, built into the program from the launcher icon's drawing.

#include <QIcon>

// The sizes a title bar and a task switcher ask for, each read from the
// program's resources only when a window system asks for it.
QIcon WindowIcon();
