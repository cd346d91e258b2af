#pragma once

#include "core/commandline/CommandLineHelp.h"

#include <QStringList>

#include <optional>

class QTextStream;

// The program's headless printing commands:
//   tarvil --export-pdf OUT.pdf --sheet SHEET [--side front|back|both]
//          [--graduate N|all] [--layout FILE.blf] [--class 9|11|11old]
//          [--shared-data FILE.ini] [--with-blank]
//   tarvil --check-fit --sheet SHEET [the same options] [--json]
//   tarvil --help

// Exit statuses of the headless commands.
enum ExitStatus { ExitOk = 0, ExitUnusableInput = 1, ExitUsage = 2 };

// Runs --export-pdf, --check-fit or --help when the arguments ask for one, creating a
// headless GUI application (fonts need one) unless one exists; std::nullopt
// when they ask for neither.
std::optional<int> runPrintCommandLine(int argc, char *argv[]);

// The export itself, for a running QGuiApplication. arguments[0] is the
// program name, as in QCoreApplication::arguments().
int runExportPdf(const QStringList &arguments, QTextStream &out, QTextStream &err);
