#pragma once

#include <optional>

// Runs a headless command (--check-sheet, --export-pdf, --help) when the
// arguments ask for one and returns its exit status; std::nullopt means
// "start the window".
std::optional<int> runCommandLine(int argc, char *argv[]);
