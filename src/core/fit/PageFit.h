#pragma once

#include "core/fit/FitProblem.h"

#include <QList>
#include <QSizeF>

// A text of one page as it lands on paper.
struct PlacedText
{
    QString text;
    TextRole role;
    QRectF box;          // ink, mm from the sheet's corner
    double bottom = 0;   // the bottom of its text cell (the y it was drawn at), mm
};

// The tolerances: a text may reach a little past its line's end, and two
// boxes may touch, before either spoils the blank.
constexpr double OverrunToleranceMm = 0.5;
constexpr double OverlapToleranceMm = 0.3;

// Judges one page's texts against their lines, the sheet and each other.
// The problems come in the order the texts were drawn; graduate, name and
// side are left for the caller.
QList<FitProblem> findPageProblems(const QList<PlacedText> &texts, QSizeF pageMm);
