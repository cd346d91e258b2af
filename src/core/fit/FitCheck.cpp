/*
 * Composes each requested page on a RecordingCanvas set up as a 1200 dpi printer, with the blank's
 * imitation drawn first and the composition's data after it. Every recorded text then becomes a
 * box in millimetres for findPageProblems. check switches the session's selected graduate and side
 * for each page under a guard. The composition findings pass from one page to the next through
 * m_found, so the order of the pages changes the result.
 */
#include "core/fit/FitCheck.h"

#include "core/compose/BlankImitation.h"
#include "core/compose/Composer.h"
#include "core/compose/DrawState.h"
#include "core/compose/RecordingCanvas.h"
#include "core/session/Session.h"
#include "core/session/SessionViewGuard.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

namespace {

// The run's state as a printer of the check's resolution would have it:
// the paper's corner at the device origin and no correction, which belongs
// to one physical printer.
DrawState paperState(const DrawState &run)
{
    DrawState s = run;
    s.DrawMode = DrawState::Printer;
    s.PrinterDpiX = s.PrinterDpiY = FitCheck::Resolution;
    s.PrinterOffsetLeft = s.PrinterOffsetTop = 0.0;
    s.PrintCorrectionX = s.PrintCorrectionY = 0.0f;
    return s;
}

QImage metricsDevice()
{
    QImage device(1, 1, QImage::Format_ARGB32);
    // 1200 divided by 0.0254 is 47244.09, which rounds to 47244 dots per metre.
    const int dotsPerMetre = qRound(FitCheck::Resolution / 0.0254);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    return device;
}

} // namespace

FitCheck::FitCheck(Session &session)
    : m_session(session)
    , m_found(session.findings)
{
}

QList<PlacedText> FitCheck::placedTexts()
{
    const DrawState state = paperState(m_session.drawState);
    RecordingCanvas canvas(state, Resolution);
    canvas.setFont(QFont(QStringLiteral("Times New Roman")));
    const BlankImitation blank(m_session);
    if (m_session.options.BackSide)
        blank.drawBackImitation(canvas);
    else
        blank.drawFrontImitation(canvas);
    // RedrawData starts from the previous page's findings and returns the updated ones, which the
    // next call of placedTexts then starts from.
    m_found = Composer(m_session).RedrawData(canvas, m_found);
    return measure(canvas);
}

QList<PlacedText> FitCheck::measure(const RecordingCanvas &canvas) const
{
    const QImage device = metricsDevice();
    // At 1200 dpi one dot is 25.4 / 1200, about 0.0212 mm.
    const double mmPerDot = 25.4 / Resolution;
    QList<PlacedText> texts;
    for (const RecordingCanvas::Op &op : canvas.ops()) {
        // Empty texts are skipped because they have no ink to measure.
        if (op.kind != RecordingCanvas::Op::Text || op.text.isEmpty())
            continue;
        // Drawn with the top of its cell at p1 and its baseline one ascent lower.
        const QFontMetrics cell(op.font, &device);
        // The tight bounding rect is relative to the baseline origin, so its top is negative.
        // Translating it by the baseline puts the ink in page dots: with p1.y at 1000 and an
        // ascent of 50, the baseline sits at 1050.
        const QRectF ink = QFontMetricsF(op.font, &device).tightBoundingRect(op.text);
        const QPointF baseline(op.p1.x(), op.p1.y() + cell.ascent());
        const QRectF box = ink.translated(baseline);
        // The last field is the cell's bottom in millimetres, found as the cell's top plus the
        // font's height.
        texts.append({op.text, op.role,
                      QRectF(box.left() * mmPerDot, box.top() * mmPerDot, box.width() * mmPerDot,
                             box.height() * mmPerDot),
                      (op.p1.y() + cell.height()) * mmPerDot});
    }
    return texts;
}

QList<FitProblem> FitCheck::check(const QList<Page> &pages)
{
    // The guard puts back the selection and side that the loop below changes.
    const SessionViewGuard restoreView(m_session);
    const QSizeF sheet(m_session.layout.PageWidth, m_session.layout.PageHeight);
    const GraduateData &graduates = m_session.graduates;
    QList<FitProblem> all;
    for (const Page &page : pages) {
        m_session.graduates.Selected = page.graduate;
        m_session.options.BackSide = page.backSide;
        // placedTexts draws whichever graduate and side were just selected, so the two assignments
        // above must come first.
        QList<FitProblem> found = findPageProblems(placedTexts(), sheet);
        for (FitProblem &p : found) {
            p.graduate = page.graduate;
            // ListItems.value gives an empty name when the index is past the end of the list.
            p.name = graduates.ListItems.value(page.graduate);
            p.backSide = page.backSide;
        }
        all += found;
    }
    return all;
}

QList<FitProblem> FitCheck::checkGraduate(int graduate)
{
    return check({{graduate, false}, {graduate, true}});
}

QList<FitProblem> FitCheck::checkClass()
{
    QList<Page> pages;
    // Only indices present in both ListItems and Pupils are checked, so the longer list is cut to
    // the length of the shorter.
    const int count = int(std::min(m_session.graduates.ListItems.size(), m_session.graduates.Pupils.size()));
    for (int i = 0; i < count; ++i)
        pages << Page{i, false} << Page{i, true};
    return check(pages);
}
