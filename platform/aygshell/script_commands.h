// Script commands that drive menus, soft keys and controls by their text:
//   menu TEXT    picks the item TEXT of the open popup menu (a submenu item opens it)
//   button TEXT  taps the visible soft key or control whose text is TEXT
//   hold X Y     a tap-and-hold that the shell's gesture recognition sees as one
// Each fails the script when nothing with that text is visible.
#pragma once

namespace platform::aygshell {

// Adds the commands to the automation command table; safe to call more than once.
void RegisterScriptCommands();

}  // namespace platform::aygshell
