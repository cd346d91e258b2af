#pragma once

#include "core/session/Session.h"
#include "core/compose/Composer.h"
#include "core/compose/DrawState.h"
#include "core/compose/RecordingCanvas.h"
#include "core/compose/Rounding.h"

#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QStringList>
#include <QtTest>

#include <cmath>
#include <memory>

// A session with the default layout, drawn in printer mode at 254 dpi with no
// offsets, so that ten device units make one millimetre and every position
// reads back in whole tenths of a millimetre.
struct Drawn
{
    QString text;
    double x = 0;       // left edge, mm
    double y = 0;       // bottom of the text cell, mm
    double centre = 0;  // middle of the text, mm
    QFont font;
};

class CompositionFixture
{
public:
    static constexpr int Dpi = 254;

    CompositionFixture()
    {
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        session->layout.BuildLayout();
        usePrinterMode();
    }

    // The session's state, which the recording canvas draws with.
    void usePrinterMode()
    {
        DrawState &s = session->drawState;
        s.DrawMode = DrawState::Printer;
        s.PrinterDpiX = s.PrinterDpiY = Dpi;
        s.PrinterOffsetLeft = s.PrinterOffsetTop = 0.0;
        s.PrintCorrectionX = s.PrintCorrectionY = 0.0f;
    }

    Session &s() { return *session; }
    CompositionOptions &options() { return session->options; }

    // Subjects of the imported sheet; the graduate is appended and selected.
    void setSubjects(const QStringList &names) { session->graduates.SubjectNames = names; }
    void setDpaSubjects(const QStringList &names)
    {
        session->graduates.DpaSubjectNames = names;
        session->graduates.DpaColumnsPresent = !names.isEmpty();
    }
    TPupil &addPupil(const QString &fio = QStringLiteral("Петренко Іван Іванович"), bool female = false)
    {
        TPupil p;
        p.FIO = fio;
        p.IsFemale = female;
        session->graduates.Pupils.append(p);
        session->graduates.ListItems.append(fio);
        session->graduates.Selected = 0;
        return session->graduates.Pupils.last();
    }
    static void setMarks(TPupil &pupil, const QStringList &marks)
    {
        pupil.Marks = marks;
        pupil.SubjCount = 0;
        for (const QString &m : marks)
            pupil.SubjCount += m.isEmpty() ? 0 : 1;
    }
    // n subjects "Предмет 1".. with marks cycling through 1..12.
    static QStringList numberedSubjects(int n)
    {
        QStringList names;
        for (int i = 1; i <= n; ++i)
            names << QStringLiteral("Предмет %1").arg(i);
        return names;
    }
    static QStringList marks(int n, const QString &mark = QStringLiteral("10"))
    {
        return QStringList(n, mark);
    }

    QList<Drawn> redraw()
    {
        canvas.clear();
        // As the window does: the findings are kept and put in force.
        ApplyFindings(*session, Composer(*session).RedrawData(canvas));
        return drawn();
    }

    QList<Drawn> drawn()
    {
        QList<Drawn> out;
        const QFont saved = canvas.font();
        for (const RecordingCanvas::Op &op : canvas.texts()) {
            canvas.setFont(op.font);
            const double unitsPerMm = unitsPerMillimetre();
            const int height = canvas.textHeight(op.text);
            const int width = canvas.textWidth(op.text);
            out.append({op.text, op.p1.x() / unitsPerMm, (op.p1.y() + height) / unitsPerMm,
                        (op.p1.x() + width / 2.0) / unitsPerMm, op.font});
        }
        canvas.setFont(saved);
        return out;
    }

    double unitsPerMillimetre() const
    {
        const DrawState &st = session->drawState;
        return st.DrawMode == DrawState::Screen ? double(st.PixelsPerMmX) : st.PrinterDpiX / 25.4;
    }

    static const Drawn *find(const QList<Drawn> &texts, const QString &text)
    {
        for (const Drawn &d : texts)
            if (d.text == text)
                return &d;
        return nullptr;
    }
    static QStringList textsOf(const QList<Drawn> &texts)
    {
        QStringList out;
        for (const Drawn &d : texts)
            out << d.text;
        return out;
    }
    // Drawn texts that are not empty, in drawing order.
    static QList<Drawn> visible(const QList<Drawn> &texts)
    {
        QList<Drawn> out;
        for (const Drawn &d : texts)
            if (!d.text.isEmpty())
                out.append(d);
        return out;
    }

    std::unique_ptr<Session> session = std::make_unique<Session>();
    RecordingCanvas canvas{session->drawState, Dpi};
};

// Compares millimetres read back from device units.
#define QCOMPARE_MM(actual, expected) QVERIFY2(std::abs((actual) - (expected)) < 0.051, \
    qPrintable(QStringLiteral("%1 mm, expected %2 mm").arg(actual).arg(expected)))

// Finds a drawn text or fails the test.
#define FIND_DRAWN(var, list, text)                                                       \
    const Drawn *var = CompositionFixture::find(list, text);                              \
    QVERIFY2(var, qPrintable(QStringLiteral("not drawn: \"%1\"; drawn: %2")               \
                                 .arg(text, CompositionFixture::textsOf(list).join(" | "))))
