#pragma once

#include "core/compose/LinePosition.h"

#include <limits>

// The groups of printed data as partial printing switches them, the
// averages (which have no switch of their own) and the blank's own captions.
enum class PrintedElement {
    BlankCaption, SeriaNumb, FIO, SchoolName, Marks, DpaMarks, Averages,
    Facults, Awards, Chief, DateRegNum
};

// What the texts drawn next are and where they belong. The composition says
// it before it draws; a canvas that checks a page reads it, the drawing
// canvases ignore it, so nothing drawn depends on it.
struct TextRole
{
    enum Alignment { Left, Centred };

    PrintedElement element = PrintedElement::BlankCaption;
    bool onLine = false;        // the text belongs to the span below
    double spanLeft = 0.0;      // mm
    double spanRight = 0.0;     // mm
    Alignment alignment = Left;
    // Rows of a table with a fixed number of rows: the lowest row's Y (mm).
    double lastRowY = std::numeric_limits<double>::infinity();

    static TextRole blankCaption() { return {}; }
    // A text with no line of its own.
    static TextRole free(PrintedElement element)
    {
        TextRole role;
        role.element = element;
        return role;
    }
    static TextRole onSpan(PrintedElement element, double left, double right, Alignment alignment = Left)
    {
        TextRole role = free(element);
        role.onLine = true;
        role.spanLeft = left;
        role.spanRight = right;
        role.alignment = alignment;
        return role;
    }
    static TextRole onLinePos(PrintedElement element, LinePosition line, Alignment alignment = Left)
    {
        return onSpan(element, line.X, line.X + line.L, alignment);
    }
};
