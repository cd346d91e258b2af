#pragma once

#include "core/layout/DpaInput.h"

#include <QList>
#include <QObject>

#include <functional>

class LineBar;
class PreviewPanel;
class QScrollArea;
struct Session;

// The preview's geometry on screen: fits the sheet into the scroll area once,
// sizes the panel, the attestation box and the line bars from the scale, and
// runs the attestation input that a click on the sheet opens and closes.
class PreviewController : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void(const QString &)> showZoom;   // status panel 4
        std::function<void()> releaseActiveLine;        // a click on the sheet deactivates the line
        std::function<void()> redrawData;
    };

    PreviewController(Session &session, QScrollArea *scrollArea, PreviewPanel *panel, Hooks hooks,
                      QObject *parent = nullptr);

    // Once per run, before the layout is loaded: fits the panel and fixes the scale.
    void FitPreview();
    // Panel, attestation box and bars from the scale; the zoom to the status bar.
    void ApplyPreviewScale();
    void ReScaleLines();

    // One bar per layout line on the panel, front lines then back lines.
    void CreateLineBars();
    const QList<LineBar *> &lineBars() const { return m_bars; }

    // The click on the sheet.
    void PreviewClicked();
    // Turning the supplement over closes the box without keeping its lines.
    void CloseDpaInput();
    bool isDpaInputOpen() const { return m_dpaInput.isOpen(); }

private:
    Session &m_session;
    QScrollArea *m_scrollArea;
    PreviewPanel *m_panel;
    Hooks m_hooks;
    DpaInput m_dpaInput;
    QList<LineBar *> m_bars;
};
