/*
 * Sets the preview visibility of every front and back layout line from the current class and the
 * side being shown. UpdateLinesVisibility updates the back lines first. The front lines show only
 * when show holds and the back side is not selected.
 */
#include "LineVisibility.h"

#include "Options.h"
#include "layout/Layout.h"

bool lineServesClass(TClassNum lineClass, TClassNum currentClass, bool backSide)
{
    if (lineClass == cnAll)
        return true;
    switch (currentClass) {
    case cn9:
        return lineClass == cn9;
    case cn11:
        return lineClass == cn11;
    case cn11_Old:
        return lineClass == (backSide ? cn11 : cn9);
    default:
        // A current class outside the three blanks hides every line except the ones marked cnAll.
        return false;
    }
}

void UpdateFrontLinesVisibility(Layout &layout, const CompositionOptions &options, bool show)
{
    for (TImgLine *line : layout.FrontLines())
        line->setVisible(show && lineServesClass(line->ClassNum(), options.CurrentClass, false));
}

void UpdateBackLinesVisibility(Layout &layout, const CompositionOptions &options)
{
    const bool sideShown = options.BackSide && options.BlankShown;
    for (TImgLine *line : layout.BackLines())
        line->setVisible(sideShown && lineServesClass(line->ClassNum(), options.CurrentClass, true));
    // These two lines are hidden even when the back side is shown.
    layout.line(LineId::DopAwardLine).setVisible(false);
    layout.line(LineId::DopAward11Line).setVisible(false);
}

void UpdateLinesVisibility(Layout &layout, const CompositionOptions &options, bool show)
{
    UpdateBackLinesVisibility(layout, options);
    UpdateFrontLinesVisibility(layout, options, show && !options.BackSide);
}
