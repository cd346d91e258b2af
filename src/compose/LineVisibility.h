#pragma once

#include "layout/ClassNum.h"

class Layout;
struct CompositionOptions;

// Which layout-line bars the preview shows. A bar shows only on its own side,
// only while the blank is shown and only on the blanks its class serves; the
// pre-2013 grade-11 blank uses the grade-9 front lines and the grade-11 back lines.
bool lineServesClass(TClassNum lineClass, TClassNum currentClass, bool backSide);

void UpdateFrontLinesVisibility(Layout &layout, const CompositionOptions &options, bool show);
// The award continuation lines stay hidden here; the back side shows them
// while an award text needs a second row.
void UpdateBackLinesVisibility(Layout &layout, const CompositionOptions &options);
void UpdateLinesVisibility(Layout &layout, const CompositionOptions &options, bool show);
