#pragma once

#include "core/layout/LayoutEditor.h"

#include <QList>
#include <QObject>

class LineBar;
class QAction;
class QKeyEvent;
class QMouseEvent;
class TBlankSettingsF;
class TImgLine;
class TMainF;

// The layout commands of the main window and the editing of lines on the
// preview: recording a move (unsaved state, undo, fields and linked lines,
// redraw), undo, opening, saving and restoring layouts, and what follows a
// save. The file operations themselves are the layout dialog's.
class LayoutCommands : public QObject
{
    Q_OBJECT

public:
    LayoutCommands(TMainF &window, TBlankSettingsF &dialog);

    LayoutEditor &editor() { return m_editor; }

    // The start-up layout: the remembered file when it exists, else the
    // fields as they are. Once per run; later calls do nothing.
    void BuildLayout();
    // Every bar's mouse events go to the editing of its line.
    void bindBars(const QList<LineBar *> &bars);
    // Key-up anywhere in the window: the arrows move the active line.
    void keyReleased(QKeyEvent *event);

    void SetActiveLine(TImgLine *line);
    void LineChanged(TImgLine &line);
    void Undo();

    void SaveBlankSettings();        // acSaveBlankSettings and a click on lblModified
    void SaveBlankAs();
    void OpenBlank();                // the open routine, then LayoutOpened
    void OpenDropped(const QString &path);
    void RestoreDefaultLayout();
    void ShowDialog();               // acBlankSettings
    // The closing prompt's "Yes": false keeps the window open (save dialog
    // cancelled, or the file could not be written).
    bool SaveForClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LayoutOpened();
    void LayoutSaved();
    void redraw();
    QAction *action(const char *name) const;

    TMainF &m_window;
    TBlankSettingsF &m_dialog;
    LayoutEditor m_editor;
    bool m_built = false;
};
