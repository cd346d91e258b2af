#pragma once

#include <QList>
#include <QObject>
#include <QString>

// One input field of the layout dialog, held without any widget: the dialog
// binds to it, the lines read their positions from it and write them back.
class LayoutField : public QObject
{
    Q_OBJECT

public:
    enum class Kind { X, Y, Page };

    LayoutField(const QString &name, Kind kind, double initial, double fallback,
                QObject *parent = nullptr);

    QString name() const { return objectName(); }
    Kind kind() const { return m_kind; }
    double initialValue() const { return m_initial; }
    double fallback() const { return m_fallback; }
    QString initialText() const;

    QString text() const { return m_text; }
    void setText(const QString &text);
    void resetToInitial() { setText(initialText()); }

    // Whole millimetres (X and page fields); the fallback when not a whole number.
    int wholeValue() const;
    // Millimetres with a fraction, either decimal separator; the fallback otherwise.
    double realValue() const;

signals:
    void textChanged(const QString &text);

private:
    Kind m_kind;
    double m_initial;
    double m_fallback;
    QString m_text;
};

// Every coordinate field of the layout dialog plus the two page-size fields,
// with their initial texts and the fallbacks used for unreadable text.
class LayoutFields : public QObject
{
    Q_OBJECT

public:
    explicit LayoutFields(QObject *parent = nullptr);

    // nullptr for an unknown name.
    LayoutField *field(const QString &name) const;
    const QList<LayoutField *> &all() const { return m_fields; }

    LayoutField *pageWidth() const { return m_pageWidth; }
    LayoutField *pageHeight() const { return m_pageHeight; }

    void resetAllToInitial();

private:
    QList<LayoutField *> m_fields;
    LayoutField *m_pageWidth = nullptr;
    LayoutField *m_pageHeight = nullptr;
};
