#pragma once

#include <QString>
#include <QStringList>

struct GraduateData;

// The attestation input on the preview: for a graduate whose sheet row had
// no attestation marks, a click on the front spread opens a box with the
// graduate's attestation entries, the next click stores the box's lines back.
class DpaInput
{
public:
    enum class ClickResult { Ignored, Opened, Closed };

    bool isOpen() const { return m_open; }

    // The click on the preview. boxLines are the box's lines: appended to on
    // opening, stored and cleared on closing.
    ClickResult click(GraduateData &data, bool backSideShown, QStringList &boxLines);

    // Turning the supplement over: the box closes and its lines are dropped.
    void closeWithoutStoring(QStringList &boxLines);

    // A multi-line text as lines: a final line break does not start another
    // line, and an empty text has none.
    static QStringList linesOf(const QString &text);

private:
    bool m_open = false;
    // Whose entries the box holds, so they go back to that graduate even if
    // the selection moved meanwhile.
    int m_ownerIndex = -1;
    QString m_ownerName;
};
