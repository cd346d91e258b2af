#pragma once

#include "core/fit/FitProblem.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class QTextStream;

// tarvil --check-fit --sheet SHEET [--layout FILE] [--class 9|11|11old]
//        [--shared-data FILE.ini] [--graduate N|all] [--side front|back|both] [--json]
// Imports the sheet as --export-pdf does and checks every page it would
// write. Exit status: 0 when nothing is wrong, 1 when there are problems
// (one a line, or a JSON array), 2 when the arguments are wrong or the sheet
// (or a file it names) cannot be used.
int runCheckFit(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The problems as one JSON array of objects with the fields graduate (from
// 1), name, side, element, text, problem and mm.
QByteArray fitProblemsJson(const QList<FitProblem> &problems);

enum { FitExitOk = 0, FitExitProblems = 1, FitExitUsage = 2 };
