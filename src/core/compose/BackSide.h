#pragma once

#include "core/compose/CompositionFindings.h"
#include "core/compose/TextRole.h"
#include "core/layout/LineId.h"

#include <QString>

class Canvas;
struct Session;
struct TPupil;
enum class ElementFont;

// The data of pages 1 and 4: director, issue date, electives, awards and the
// registration number. Draws on whatever canvas it is given and reports the
// bars that follow the data (findings()).
class BackSide
{
public:
    BackSide(const Session &session, Canvas &canvas, const CompositionFindings &previous = {});

    const CompositionFindings &findings() const { return m_found; }

    void DrawBackData();
    // A text whose "*"-separated parts go on the main line, then on the
    // continuation line, then one continuation pitch further down each.
    void DrawContinuedText(const QString &text, LineId mainLine, LineId continuationLine);

private:
    void drawDirector();
    void drawIssueDate();
    void drawElectives(const TPupil &pupil);
    void drawAwards9(const TPupil &pupil);
    void drawAwards11(const TPupil &pupil);
    void drawRegistrationNumber(const TPupil &pupil, LineId line);
    // The text 1 mm right of the line's X, on its Y.
    void drawOnLine(const QString &text, LineId line);
    void drawEnding(const QString &text, LineId line);
    // The text centred within the line's span.
    void drawInSpan(const QString &text, LineId line);
    void useFont(ElementFont font);

    const Session &m_session;
    Canvas &m_canvas;
    CompositionFindings m_found;
    PrintedElement m_element = PrintedElement::Chief;   // the group being drawn
};
