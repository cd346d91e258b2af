#pragma once

#include "core/compose/Options.h"
#include "core/layout/LineId.h"

#include <QList>
#include <QString>

#include <utility>

struct Session;

// What a drawing of the data found out. The composition returns it instead of
// writing into its inputs; the window keeps it with the run's state and shows
// it (the data layer's hint, the bars that follow the data). The next drawing
// starts from the status kept, as the attestation rows' status carries over
// from one graduate to the next.
struct CompositionFindings
{
    TDpaStatus DpaStatus = dsMarks;           // what the attestation rows turned out to be
    QString DataHint;                         // the data layer's hint (front side)
    QList<std::pair<LineId, bool>> Bars;      // bars that follow the data, and whether they show

    // A later word on the same bar replaces the earlier one.
    void showBar(LineId line, bool shown);
};

// Keeps the findings with the run's state and sets the bars they name.
void ApplyFindings(Session &session, const CompositionFindings &found);
