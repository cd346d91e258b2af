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
    return BlankImitation(m_session).dpaMemoTopLeft();
}

void Composer::clearSheet(Canvas &layer) const
{
    const QSize size = previewSheetSize();
    layer.eraseRect(0, 0, size.width(), size.height());
}

void Composer::PreparePreview(Canvas &blankLayer, Canvas &dataLayer)
{
    clearSheet(dataLayer);
    DrawBlank(blankLayer);
    if (!m_session.options.BackSide)
        FrontSpread(m_session, dataLayer).DrawSchoolName();
}

void Composer::DrawBlank(Canvas &blankLayer)
{
    BlankImitation(m_session).DrawBlank(blankLayer);
}

void Composer::RedrawData(Canvas &target)
{
    if (target.drawState().DrawMode == DrawState::Screen)
        clearSheet(target);
    if (m_session.options.BackSide)
        BackSide(m_session, target).DrawBackData();
    else
        FrontSpread(m_session, target).DrawFrontData();
}
