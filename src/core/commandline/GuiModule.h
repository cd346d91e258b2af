#pragma once

#include <QByteArray>
#include <QList>

// The window and the page commands live in a module the executable loads
// only when the arguments ask for them (see CommandLine.h). The module
// exports one C function, the whole program as main() would run it.
using GuiModuleEntry = int(int argc, char *argv[]);
inline constexpr char kGuiModuleEntry[] = "tarvil_gui_main";

// Exit status when the module cannot be loaded: a broken installation, not
// anything the arguments or the files did (the shell's "cannot run" status).
inline constexpr int kGuiModuleMissing = 127;

// Where the module is looked for, in order, for an executable in folder
// executableFolder: beside it (the build folder), then in the installed
// tree, relative to it so that the tree can move.
QList<QByteArray> guiModuleCandidates(const QByteArray &executableFolder);

// Loads the module and runs it with argc and argv untouched. When it cannot
// be loaded, says so on standard error in one line (the file and the
// loader's reason) and returns kGuiModuleMissing.
int runGuiModule(int argc, char *argv[]);
