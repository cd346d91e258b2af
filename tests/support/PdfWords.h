#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

#include <cmath>

// Word boxes of a PDF as poppler's pdftotext -bbox reports them, in
// millimetres from each page's top-left corner. The bottom of a word's box is
// the bottom of its text cell (baseline plus the font's descent).
struct PdfWord
{
    QString text;
    int page = 0;       // from 0
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double centre() const { return (left + right) / 2; }
};

struct PdfPageSize
{
    double width = 0;   // mm
    double height = 0;
};

class PdfWords
{
public:
    // Empty, with error() set, when pdftotext fails.
    static PdfWords read(const QString &pdfFile)
    {
        PdfWords result;
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
            result.m_error = QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(pdftotext.readAllStandardError());
            return result;
        }
        result.parse(pdftotext.readAllStandardOutput());
        return result;
    }

    QString error() const { return m_error; }
    const QList<PdfPageSize> &pages() const { return m_pages; }
    const QList<PdfWord> &words() const { return m_words; }

    QList<PdfWord> onPage(int page) const
    {
        QList<PdfWord> out;
        for (const PdfWord &w : m_words)
            if (w.page == page)
                out.append(w);
        return out;
    }
    // The first word on the page with this text, or nullptr.
    const PdfWord *find(int page, const QString &text) const
    {
        for (const PdfWord &w : m_words)
            if (w.page == page && w.text == text)
                return &w;
        return nullptr;
    }
    // Of the words with this text on the page, the one whose bottom is nearest y.
    const PdfWord *findOnRow(int page, const QString &text, double yMm) const
    {
        const PdfWord *best = nullptr;
        for (const PdfWord &w : m_words)
            if (w.page == page && w.text == text
                && (!best || std::abs(w.bottom - yMm) < std::abs(best->bottom - yMm)))
                best = &w;
        return best;
    }
    QStringList textsOn(int page) const
    {
        QStringList out;
        for (const PdfWord &w : m_words)
            if (w.page == page)
                out << w.text;
        return out;
    }

private:
    static constexpr double MmPerPoint = 25.4 / 72.0;

    void parse(const QByteArray &xhtml)
    {
        QXmlStreamReader xml(xhtml);
        int page = -1;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            auto mm = [&a](const char *name) { return a.value(QLatin1String(name)).toDouble() * MmPerPoint; };
            if (xml.name() == QLatin1String("page")) {
                ++page;
                m_pages.append({mm("width"), mm("height")});
            } else if (xml.name() == QLatin1String("word")) {
                PdfWord w;
                w.page = page;
                w.left = mm("xMin");
                w.top = mm("yMin");
                w.right = mm("xMax");
                w.bottom = mm("yMax");
                w.text = xml.readElementText();
                m_words.append(w);
            }
        }
        if (xml.hasError())
            m_error = xml.errorString();
    }

    QString m_error;
    QList<PdfPageSize> m_pages;
    QList<PdfWord> m_words;
};
