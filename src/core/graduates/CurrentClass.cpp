/*
 * Switches the composition options between grade 9 and the two grade-11 blanks, keeping the
 * old-blank flag and the grade-11 variant in step.
 */
#include "core/graduates/CurrentClass.h"

int ToggleClass(CompositionOptions &options)
{
    if (options.CurrentClass == cn9) {
        // Which grade-11 blank is chosen follows OldBlank.
        options.CurrentClass = options.OldBlank ? cn11_Old : cn11;
        return 11;
    }
    options.CurrentClass = cn9;
    return 9;
}

int gradeNumber(TClassNum cls)
{
    return cls == cn9 ? 9 : 11;
}

void ApplyOldBlank(CompositionOptions &options, bool oldBlank)
{
    options.OldBlank = oldBlank;
    if (options.CurrentClass == cn11)
        options.CurrentClass = cn11_Old;
    else if (options.CurrentClass == cn11_Old)
        options.CurrentClass = cn11;
}
