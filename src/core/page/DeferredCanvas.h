#pragma once

#include "core/compose/RecordingCanvas.h"

class QPaintDevice;

// A canvas that measures text exactly as the given device will and keeps the
// drawing for later. A print job draws its page here first and only starts
// the job once the whole page was drawn, so a failure half-way through the
// composition never sends half a page onto an official blank.
class DeferredCanvas : public RecordingCanvas
{
public:
    DeferredCanvas(const DrawState &state, QPaintDevice &measuringDevice);

    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;
    int logicalDpiY() const override;

    // Draws everything kept, in order, with the fonts and colours it had.
    void replay(Canvas &target) const;
    bool isEmpty() const { return ops().isEmpty(); }

private:
    QPaintDevice &m_device;
};
