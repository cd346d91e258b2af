#pragma once

#include "core/fit/FitProblem.h"

#include <QString>

// The words of the fit check: what the user reads in the list, the table and
// the preview's hints, and the fixed keys of its machine-readable report.

// The element group as the partial-printing panel names it.
QString elementCaption(PrintedElement element);
// "с. 2-3" for the front spread, "с. 1-4" for the back side.
QString sideCaption(bool backSide);
// What is wrong, in a few words: "виходить за лінію" ...
QString problemCaption(FitProblemKind kind);
// The same, naming what the text runs into: "накладається на «дев'ять»".
QString problemDescription(const FitProblem &problem);
// The amount in millimetres to one decimal, in the user's locale.
QString formatMm(double mm);
// One sentence for a hint: the text, what is wrong and by how much.
QString problemHint(const FitProblem &problem);
// One line of the console report.
QString problemLine(const FitProblem &problem);

// The report's keys: "front"/"back" and "overrun", "off-sheet", "collision", "over-blank".
QString sideKey(bool backSide);
QString problemKey(FitProblemKind kind);
// The amount as the report gives it: rounded to a tenth of a millimetre.
double roundedMm(double mm);
