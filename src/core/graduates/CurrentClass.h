#pragma once

#include "core/compose/Options.h"

// Flips the current class between grade 9 and grade 11 (the pre-2013 grade-11
// blank when the old-blank box is ticked). Returns the grade number now current.
int ToggleClass(CompositionOptions &options);

// 9 for cn9, 11 for cn11 and cn11_Old.
int gradeNumber(TClassNum cls);

// The old-blank box was clicked: cn11 and cn11_Old swap, cn9 stays.
void ApplyOldBlank(CompositionOptions &options, bool oldBlank);
