#pragma once

#include <optional>

// The program's start splits in two: what needs no more than Qt Core (--help,
// --check-sheet, a mistyped option) runs in the small executable; the window
// and the page commands (--export-pdf, --check-fit), which draw text, run in
// the module it loads only for them. A sheet check then starts without
// loading and binding the whole graphical stack.

// Whether an argument after the program is option, alone or as "option=value".
bool asksForOption(int argc, char *argv[], const char *option);
// --help or -h: it wins over every other argument.
bool asksForHelp(int argc, char *argv[]);
// --export-pdf or --check-fit: the commands that need Qt Gui.
bool asksForPageCommand(int argc, char *argv[]);

// What the executable answers itself: --help, the sheet check, and the
// refusal of an unknown option. std::nullopt means "hand over to the module"
// (the window or a page command); nothing has been started then.
std::optional<int> runCoreCommandLine(int argc, char *argv[]);

// The sheet check (--check-sheet) and the refusal of an unknown option once
// no page command is asked for; std::nullopt means "start the window".
std::optional<int> runSheetCommandLine(int argc, char *argv[]);
