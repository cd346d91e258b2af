#pragma once

#include "core/layout/LineId.h"

#include <QString>

#include <optional>

class Canvas;
struct Session;

// The school-name fields of the shared-data panel are told apart by a tag:
// 90-93 grade 9, 110-113 grade 11; the last digit picks the line (0 extra
// line above, 1 first line, 2 second line, 3 extra line below).

// The layout line the field's text goes to, when the name it belongs to is
// the one the current class prints (the pre-2013 grade-11 blank prints the
// grade-9 name) and the front spread, where the name is, is shown.
std::optional<LineId> liveSchoolLine(const Session &session, int tag);

// Rubs out what the field last drew (lineBeforeEdit) and draws its new text
// in the school font; lineBeforeEdit then holds the new text. Does nothing
// for a field the preview does not show.
void RedrawSchoolLine(Canvas &canvas, const Session &session, int tag, QString &lineBeforeEdit,
                      const QString &text);

// Clears the bands of the four school-name lines across the whole sheet.
void EraseSchoolBands(Canvas &canvas, const Session &session);
