#pragma once

#include "core/compose/TextRole.h"

#include <QRectF>
#include <QString>

// Something on a printed page that would spoil the blank.
enum class FitProblemKind {
    Overrun,     // past the end of its layout line, or below its table's last row
    OffSheet,    // partly outside the page
    Collision,   // over another printed text
    OverBlank,   // over a caption the blank has printed on it
};

struct FitProblem
{
    int graduate = 0;           // index in the graduate list
    QString name;               // the graduate's name as the list shows it
    bool backSide = false;
    PrintedElement element = PrintedElement::BlankCaption;
    QString text;               // the whole text as drawn
    FitProblemKind kind = FitProblemKind::Overrun;
    double mm = 0.0;            // how far it overruns, sticks out or overlaps
    QRectF box;                 // the text's ink, mm from the sheet's top-left corner
    QString other;              // the text or caption it runs into (collisions)
};
