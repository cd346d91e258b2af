/*
 * Routes each composition request either to the blank imitation or to the side being shown, using
 * the session's options, layout and findings. PreparePreview clears the data layer, redraws the
 * blank, and on the front side draws only the school name. RedrawData draws the selected
 * graduate's data on any canvas and returns the findings without applying them.
 */
#include "core/compose/Composer.h"

#include "core/compose/BackSide.h"
#include "core/compose/BlankImitation.h"
#include "core/compose/Canvas.h"
#include "core/compose/DrawState.h"
#include "core/compose/FrontSpread.h"
#include "core/session/Session.h"

Composer::Composer(Session &session)
    : m_session(session)
{
}

QSize Composer::previewSheetSize() const
{
    return BlankImitation::previewSheetSize(m_session.layout, m_session.drawState);
}

QPoint Composer::dpaMemoTopLeft() const
{
    // A temporary BlankImitation is enough here, since the memo's position depends only on the
    // layout and the session's DrawState.
    return BlankImitation(m_session).dpaMemoTopLeft();
}

void Composer::clearSheet(Canvas &layer) const
{
    const QSize size = previewSheetSize();
    layer.eraseRect(0, 0, size.width(), size.height());
}

CompositionFindings Composer::PreparePreview(Canvas &blankLayer, Canvas &dataLayer)
{
    clearSheet(dataLayer);
    DrawBlank(blankLayer);
    if (m_session.options.BackSide)
        return m_session.findings;
    FrontSpread spread(m_session, dataLayer, m_session.findings);
    spread.DrawSchoolName();
    return spread.findings();
}

void Composer::DrawBlank(Canvas &blankLayer)
{
    BlankImitation(m_session).DrawBlank(blankLayer);
}

CompositionFindings Composer::RedrawData(Canvas &target)
{
    return RedrawData(target, m_session.findings);
}

CompositionFindings Composer::RedrawData(Canvas &target, const CompositionFindings &previous)
{
    // Only a screen canvas is cleared; a printer or PDF canvas keeps anything already drawn on it.
    if (target.drawState().DrawMode == DrawState::Screen)
        clearSheet(target);
    if (m_session.options.BackSide) {
        BackSide side(m_session, target, previous);
        side.DrawBackData();
        return side.findings();
    }
    FrontSpread spread(m_session, target, previous);
    spread.DrawFrontData();
    return spread.findings();
}
