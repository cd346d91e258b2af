#include "core/page/PrintedSide.h"

#include "core/session/Session.h"
#include "core/compose/BlankImitation.h"
#include "core/compose/Canvas.h"
#include "core/compose/Composer.h"
#include "core/compose/DrawState.h"
#include "core/fit/FitCheck.h"
#include "core/compose/LineVisibility.h"
#include "core/compose/Primitives.h"
#include "core/layout/Layout.h"

#include <QFont>

#include <array>

namespace {

// The rules the preview shows through its line bars (names, school, series,
// date, the first and last table rows...), drawn as thin grey lines at the
// lines' positions and lengths. Which bars show is worked out by the
// preview's own rules, as if the blank were shown; the bars are left as they
// were, so the window's preview does not change.
void drawBarRules(Session &session, Canvas &canvas)
{
    Layout &layout = session.layout;
    std::array<bool, LineCount> wasVisible{};
    for (int i = 0; i < LineCount; ++i)
        wasVisible[std::size_t(i)] = layout.line(LineId(i)).isVisible();
    const bool blankShown = session.options.BlankShown;
    session.options.BlankShown = true;
    UpdateLinesVisibility(layout, session.options, true);
    UpdateDataDrivenBars(session);

    for (int i = 0; i < LineCount; ++i)
        if (layout.line(LineId(i)).isVisible())
            HorzLineMm(canvas, layout.pos(LineId(i)));

    session.options.BlankShown = blankShown;
    for (int i = 0; i < LineCount; ++i)
        layout.line(LineId(i)).setVisible(wasVisible[std::size_t(i)]);
}

// What would spoil a blank, framed in red: only on a proofreading copy,
// which already carries the grey blank and never goes onto one.
void drawFitFrames(Session &session, Canvas &canvas)
{
    const DrawState &s = canvas.drawState();
    if (s.DrawMode != DrawState::Printer)
        return;
    const QList<FitProblem> problems =
        FitCheck(session).check({{session.graduates.Selected, session.options.BackSide}});
    const QColor colour = canvas.color();
    canvas.setColor(FitFrameColour);
    for (const FitProblem &p : problems) {
        const QRectF box = p.box.adjusted(-0.3, -0.3, 0.3, 0.3);
        const auto at = [&s](double xMm, double yMm) {
            return QPoint(MmToPrinterX(s, xMm + s.PrintCorrectionX), MmToPrinterY(s, yMm + s.PrintCorrectionY));
        };
        const QPoint topLeft = at(box.left(), box.top());
        const QPoint topRight = at(box.right(), box.top());
        const QPoint bottomRight = at(box.right(), box.bottom());
        const QPoint bottomLeft = at(box.left(), box.bottom());
        canvas.drawLine(topLeft, topRight);
        canvas.drawLine(topRight, bottomRight);
        canvas.drawLine(bottomRight, bottomLeft);
        canvas.drawLine(bottomLeft, topLeft);
    }
    canvas.setColor(colour);
}

} // namespace

CompositionFindings drawPrintedSide(Session &session, Canvas &canvas, bool withBlankImitation)
{
    return drawPrintedSide(session, canvas, withBlankImitation, session.findings);
}

CompositionFindings drawPrintedSide(Session &session, Canvas &canvas, bool withBlankImitation,
                                    const CompositionFindings &previous)
{
    canvas.setFont(QFont(QStringLiteral("Times New Roman")));
    if (withBlankImitation) {
        const BlankImitation blank(session);
        if (session.options.BackSide)
            blank.drawBackImitation(canvas);
        else
            blank.drawFrontImitation(canvas);
        drawBarRules(session, canvas);
    }
    const CompositionFindings found = Composer(session).RedrawData(canvas, previous);
    if (withBlankImitation)
        drawFitFrames(session, canvas);
    return found;
}
