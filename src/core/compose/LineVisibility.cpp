/*
 * Decides which layout-line bars the preview shows, by two rules. The class-and-side rule runs
 * over every front and back line. The data-driven rule notes a bar in CompositionFindings only
 * while the data drawn at it needs one. UpdateDataDrivenBars applies the second rule again after
 * the first has reset the bars, without drawing anything.
 */
#include "core/compose/LineVisibility.h"

#include "core/compose/CompositionFindings.h"

#include "core/compose/Options.h"
#include "core/session/Session.h"
#include "core/layout/Layout.h"

bool lineServesClass(TClassNum lineClass, TClassNum currentClass, bool backSide)
{
    // Lines of cnAll serve every blank; for a class other than the three listed, only they are
    // shown.
    if (lineClass == cnAll)
        return true;
    switch (currentClass) {
    case cn9:
        return lineClass == cn9;
    case cn11:
        return lineClass == cn11;
    case cn11_Old:
        // The pre-2013 grade-11 blank takes the grade-11 lines on the back and the grade-9 lines
        // on the front.
        return lineClass == (backSide ? cn11 : cn9);
    default:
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
    // Hidden after the loop whatever their class, so only the data-driven rule shows them.
    layout.line(LineId::DopAwardLine).setVisible(false);
    layout.line(LineId::DopAward11Line).setVisible(false);
}

void UpdateLinesVisibility(Layout &layout, const CompositionOptions &options, bool show)
{
    UpdateBackLinesVisibility(layout, options);
    UpdateFrontLinesVisibility(layout, options, show && !options.BackSide);
}

void NoteSchoolExtraRowBars(CompositionFindings &found, const CompositionOptions &options,
                            const QString &topRow, const QString &bottomRow)
{
    const bool shown = options.BlankShown && !options.BackSide;
    found.showBar(LineId::SchoolTopDopLine, shown && !topRow.isEmpty());
    found.showBar(LineId::SchoolLowDopLine, shown && !bottomRow.isEmpty());
}

void NoteContinuationBar(CompositionFindings &found, const CompositionOptions &options, LineId line,
                         const QString &text)
{
    const bool shown = options.BlankShown && options.BackSide;
    found.showBar(line, shown && text.contains(u'*'));
}

void UpdateDataDrivenBars(Session &session)
{
    CompositionFindings found;
    const CompositionOptions &options = session.options;
    const TClassNum cls = options.CurrentClass;
    const bool grade9Wording = cls == cn9 || cls == cn11_Old;
    if (options.PrintSchoolName) {
        const TSchoolName *name = grade9Wording ? &session.shared.SchoolNames.Grade9
                                  : cls == cn11 ? &session.shared.SchoolNames.Grade11
                                                : nullptr;
        NoteSchoolExtraRowBars(found, options, name ? name->LineTop() : QString(),
                               name ? name->LineDown() : QString());
    }
    const TPupil *pupil = session.graduates.selectedPupil();
    // The grade-9 blank continues its award on DopAwardLine, and both grade-11 blanks on
    // DopAward11Line.
    if (pupil && options.PrintAwards && !pupil->Award.isEmpty() && (cls == cn9 || cls == cn11 || cls == cn11_Old))
        NoteContinuationBar(found, options,
                            cls == cn9 ? LineId::DopAwardLine : LineId::DopAward11Line, pupil->Award);
    // Only the bars noted above change; with PrintSchoolName off, the school bars keep their
    // current visibility.
    for (const auto &[line, shown] : found.Bars)
        session.layout.line(line).setVisible(shown);
}
