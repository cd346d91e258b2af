#include "core/fit/PageFit.h"

#include <algorithm>

namespace {

bool isPrinted(const PlacedText &t)
{
    return t.role.element != PrintedElement::BlankCaption;
}

// How far a text reaches past its line (either end for a centred text) or
// below the last row of its table; 0 when it stays within.
double overrun(const PlacedText &t)
{
    const TextRole &role = t.role;
    double past = 0.0;
    if (role.onLine) {
        past = t.box.right() - role.spanRight;
        if (role.alignment == TextRole::Centred)
            past = std::max(past, role.spanLeft - t.box.left());
    }
    return std::max({past, t.bottom - role.lastRowY, 0.0});
}

double outsidePage(const QRectF &box, QSizeF page)
{
    return std::max({-box.left(), -box.top(), box.right() - page.width(), box.bottom() - page.height(), 0.0});
}

// The overlap of two boxes, or 0 unless they overlap by more than the
// tolerance both ways: the smaller of the two overlaps, which is how far
// apart they must move.
double overlap(const QRectF &a, const QRectF &b)
{
    const double across = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double down = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (across <= OverlapToleranceMm || down <= OverlapToleranceMm)
        return 0.0;
    return std::min(across, down);
}

FitProblem problemOf(const PlacedText &t, FitProblemKind kind, double mm, const QString &other = {})
{
    FitProblem p;
    p.element = t.role.element;
    p.text = t.text;
    p.kind = kind;
    p.mm = mm;
    p.box = t.box;
    p.other = other;
    return p;
}

} // namespace

QList<FitProblem> findPageProblems(const QList<PlacedText> &texts, QSizeF pageMm)
{
    QList<const PlacedText *> printed;
    QList<const PlacedText *> captions;
    for (const PlacedText &t : texts) {
        if (t.text.trimmed().isEmpty() || t.box.isEmpty())
            continue;
        (isPrinted(t) ? printed : captions).append(&t);
    }

    QList<FitProblem> problems;
    for (const PlacedText *t : printed) {
        const double past = overrun(*t);
        if (past > OverrunToleranceMm)
            problems.append(problemOf(*t, FitProblemKind::Overrun, past));
        const double outside = outsidePage(t->box, pageMm);
        if (outside > 0.0)
            problems.append(problemOf(*t, FitProblemKind::OffSheet, outside));
        // A collision is a problem of both texts: each is framed and listed.
        for (const PlacedText *other : printed)
            if (other != t)
                if (const double mm = overlap(t->box, other->box); mm > 0.0)
                    problems.append(problemOf(*t, FitProblemKind::Collision, mm, other->text));
        for (const PlacedText *caption : captions)
            if (const double mm = overlap(t->box, caption->box); mm > 0.0)
                problems.append(problemOf(*t, FitProblemKind::OverBlank, mm, caption->text));
    }
    return problems;
}
