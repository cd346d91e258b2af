#pragma once

#include "core/compose/LinePosition.h"
#include "core/layout/ClassNum.h"

#include <QObject>
#include <QString>

class LayoutField;

// A layout line: a horizontal segment of the blank in millimetres from the
// sheet's top-left corner, plus the look of its bar on the preview (visible,
// grey or black, hint). The bar widget (LineBar) follows changed() and works
// out its pixels itself.
//
// X(), Y() and Length() are deliberately not virtual: code holding a line as
// a TImgLine sees the line's own stored values (saving, rescaling, the
// dialog binding), while code naming a TXLnkImgLine/TYLnkImgLine sees the
// coordinate of the line it follows.
class TImgLine : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Plain, XLinked, YLinked };

    // A hidden line at X 10, Y 10.0, length 10, bound to no field.
    TImgLine(const QString &AName, bool BackSide, TClassNum ClassN, QObject *parent = nullptr);
    // The same, then bound to its dialog fields (either may be null) and given its length.
    TImgLine(const QString &AName, bool BackSide, LayoutField *editX, LayoutField *editY,
             int iLength, TClassNum ClassN, QObject *parent = nullptr);

    QString name() const { return objectName(); }
    Kind kind() const { return m_kind; }

    int X() const { return FXmm; }
    void setX(int v);             // always repositions and rebuilds the hint
    double Y() const { return FYmm; }
    void setY(double v);          // only on change
    int Length() const { return FLmm; }
    void setLength(int v);        // only on change; the hint does not mention the length

    // The stored values as they are (a linked line's own, possibly stale, coordinate).
    LinePosition storedPosition() const { return {FXmm, FLmm, FYmm}; }

    LayoutField *edX() const { return FedX; }
    LayoutField *edY() const { return FedY; }
    bool IsDragging() const { return FIsDragging; }
    void setIsDragging(bool v) { FIsDragging = v; }
    bool IsBackSide() const { return FIsBackSide; }
    void setIsBackSide(bool v) { FIsBackSide = v; }
    TClassNum ClassNum() const { return FClassNum; }
    void setClassNum(TClassNum v) { FClassNum = v; }

    QString hint() const { return m_hint; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void SetGrey();
    void SetBlack();
    bool isBlack() const { return m_black; }

    // Dialog binding: fields -> line (X before Y), line -> fields.
    void SetFromEdits();
    void DisplayToEdits();

signals:
    void changed();

protected:
    TImgLine(const QString &AName, bool BackSide, LayoutField *editX, LayoutField *editY,
             int iLength, TClassNum ClassN, Kind kind, QObject *parent);

    int FXmm = 0;
    int FLmm = 0;
    double FYmm = 0.0;
    bool FIsDragging = false;
    bool FIsBackSide = false;
    TClassNum FClassNum = cnNone;
    LayoutField *FedX = nullptr;
    LayoutField *FedY = nullptr;

private:
    void rebuildHint();

    Kind m_kind = Kind::Plain;
    QString m_hint;
    bool m_visible = false;
    bool m_black = false;
};

// A line whose X follows another line (through the shared X field).
class TXLnkImgLine : public TImgLine
{
    Q_OBJECT

public:
    TXLnkImgLine(const QString &AName, bool BackSide, TImgLine *AssocImgLine, LayoutField *editY,
                 int iLength, TClassNum ClassN, QObject *parent = nullptr);

    TImgLine *AssocIL() const { return FAssocIL; }
    void setAssocIL(TImgLine *line) { FAssocIL = line; }
    // The followed line's X, or 0 without one.
    int X() const;

private:
    TImgLine *FAssocIL = nullptr;
};

// A line whose Y follows another line (through the shared Y field).
class TYLnkImgLine : public TImgLine
{
    Q_OBJECT

public:
    TYLnkImgLine(const QString &AName, bool BackSide, TImgLine *AssocImgLine, LayoutField *editX,
                 int iLength, TClassNum ClassN, QObject *parent = nullptr);

    TImgLine *AssocIL() const { return FAssocIL; }
    void setAssocIL(TImgLine *line) { FAssocIL = line; }
    // The followed line's Y, or 0.0 without one.
    double Y() const;

private:
    TImgLine *FAssocIL = nullptr;
};
