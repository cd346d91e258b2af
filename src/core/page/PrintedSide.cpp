#include "core/page/PrintedSide.h"

#include "core/session/Session.h"
#include "core/compose/BlankImitation.h"
#include "core/compose/Canvas.h"
#include "core/compose/Composer.h"

#include <QFont>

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
    }
    return Composer(session).RedrawData(canvas, previous);
}
