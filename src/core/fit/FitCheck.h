#pragma once

#include "core/compose/CompositionFindings.h"
#include "core/fit/FitProblem.h"
#include "core/fit/PageFit.h"

#include <QList>

class RecordingCanvas;
struct Session;

// Checks the pages as they would print: each graduate's side is composed in
// printer mode at the paper's scale (the layout's page, positions from the
// paper's corner, no printer correction) together with the blank's own
// captions, and every printed text is measured against its line, the sheet,
// the other texts and the captions. What the partial printing leaves out is
// not drawn and so not checked. The session's selection and side are as
// before when a check returns.
class FitCheck
{
public:
    struct Page
    {
        int graduate = 0;
        bool backSide = false;
    };

    static constexpr int Resolution = 1200;

    explicit FitCheck(Session &session);

    // The pages in the order given; each starts from what the previous one
    // found, as printing one after another does.
    QList<FitProblem> check(const QList<Page> &pages);
    // Both sides of one graduate.
    QList<FitProblem> checkGraduate(int graduate);
    // Every graduate of the list, both sides.
    QList<FitProblem> checkClass();

    // One page's texts, measured; the page is drawn for the graduate and side
    // the session has selected.
    QList<PlacedText> placedTexts();

private:
    QList<PlacedText> measure(const RecordingCanvas &canvas) const;

    Session &m_session;
    CompositionFindings m_found;
};
