#pragma once

#include <QList>
#include <QString>

class QIODevice;
struct Session;

enum class PdfSides { Front, Back, Both };

// What goes into a PDF copy of the class.
struct PdfExportOptions
{
    static constexpr int AllGraduates = -1;

    PdfSides sides = PdfSides::Both;
    int graduate = AllGraduates;        // index in the graduate list, or AllGraduates
    bool withBlankImitation = false;    // the grey blank under the data, for proofreading
};

struct PdfExportResult
{
    bool ok = false;
    int pages = 0;
    QString error;      // for the user, when not ok
};

// Writes supplements as a PDF: one page per graduate and side, in list order,
// the front spread before the back side of each graduate. The pages come from
// the same composition that prints, in printer mode, on pages of the layout's
// size with positions from the paper's corner and without the printer
// correction (that belongs to one physical printer). The session and the
// drawing state are as before when it returns.
class PdfExport
{
public:
    struct Page
    {
        int graduate = 0;
        bool backSide = false;

        friend bool operator==(const Page &, const Page &) = default;
    };

    explicit PdfExport(Session &session);

    static constexpr int DefaultResolution = 1200;
    void setResolution(int dpi) { m_dpi = dpi; }
    int resolution() const { return m_dpi; }

    // The pages the options ask for, or an error text in *error.
    QList<Page> plan(const PdfExportOptions &options, QString *error) const;

    // Replaces the file only when the whole document was written.
    PdfExportResult exportTo(const QString &fileName, const PdfExportOptions &options);
    PdfExportResult exportTo(QIODevice &device, const PdfExportOptions &options);

private:
    PdfExportResult exportToDevice(const QString &fileName, const PdfExportOptions &options);
    PdfExportResult exportToLocalName(const QString &fileName, const PdfExportOptions &options);
    void writePages(QIODevice &device, const QList<Page> &pages, bool withBlankImitation);
    QString documentTitle() const;

    Session &m_session;
    int m_dpi = DefaultResolution;
};
