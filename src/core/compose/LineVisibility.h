#pragma once

#include "core/layout/ClassNum.h"
#include "core/layout/LineId.h"

#include <QString>

class Layout;
struct CompositionFindings;
struct CompositionOptions;
struct Session;

// Which layout-line bars the preview shows. A bar shows only on its own side,
// only while the blank is shown and only on the blanks its class serves; the
// pre-2013 grade-11 blank uses the grade-9 front lines and the grade-11 back lines.
bool lineServesClass(TClassNum lineClass, TClassNum currentClass, bool backSide);

void UpdateFrontLinesVisibility(Layout &layout, const CompositionOptions &options, bool show);
// The award continuation lines stay hidden here; the back side shows them
// while an award text needs a second row.
void UpdateBackLinesVisibility(Layout &layout, const CompositionOptions &options);
void UpdateLinesVisibility(Layout &layout, const CompositionOptions &options, bool show);

// Bars whose visibility follows the data drawn at them. Each shows only on
// its own side while the blank is shown.
// The school name's extra rows: a bar while its row has text.
void NoteSchoolExtraRowBars(CompositionFindings &found, const CompositionOptions &options,
                            const QString &topRow, const QString &bottomRow);
// An award's continuation line: a bar while the text needs a second row.
void NoteContinuationBar(CompositionFindings &found, const CompositionOptions &options, LineId line,
                         const QString &text);
// Puts both rules back after the bars were reset by the class-and-side rule,
// as the next data drawing would, without drawing.
void UpdateDataDrivenBars(Session &session);
