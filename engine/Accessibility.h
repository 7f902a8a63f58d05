#pragma once

// What an assistive technology meets for the engine's own controls, where the
// toolkit's defaults would tell it something else: a toolbar picture is a
// push button named by its tooltip, unavailable while its command is, and a
// window is the application's frame (the main window) or a dialog.

namespace Engine {

// Makes the toolkit describe the engine's controls so. Each window calls it
// as it is made, before any control of its own exists; only the first call
// installs anything.
void UseAccessibleControls();

}  // namespace Engine
