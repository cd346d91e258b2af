/*
 * Holds a layout line's millimetre position and the look of its bar, emitting changed() whenever
 * something the bar shows may differ and rebuilding the hint from X and Y. The dialog binding
 * copies fields into the line and back. The linked subclasses take the followed line's field for
 * the shared coordinate and report that line's value through their own X() or Y().
 */
#include "core/layout/ImgLine.h"

#include "core/session/LocaleNumbers.h"
#include "core/compose/Rounding.h"
#include "core/layout/LayoutFields.h"

#include <QLocale>

TImgLine::TImgLine(const QString &AName, bool BackSide, TClassNum ClassN, QObject *parent)
    : TImgLine(AName, BackSide, nullptr, nullptr, 10, ClassN, Kind::Plain, parent)
{
}

TImgLine::TImgLine(const QString &AName, bool BackSide, LayoutField *editX, LayoutField *editY,
                   int iLength, TClassNum ClassN, QObject *parent)
    : TImgLine(AName, BackSide, editX, editY, iLength, ClassN, Kind::Plain, parent)
{
}

TImgLine::TImgLine(const QString &AName, bool BackSide, LayoutField *editX, LayoutField *editY,
                   int iLength, TClassNum ClassN, Kind kind, QObject *parent)
    : QObject(parent)
    , FIsBackSide(BackSide)
    , FClassNum(ClassN)
    , m_kind(kind)
{
    // The setters run before the fields are bound, so the hint exists from the start with X 10 and
    // Y 10.0.
    setObjectName(AName);
    setX(10);
    setY(10.0);
    setLength(10);
    FedX = editX;
    FedY = editY;
    setLength(iLength);
}

void TImgLine::setX(int v)
{
    // Unlike setY and setLength there is no equality check, so each call rebuilds the hint and
    // emits changed() even for an unchanged X.
    FXmm = v;
    rebuildHint();
    emit changed();
}

void TImgLine::setY(double v)
{
    if (v == FYmm)
        return;
    FYmm = v;
    rebuildHint();
    emit changed();
}

void TImgLine::setLength(int v)
{
    if (v == FLmm)
        return;
    FLmm = v;
    emit changed();
}

void TImgLine::rebuildHint()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // One decimal in the current locale, padded on the left to four characters: with a point
    // separator, 7.5 becomes " 7.5" and 12.0 stays "12.0".
    const QString y = locale.toString(FYmm, 'f', 1).rightJustified(4, u' ');
    m_hint = QStringLiteral("Зліва <b>%1</b> мм;<br>Зверху <b>%2</b> мм <p><p>Для переміщення "
                            "використовуйте <b>мишу</b> або <b>стрілки</b> клавіатури.<p>Для "
                            "більш точного переміщення утримуйте <b>Ctrl</b> разом зі стрілками.")
                 .arg(FXmm)
                 .arg(y);
}

void TImgLine::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit changed();
}

void TImgLine::SetGrey()
{
    if (!m_black)
        return;
    m_black = false;
    emit changed();
}

void TImgLine::SetBlack()
{
    if (m_black)
        return;
    m_black = true;
    emit changed();
}

void TImgLine::SetFromEdits()
{
    // X is applied before Y; each setter emits changed() on its own, so a bar can be notified
    // twice.
    if (FedX)
        setX(FedX->wholeValue());
    if (FedY)
        setY(FedY->realValue());
}

void TImgLine::DisplayToEdits()
{
    // A linked line never writes the field it shares; the line it follows does.
    if (m_kind != Kind::XLinked && FedX)
        FedX->setText(QString::number(FXmm));
    if (m_kind != Kind::YLinked && FedY)
        FedY->setText(LocaleNumbers::formatReal(FYmm));
}

TXLnkImgLine::TXLnkImgLine(const QString &AName, bool BackSide, TImgLine *AssocImgLine,
                           LayoutField *editY, int iLength, TClassNum ClassN, QObject *parent)
    : TImgLine(AName, BackSide, nullptr, editY, iLength, ClassN, Kind::XLinked, parent)
    , FAssocIL(AssocImgLine)
{
    // The followed line's X field becomes this line's own, so SetFromEdits also stores its value
    // here, while DisplayToEdits leaves that field to the followed line.
    FedX = AssocImgLine ? AssocImgLine->edX() : nullptr;
}

int TXLnkImgLine::X() const
{
    // FAssocIL is held as a TImgLine, so this yields the followed line's stored X even when that
    // line is itself linked.
    return FAssocIL ? FAssocIL->TImgLine::X() : 0;
}

TYLnkImgLine::TYLnkImgLine(const QString &AName, bool BackSide, TImgLine *AssocImgLine,
                           LayoutField *editX, int iLength, TClassNum ClassN, QObject *parent)
    : TImgLine(AName, BackSide, editX, nullptr, iLength, ClassN, Kind::YLinked, parent)
    , FAssocIL(AssocImgLine)
{
    FedY = AssocImgLine ? AssocImgLine->edY() : nullptr;
}

double TYLnkImgLine::Y() const
{
    return FAssocIL ? FAssocIL->TImgLine::Y() : 0.0;
}
