/*
 * Keeps the state for moving layout lines by hand: the active line, the point where a left-button
 * drag began, and the position a line had before its current move. Both press and keyReleased
 * record that reference position. A later PushUndo, which the caller makes only after release or
 * keyReleased reports a move, therefore stores where the line stood before it. A drag runs press,
 * dragTarget, dragTo, release, and undoLast takes entries last-in, first-out.
 */
#include "core/layout/LayoutEditor.h"

#include "core/layout/ImgLine.h"

#include <QLocale>

LayoutEditor::LayoutEditor(QObject *parent)
    : QObject(parent)
{
}

void LayoutEditor::SetActiveLine(TImgLine *line)
{
    // The old line is greyed first, so setting the same line again still leaves it black.
    if (m_active)
        m_active->SetGrey();
    m_active = line;
    if (m_active)
        m_active->SetBlack();
    emit activeLineChanged(m_active);
}

void LayoutEditor::rememberReference(const TImgLine &line)
{
    m_referenceX = line.X();
    m_referenceY = line.Y();
}

void LayoutEditor::press(TImgLine &line, Qt::MouseButton button, QPoint pos)
{
    SetActiveLine(&line);
    // Other buttons only activate the line; clearing the flag makes dragTarget and release ignore
    // it.
    if (button != Qt::LeftButton) {
        line.setIsDragging(false);
        return;
    }
    line.setIsDragging(true);
    m_pressPoint = pos;
    rememberReference(line);
}

std::optional<QPoint> LayoutEditor::dragTarget(const TImgLine &line, QPoint pos, QPoint barTopLeft) const
{
    if (!line.IsDragging() || pos == m_pressPoint)
        return std::nullopt;
    // For example, a press at (5, 3), the pointer now at (12, 3) and the bar at (100, 40) send the
    // bar to (107, 40), so the pressed point stays under the pointer.
    return barTopLeft + pos - m_pressPoint;
}

void LayoutEditor::dragTo(TImgLine &line, int xMm, int yMm)
{
    // A drag snaps to whole millimetres on both axes the line may move along,
    // even when its Y had a fraction.
    if (line.kind() != TImgLine::Kind::XLinked)
        line.setX(xMm);
    if (line.kind() != TImgLine::Kind::YLinked)
        line.setY(yMm);
}

bool LayoutEditor::release(TImgLine &line)
{
    // A drag that comes back to its start counts as no move, so the caller pushes nothing for
    // undo.
    const bool moved = line.IsDragging() && (line.X() != m_referenceX || line.Y() != m_referenceY);
    line.setIsDragging(false);
    return moved;
}

bool LayoutEditor::keyReleased(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_active)
        return false;
    const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Only Ctrl on its own gives the fine step, so Ctrl+Shift moves by 1.0; the step applies to Y
    // alone, and X always moves by whole millimetres.
    const double step = held == Qt::ControlModifier ? 0.2 : 1.0;
    const TImgLine::Kind kind = m_active->kind();
    // An XLinked line never moves sideways and a YLinked line never moves up or down; keys along a
    // blocked axis return false.
    const bool sideways = kind != TImgLine::Kind::XLinked;
    const bool upDown = kind != TImgLine::Kind::YLinked;
    // Taken before any move, so a following PushUndo records the old position; it is also taken
    // when the key is then ignored.
    rememberReference(*m_active);
    switch (key) {
    case Qt::Key_Left:
        if (!sideways)
            return false;
        m_active->setX(m_active->X() - 1);
        return true;
    case Qt::Key_Right:
        if (!sideways)
            return false;
        m_active->setX(m_active->X() + 1);
        return true;
    case Qt::Key_Up:
        if (!upDown)
            return false;
        m_active->setY(m_active->Y() - step);
        return true;
    case Qt::Key_Down:
        if (!upDown)
            return false;
        m_active->setY(m_active->Y() + step);
        return true;
    default:
        return false;
    }
}

void LayoutEditor::PushUndo(TImgLine &line)
{
    // The stored position is whatever the last press or key release remembered.
    m_undo.append({&line, m_referenceX, m_referenceY});
}

bool LayoutEditor::undoLast()
{
    if (m_undo.isEmpty())
        return false;
    const TPrevPos last = m_undo.takeLast();
    last.Line->setX(last.OldX);
    last.Line->setY(last.OldY);
    return true;
}

QString LayoutEditor::activeLineStatusText() const
{
    if (!m_active)
        return {};
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // For example, Y 7.5 becomes " 7.5" and 22.0 becomes "22.0", so values under 100 keep the
    // status text the same width.
    const QString y = locale.toString(m_active->Y(), 'f', 1).rightJustified(4, u' ');
    return QStringLiteral("Активна линія - зліва: %1 мм; зверху: %2 мм").arg(m_active->X()).arg(y);
}
