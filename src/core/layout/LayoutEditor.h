#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class TImgLine;

// One undo entry: the line that moved and where it stood before.
struct TPrevPos
{
    TImgLine *Line = nullptr;
    int OldX = 0;
    double OldY = 0.0;
};

// Moving layout lines by hand: the active line, dragging a bar in whole
// millimetres, the arrow keys, and the undo history of completed moves.
// It only moves lines and keeps the history; recording a move (fields,
// linked lines, redraw, unsaved state) is the caller's, when a call here
// reports a completed move.
class LayoutEditor : public QObject
{
    Q_OBJECT

public:
    explicit LayoutEditor(QObject *parent = nullptr);

    TImgLine *ActiveLine() const { return m_active; }
    // The previous active line turns grey, the new one black; none for no line.
    void SetActiveLine(TImgLine *line);

    // Mouse on a line's bar, positions in the bar's own pixels. Any button
    // activates the line; only the left one drags it.
    void press(TImgLine &line, Qt::MouseButton button, QPoint pos);
    // Where the bar's top-left must go for the pointer at pos (the bar's
    // pixels, the bar standing at barTopLeft on the panel) so that the point
    // pressed stays under the pointer; nothing while no drag of this line is
    // under way or the pointer is back on the press point.
    std::optional<QPoint> dragTarget(const TImgLine &line, QPoint pos, QPoint barTopLeft) const;
    // Moves a dragged line to whole millimetres, along the axes its link allows.
    void dragTo(TImgLine &line, int xMm, int yMm);
    // True when a drag ended somewhere else than it began: a move to record.
    bool release(TImgLine &line);

    // An arrow key released while a line is active; true when the line moved.
    bool keyReleased(int key, Qt::KeyboardModifiers modifiers);

    // Appends an entry with the position the line had before its move.
    void PushUndo(TImgLine &line);
    const QList<TPrevPos> &UndoList() const { return m_undo; }
    // Puts the line of the last entry back (X, then Y) and drops the entry.
    // False when there is nothing to undo.
    bool undoLast();

    // Status panel text for the active line; empty without one.
    QString activeLineStatusText() const;

signals:
    void activeLineChanged(TImgLine *line);

private:
    void rememberReference(const TImgLine &line);

    TImgLine *m_active = nullptr;
    QPoint m_pressPoint;
    int m_referenceX = 0;
    double m_referenceY = 0.0;
    QList<TPrevPos> m_undo;
};
