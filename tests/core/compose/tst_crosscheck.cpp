/*
 * Checks every word the composition prints on a graduate's blank against positions worked out
 * independently, for six scenarios, front and back. Each data row builds a session through the
 * fixture and puts a layout in force through the dialog's fields. Oracle then derives the expected
 * words, in drawing order, from the catalogue defaults and the same field texts. The composer
 * draws onto a recording canvas, and its non-empty text operations are compared one by one by
 * text, left edge, bottom edge, font and colour. The whole text sequences are then compared, and
 * so is the attestation status for the front.
 */
#include "CompositionFixture.h"

#include "core/layout/ElementFonts.h"

#include <QMap>

#include <algorithm>
#include <optional>

// Every printed word of a few full graduates, compared with positions worked
// out here from the layout's field values alone: the millimetre formulas, the
// row flow over both pages, the attestation table, the averages and the back
// side, without calling the composition's helpers. Printer mode at 254 dpi
// with no offsets; positions are compared in whole device units.
namespace {

// The catalogue: each line's dialog fields and defaults. A linked line names
// the field of the line it follows, so its coordinate comes from there.
struct CatalogueLine
{
    // The line's identity. The key its position is stored under in the oracle.
    LineId id;
    // Name of the dialog field that supplies X. A linked line repeats the name used by the line it
    // follows.
    const char *xField;
    // Name of the dialog field that supplies Y. For example, NumberLine reads edSeriaY, so moving
    // that field moves both series and number.
    const char *yField;
    // Default X in whole millimetres, used when the layout map lacks xField.
    int x;
    // Default Y in millimetres, which may be fractional once a layout moves it.
    double y;
    // Length of the printed line in millimetres. It sets the text centre and the span that inSpan
    // centres a word in.
    int length;
};

// The shared fields repeat consistent defaults, for example edFacultX is 14 and edDateY is 132
// wherever they appear. So it does not matter which entry first fills the constructor's cache.
const CatalogueLine kCatalogue[] = {
    {LineId::SeriaLine, "edSeriaX", "edSeriaY", 30, 22, 10},
    {LineId::NumberLine, "edNumberX", "edSeriaY", 45, 22, 32},
    {LineId::Fio1Line, "edFio1X", "edFio1Y", 5, 31, 98},
    {LineId::Fio2Line, "edFio1X", "edFio2Y", 5, 37, 98},
    {LineId::LeftGenderLine9, "edLeftGenderX_9", "edLeftGenderY_9", 18, 42, 4},
    {LineId::GodLine9, "edGodX_9", "edGodY_9", 31, 42, 7},
    {LineId::LeftGenderLine11, "edLeftGenderX_11", "edLeftGenderY_11", 15, 44, 4},
    {LineId::GodLine11, "edGodX_11", "edGodY_11", 83, 44, 7},
    {LineId::RightGenderLine, "edRightGenderX", "edRightGenderY", 120, 86, 6},
    {LineId::School1Line, "edFio1X", "edSchool1Y", 5, 49, 98},
    {LineId::School2Line, "edFio1X", "edSchool2Y", 5, 56, 98},
    {LineId::SchoolTopDopLine, "edSchoolTopDopX", "edSchoolTopDopY", 48, 42, 20},
    {LineId::SchoolLowDopLine, "edSchoolLowDopX", "edSchoolLowDopY", 38, 63, 65},
    {LineId::LeftFirstSubjLine, "edLeftFirstSubjX", "edLeftFirstSubjY", 5, 78, 63},
    {LineId::LeftFirstMarkLine, "edLeftFirstMarkX", "edLeftFirstSubjY", 73, 78, 30},
    {LineId::RightFirstSubjLine, "edRightFirstSubjX", "edRightFirstSubjY", 107, 17, 63},
    {LineId::RightFirstMarkLine, "edRightFirstMarkX", "edRightFirstSubjY", 175, 17, 30},
    {LineId::LeftLastLine, "edLeftFirstSubjX", "edLeftLastY", 5, 138, 63},
    {LineId::RightLastLine, "edRightFirstSubjX", "edRightLastY", 107, 77, 63},
    {LineId::DpaFirstLine, "edRightFirstSubjX", "edDpaFirstY", 107, 110, 63},
    {LineId::BackTopGenderLine, "edBackTopGenderX", "edBackTopGenderY", 38, 18, 9},
    {LineId::FacultFirstLine, "edFacultX", "edFacultFirstY", 14, 29, 75},
    {LineId::FacultLastYLine, "edFacultX", "edFacultLastY", 14, 50, 75},
    {LineId::Get1Line, "edGet1X", "edGet1Y", 78, 59, 6},
    {LineId::Get2Line, "edFacultX", "edGet2Y", 14, 64, 75},
    {LineId::AwardLine, "edFacultX", "edAwardY", 14, 77, 49},
    {LineId::DopAwardLine, "edDopAwardX", "edDopAwardY", 14, 82, 49},
    {LineId::Back9LowerGenderLine, "edBack9LowerGenderX", "edAwardY", 84, 77, 6},
    {LineId::Director9Line, "edDirector9X", "edDirector9Y", 55, 107, 30},
    {LineId::RegNum9Line, "edRegNum9X", "edRegNum9Y", 56, 122, 28},
    {LineId::ZaLine, "edZaX", "edZaY", 19, 58, 49},
    {LineId::MedalluLine, "edFacultX", "edMedalluY", 14, 70, 44},
    {LineId::MedalluGenderLine, "edMedalluGenderX", "edMedalluGenderY", 47, 64, 6},
    {LineId::Award11Line, "edAward11X", "edAward11Y", 28, 83, 60},
    {LineId::DopAward11Line, "edDopAward11X", "edDopAward11Y", 54, 88, 30},
    {LineId::Back11LowerGenderLine, "edBack11LowerGenderX", "edBack11LowerGenderY", 32, 89, 5},
    {LineId::Director11Line, "edDirector11X", "edDirector11Y", 55, 107, 30},
    {LineId::RegNum11Line, "edRegNum11X", "edRegNum11Y", 56, 122, 28},
    {LineId::DayLine, "edDayX", "edDateY", 17, 132, 10},
    {LineId::MonthLine, "edMonthX", "edDateY", 30, 132, 28},
    {LineId::YearLine, "edYearX", "edDateY", 63, 132, 7},
};

// A layout away from the defaults: fractional rows, pairs of grade-9 and
// grade-11 lines that no longer coincide, a different text centre.
const QMap<QString, QString> kMovedLayout = {
    {"edSeriaX", "31"}, {"edNumberX", "47"}, {"edSeriaY", "22.5"}, {"edFio1X", "6"},
    {"edFio1Y", "31.5"}, {"edFio2Y", "37.3"}, {"edLeftGenderX_9", "19"}, {"edLeftGenderY_9", "42.7"},
    {"edGodX_9", "32"}, {"edGodY_9", "42.6"}, {"edLeftGenderX_11", "16"}, {"edLeftGenderY_11", "44.4"},
    {"edGodX_11", "84"}, {"edGodY_11", "44.2"}, {"edRightGenderX", "121"}, {"edRightGenderY", "86.4"},
    {"edSchool1Y", "49.2"}, {"edSchool2Y", "56.3"}, {"edSchoolTopDopX", "47"},
    {"edSchoolTopDopY", "43.1"}, {"edSchoolLowDopX", "39"}, {"edSchoolLowDopY", "63.6"},
    {"edLeftFirstSubjX", "6"}, {"edLeftFirstSubjY", "78.4"}, {"edLeftLastY", "137.2"},
    {"edLeftFirstMarkX", "74"}, {"edRightFirstSubjX", "108"}, {"edRightFirstSubjY", "16.5"},
    {"edRightLastY", "76.3"}, {"edRightFirstMarkX", "176"}, {"edDpaFirstY", "109.3"},
    {"edBackTopGenderX", "39"}, {"edBackTopGenderY", "18.6"}, {"edFacultX", "15"},
    {"edFacultFirstY", "29.2"}, {"edFacultLastY", "50.1"}, {"edGet1X", "79"}, {"edGet1Y", "59.4"},
    {"edGet2Y", "64.5"}, {"edAwardY", "77.3"}, {"edDopAwardX", "20"}, {"edDopAwardY", "82.6"},
    {"edBack9LowerGenderX", "85"}, {"edDirector9X", "54"}, {"edDirector9Y", "106.5"},
    {"edRegNum9X", "57"}, {"edRegNum9Y", "121.5"}, {"edZaX", "20"}, {"edZaY", "58.3"},
    {"edMedalluY", "70.4"}, {"edMedalluGenderX", "48"}, {"edMedalluGenderY", "64.2"},
    {"edAward11X", "29"}, {"edAward11Y", "83.4"}, {"edDopAward11X", "55"}, {"edDopAward11Y", "88.6"},
    {"edBack11LowerGenderX", "33"}, {"edBack11LowerGenderY", "89.7"}, {"edDirector11X", "58"},
    {"edDirector11Y", "108.2"}, {"edRegNum11X", "59"}, {"edRegNum11Y", "123.1"}, {"edDayX", "18"},
    {"edMonthX", "31"}, {"edYearX", "64"}, {"edDateY", "131.6"},
};

// One expected or drawn word. Order in the list matters, because the test compares words by index.
struct Word
{
    // The word as printed. Empty texts never enter the list.
    QString text;
    // Left edge, converted from millimetres by device().
    int left = 0;    // device units
    // Bottom edge, the text's baseline area as drawn top plus text height on the canvas side.
    int bottom = 0;  // device units
    // Element font the word is expected in. For a drawn word it only labels the failure message.
    ElementFont font = ElementFont::SubjMark;
};

// Positions and words as the blank's formulas give them.
class Oracle
{
public:
    // f12 and f200: the averages as the sheet's texts read and round, empty
    // for a text that reads as 0.
    Oracle(const Session &session, const QMap<QString, QString> &fields, const QString &f12,
           const QString &f200)
        : m_session(session)
        , m_options(session.options)
        , m_f12(f12)
        , m_f200(f200)
    {
        // Caches each field's value by name, so a field shared by several lines is read once and
        // all those lines agree.
        QMap<QString, double> value;
        for (const CatalogueLine &c : kCatalogue) {
            if (!value.contains(c.xField))
                value[c.xField] = fields.contains(c.xField) ? fields[c.xField].toDouble() : c.x;
            if (!value.contains(c.yField))
                value[c.yField] = fields.contains(c.yField) ? fields[c.yField].toDouble() : c.y;
            // X is truncated to whole millimetres by int(), while Y keeps its fraction.
            m_lines[c.id] = {int(value[c.xField]), c.length, value[c.yField]};
        }
        const LinePosition fio = line(LineId::Fio1Line);
        // The centre used for centred text. With the default Fio1 line, 5 + nearbyint(98 / 2) = 54
        // mm. With the moved layout it is 6 + 49 = 55 mm.
        m_centre = fio.X + int(std::nearbyint(fio.L / 2.0));
        // Only a starting font; width() installs the element font before every measurement.
        m_measure.setFont(QFont());
    }

    // Builds the front in the composition's drawing order: school name, series and number, full
    // name, mark rows, attestation, averages. With no selected pupil only the school name remains.
    QList<Word> front()
    {
        // The list is rebuilt on each call, so front() and back() do not accumulate into each
        // other.
        m_words.clear();
        schoolName();
        const TPupil *p = m_session.graduates.selectedPupil();
        if (!p)
            return m_words;
        if (m_options.PrintSeriaNumb) {
            // The series sits 1 mm past its line start and the number 3 mm past its own.
            at(p->Seria, line(LineId::SeriaLine).X + 1, line(LineId::SeriaLine).Y, ElementFont::SeriaNumb);
            at(p->Number, line(LineId::NumberLine).X + 3, line(LineId::NumberLine).Y, ElementFont::SeriaNumb);
        }
        if (m_options.PrintFIO)
            fullName(*p);
        // Holds where the average rows go. When both tables print, the attestation result replaces
        // the marks result, because attestation is drawn later on the right page.
        std::optional<Rows> cursor;
        if (m_options.PrintMarks)
            cursor = marks(*p);
        if (m_options.PrintDPAMarks)
            cursor = attestation(*p);
        // This cursor starts at the left page's last-row Y, in the right column, with the
        // right-page pitch.
        if (!cursor) // the composition's own choice when no rows were drawn
            cursor = Rows{line(LineId::RightFirstSubjLine).X, line(LineId::RightFirstMarkLine).X,
                          line(LineId::LeftLastLine).Y, rightPitch()};
        // Averages always go last, below whatever the cursor says was taken.
        averages(*p, *cursor);
        return m_words;
    }

    // Builds the back in drawing order. Director and date need no pupil, so they appear even when
    // none is selected.
    QList<Word> back()
    {
        m_words.clear();
        const ElementFont backFont = ElementFont::BackSide;
        const TClassNum cls = m_options.CurrentClass;
        if (m_options.PrintChief)
            onLine(m_session.shared.Director, cls == cn9 ? LineId::Director9Line : LineId::Director11Line, backFont);
        const QDate date = m_session.shared.IssueDate;
        if (m_options.PrintDateRegNum) {
            // The day is zero-padded and centred in its span, so the 5th prints as "05". The month
            // is looked up by date.month() - 1, so month 6 takes index 5. Only the last two digits
            // of the year print.
            inSpan(QString::number(date.day()).rightJustified(2, u'0'), LineId::DayLine, backFont);
            inSpan(kMonths[date.month() - 1], LineId::MonthLine, backFont);
            onLine(QString::number(date.year()).right(2), LineId::YearLine, backFont);
        }
        const TPupil *p = m_session.graduates.selectedPupil();
        if (!p)
            return m_words;
        const bool female = p->IsFemale;
        if (m_options.PrintFacults) {
            const LinePosition first = line(LineId::FacultFirstLine);
            // Five facult rows spread evenly from the first to the last line, so the pitch is a
            // quarter of the gap. By default that is (50 - 29) / 4 = 5.25 mm. Empty facults are
            // dropped by add() but still keep their row.
            const double pitch = (line(LineId::FacultLastYLine).Y - first.Y) / 4;
            for (int i = 0; i < 5; ++i)
                at(p->Facults[i], first.X + 1, first.Y + i * pitch, ElementFont::Facults);
            // The gender ending depends only on the first facult, not on the others.
            if (!p->Facults[0].isEmpty())
                onLine(female ? "ла" : "в", LineId::BackTopGenderLine, backFont);
        }
        // Only cn9 counts as grade 9 here, so cn11_Old takes the grade-11 lines on the back.
        const bool grade9 = cls == cn9;
        if (m_options.PrintAwards) {
            if (grade9) {
                if (!p->Get.isEmpty())
                    onLine(female ? "ла" : "в", LineId::Get1Line, backFont);
                onLine(p->Get, LineId::Get2Line, backFont);
            } else {
                onLine(p->Get, LineId::ZaLine, backFont);
                // The medal ending needs both a medal and the option. The medal text itself is
                // centred in its line's span.
                if (!p->Medal.isEmpty() && m_options.ShowMedalGenderEnding)
                    onLine(female ? "а" : "ий", LineId::MedalluGenderLine, backFont);
                inSpan(p->Medal, LineId::MedalluLine, backFont);
            }
            // An award prints its parts over the main and continuation lines, plus a gender ending
            // in the award font rather than the back-side font.
            if (!p->Award.isEmpty()) {
                continued(p->Award, grade9 ? LineId::AwardLine : LineId::Award11Line,
                          grade9 ? LineId::DopAwardLine : LineId::DopAward11Line);
                onLine(female ? "а" : "ий", grade9 ? LineId::Back9LowerGenderLine : LineId::Back11LowerGenderLine,
                       ElementFont::AwardSubj);
            }
        }
        // The registration number comes after the awards, so it is the last back word when dates
        // are printed.
        if (m_options.PrintDateRegNum)
            onLine(p->RegNum, grade9 ? LineId::RegNum9Line : LineId::RegNum11Line, backFont);
        return m_words;
    }

    // The attestation status that attestation() settled on. It stays dsMarks if attestation()
    // never ran.
    TDpaStatus dpaStatus() const { return m_status; }

    // The printed word of the codes the graduates below carry, gender included.
    static QString markWord(const QString &mark, bool female)
    {
        static const QMap<QString, QString> words = {
            {"12", "дванадцять"}, {"11", "одинадцять"}, {"10", "десять"}, {"9", "дев'ять"},
            {"8", "вісім"}, {"7", "сім"}, {"6", "шість"}, {"5", "п'ять"}, {"4", "чотири"},
            {"3", "три"}, {"2", "два"}, {"1", "один"}, {"10.", "десять"}, {"7_", "сім"},
            {"11_", "одинадцять"}, {"1.", "один"}, {"зарах.", "зараховано"}, {"зар", "зараховано"},
            {"на", "не атестован"}, {"зв", "звільнен"}, {"зв.", "звільнен"}, {"звільн", "звільнен"},
        };
        // The lookup lowercases the code but falls back to the code as given, so "НА" finds its
        // word while unknown free text comes back unchanged. An empty mark stays empty.
        const QString word = words.value(mark.toLower(), mark);
        // Only these two words take a gender ending. "звільнен" itself is not a key, but it passes
        // through unchanged and still gets the ending.
        if (word == QStringLiteral("звільнен") || word == QStringLiteral("не атестован"))
            return word + (female ? "а" : "ий");
        return word;
    }

private:
    // A column cursor for mark rows. Subject and mark X are in millimetres, and row k sits at y +
    // k * pitch.
    struct Rows
    {
        int subjectX;
        int markX;
        // After marks() or attestation() return, this is the Y just below the last row used.
        double y;     // the row the next subject would take
        // Kept as float and widened to double at each use, so float rounding of the pitch enters
        // every row position.
        float pitch;
    };

    static inline const QStringList kMonths = {"січня", "лютого", "березня", "квітня", "травня", "червня",
                                               "липня", "серпня", "вересня", "жовтня", "листопада", "грудня"};

    LinePosition line(LineId id) const { return m_lines.value(id); }
    // Converts millimetres to device units at the fixture's resolution and rounds to the nearest
    // unit. There is no offset term. At 254 dpi, 22 mm gives 220.
    static int device(double mm) { return int(std::nearbyint((mm / 25.4 - 0.0) * CompositionFixture::Dpi)); }
    // Width in device units on a canvas of the session's draw state, measured in the element font.
    int width(const QString &text, ElementFont font)
    {
        m_measure.setFont(m_session.fonts.font(font));
        return m_measure.textWidth(text);
    }
    void add(const QString &text, int left, double yMm, ElementFont font)
    {
        // Drops empty texts, just as the test drops empty drawn operations, so optional blanks
        // never shift the indices.
        if (!text.isEmpty())
            m_words.append({text, left, device(yMm), font});
    }
    // X here is whole millimetres. Fractional X never reaches the oracle, because the constructor
    // truncates it.
    void at(const QString &text, int xMm, double yMm, ElementFont font) { add(text, device(xMm), yMm, font); }
    // Text on a line starts 1 mm past the line's X and sits on the line's Y.
    void onLine(const QString &text, LineId id, ElementFont font) { at(text, line(id).X + 1, line(id).Y, font); }
    void centred(const QString &text, double yMm, ElementFont font)
    {
        // Left edge = centre in device units minus half the text width, rounded once. With centre
        // 54 mm (540) and width 301, half rounds to 150 under round-half-even, giving 390.
        add(text, device(m_centre) - int(std::nearbyint(width(text, font) / 2.0)), yMm, font);
    }
    void inSpan(const QString &text, LineId id, ElementFont font)
    {
        const LinePosition l = line(id);
        // The half-span minus half the width is kept in double and rounded only once. For example,
        // a 28 mm month span at X 30 with width 120 gives 140 - 60 = 80, so left = 300 + 80 = 380.
        const double half = l.L / 2.0 / 25.4 * CompositionFixture::Dpi - width(text, font) / 2.0;
        add(text, device(l.X) + int(std::nearbyint(half)), l.Y, font);
    }

    void schoolName()
    {
        // The school block comes first on the front, even when no pupil is selected.
        if (!m_options.PrintSchoolName)
            return;
        const TClassNum cls = m_options.CurrentClass;
        const SchoolNameRecord &names = m_session.shared.SchoolNames;
        // Only cn11 picks the grade-11 names and year line. Every other class, cn11_Old included,
        // uses the grade-9 ones.
        const TSchoolName &name = cls == cn11 ? names.Grade11 : names.Grade9;
        const LineId year = cls == cn11 ? LineId::GodLine11 : LineId::GodLine9;
        const ElementFont font = ElementFont::School;
        onLine(m_session.shared.GradYear, year, font);
        centred(name.Line1(), line(LineId::School1Line).Y, font);
        centred(name.Line2(), line(LineId::School2Line).Y, font);
        // The top and lower extra lines start exactly at their X, without the 1 mm step used by
        // onLine().
        at(name.LineTop(), line(LineId::SchoolTopDopLine).X, line(LineId::SchoolTopDopLine).Y, font);
        at(name.LineDown(), line(LineId::SchoolLowDopLine).X, line(LineId::SchoolLowDopLine).Y, font);
    }

    void fullName(const TPupil &p)
    {
        // Splits the name at the first space. Underscores in the first part become spaces, so a
        // double surname stays on one row, and the rest goes centred on the second line. A name
        // without a space leaves the second line empty, and that empty text is dropped.
        const int space = p.FIO.indexOf(u' ');
        QString first = space < 0 ? p.FIO : p.FIO.left(space);
        first.replace(u'_', u' ');
        centred(first, line(LineId::Fio1Line).Y, ElementFont::FIO);
        centred(space < 0 ? QString() : p.FIO.mid(space + 1), line(LineId::Fio2Line).Y, ElementFont::FIO);
        const LineId gender = m_options.CurrentClass == cn11 ? LineId::LeftGenderLine11 : LineId::LeftGenderLine9;
        // The ending uses the school font, on the grade-11 gender line only for cn11.
        onLine(p.IsFemale ? "ла" : "в", gender, ElementFont::School);
    }

    float rightPitch() const
    {
        // Eleven intervals between the first and last right rows, so twelve rows. By default the
        // pitch is (77 - 17) / 11 ≈ 5.45 mm.
        return float((line(LineId::RightLastLine).Y - line(LineId::RightFirstSubjLine).Y) / 11);
    }

    // Parts of a name on successive rows from row r; returns the rows taken.
    int parts(const QString &text, const Rows &rows, int r)
    {
        // Each '*'-separated part takes its own row from row r. An empty part prints nothing but
        // still uses a row, and an empty text still counts as one row.
        const QStringList parts = text.split(u'*');
        for (int k = 0; k < parts.size(); ++k)
            at(parts[k], rows.subjectX + 1, rows.y + (r + k) * double(rows.pitch), ElementFont::SubjMark);
        return int(parts.size());
    }

    // The left page takes subjects while the next one starts on row 11 or
    // above (12 with the extra bottom row); the right page takes the rest.
    Rows marks(const TPupil &p)
    {
        const QStringList &names = m_session.graduates.SubjectNames;
        const LinePosition left = line(LineId::LeftFirstSubjLine);
        Rows rows{left.X, line(LineId::LeftFirstMarkLine).X, left.Y,
                  float((line(LineId::LeftLastLine).Y - left.Y) / 11)};
        // Rows are counted from 0, so the check r <= lastLeftRow lets a subject start on the last
        // row. A multi-part name starting there still runs past it.
        const int lastLeftRow = m_options.AllowDopBottomRow ? 12 : 11;
        int r = 0;
        int lastPrinted = 0;
        int i = 0;
        // With SubjCount at 0 both loops are skipped. The cursor then stays at the right page's
        // first row, or one pitch above it.
        if (p.SubjCount > 0) {
            for (; i < names.size() && i < p.Marks.size() && r <= lastLeftRow; ++i)
                if (markRow(names[i], p.Marks[i], p.IsFemale, rows, r))
                    lastPrinted = i;
        }
        const LinePosition right = line(LineId::RightFirstSubjLine);
        rows = {right.X, line(LineId::RightFirstMarkLine).X, right.Y, rightPitch()};
        // The extra top row starts the right page one pitch above its first line.
        if (m_options.AllowDopTopRow)
            rows.y -= double(rows.pitch);
        r = 0;
        if (p.SubjCount > 0) {
            for (i = lastPrinted + 1; i < names.size() && i < p.Marks.size(); ++i)
                markRow(names[i], p.Marks[i], p.IsFemale, rows, r);
        }
        // Advances the cursor past the rows the right page used. The averages are placed from this
        // point.
        rows.y += r * double(rows.pitch);
        return rows;
    }

    bool markRow(const QString &name, const QString &mark, bool female, const Rows &rows, int &r)
    {
        const QString word = markWord(mark, female);
        // A subject with no name or no printable mark is skipped without using a row, and the
        // false return keeps it from counting as printed.
        if (name.isEmpty() || word.isEmpty())
            return false;
        const int taken = parts(name, rows, r);
        // The mark goes on the name's last row. A three-part name starting at row 4 takes rows 4
        // to 6, puts its mark on row 6 and leaves r at 7.
        at(word, rows.markX + 1, rows.y + (r + taken - 1) * double(rows.pitch), ElementFont::SubjMark);
        r += taken;
        return true;
    }

    Rows attestation(const TPupil &p)
    {
        // The attestation table spans five intervals from its first line down to the left page's
        // last-row Y. By default the pitch is (138 - 110) / 5 = 5.6 mm.
        const double lastY = line(LineId::LeftLastLine).Y;
        const float pitch = float((lastY - line(LineId::DpaFirstLine).Y) / 5);
        Rows rows{line(LineId::RightFirstSubjLine).X, line(LineId::RightFirstMarkLine).X,
                  lastY - 5 * double(pitch), pitch};
        int r = 0;
        bool drew = false;
        const QStringList &names = m_session.graduates.DpaSubjectNames;
        if (!p.bDpaWasEmpty && m_session.graduates.DpaColumnsPresent) {
            for (int i = 0; i < names.size() && i < p.DPA.size(); ++i) {
                const QString word = markWord(p.DPA[i], p.IsFemale);
                // A code counts as a table entry when markWord changes it, or when it is empty.
                // Anything returned unchanged counts as typed free text.
                const bool inTable = word != p.DPA[i] || p.DPA[i].isEmpty();
                // Each non-empty entry overwrites the status, so the last one decides. Codes "11"
                // then "ЗВ" end at dsExempt, while "зарах." then "на" end at dsMarks.
                if (inTable && !p.DPA[i].isEmpty())
                    m_status = word.startsWith(QStringLiteral("звільнен")) ? dsExempt : dsMarks;
                else if (!p.DPA[i].isEmpty())
                    m_status = dsFreeText;
                // The status is set before this skip, so an entry under an empty name still
                // affects it.
                if (names[i].isEmpty() || word.isEmpty())
                    continue;
                // Free text prints alone over its '*'-separated rows without the subject name. A
                // table entry prints name and mark word like a mark row.
                if (!inTable)
                    r += parts(word, rows, r);
                else
                    markRow(names[i], p.DPA[i], p.IsFemale, rows, r);
                drew = true;
            }
        }
        // When no table row was drawn, each non-empty typed entry is printed as plain rows in
        // order. The status is then only dsLines or dsNone, replacing anything set above.
        if (!drew) {
            for (const QString &typed : p.DPA)
                if (!typed.isEmpty()) {
                    r += parts(typed, rows, r);
                    drew = true;
                }
            m_status = drew ? dsLines : dsNone;
        }
        // The gender ending is printed for mark status or when the option asks for it, whatever
        // the rows hold.
        if (m_status == dsMarks || m_options.ShowDpaFreeGenderEnding)
            onLine(p.IsFemale ? "ла" : "ов", LineId::RightGenderLine, ElementFont::SubjMark);
        rows.y += r * double(rows.pitch);
        return rows;
    }

    void averages(const TPupil &p, const Rows &rows)
    {
        // Nothing prints without both the pupil's average and a non-zero sheet text. That check
        // comes before the class options are looked at.
        if (p.Average12.isEmpty() || m_f12.isEmpty())
            return;
        // The averages never rise above the left page's last-row Y, even when few rows were used.
        const double y = std::max(rows.y, line(LineId::LeftLastLine).Y);
        const int label = rows.subjectX;
        // The label starts exactly at the subject X, while the value sits 1 mm past the mark X.
        const int value = rows.markX + 1;
        const QString dash = QString(QChar(0x2013));
        const ElementFont font = ElementFont::SubjMark;
        const QString title = QStringLiteral("Середній бал свідоцтва");
        const TClassNum cls = m_options.CurrentClass;
        const bool shown = cls == cn9 ? m_options.ShowAvg9 : m_options.ShowAvg12;
        if (!shown)
            return;
        // A single row is used for grade 9, with the 200-point scale off, or when that average
        // reads as 0.
        if (cls == cn9 || !m_options.ShowAvg200 || m_f200.isEmpty()) {
            at(title, label, y, font);
            at(m_f12, value, y, font);
        } else if (m_options.TwoRowsAvg) {
            // With two rows, the 12-point line moves one pitch up, and the 200-point line takes
            // the cursor row.
            at(title + " ", label, y - double(rows.pitch), font);
            at(dash + " " + m_f12, value, y - double(rows.pitch), font);
            at("Середній бал за 200-бальною шкалою " + dash + " " + m_f200, label, y, font);
        } else {
            at(title, label, y, font);
            // On one row the value reads, for example, "10,8 – 185,4 б.".
            at(m_f12 + " " + dash + " " + m_f200 + " б.", value, y, font);
        }
    }

    void continued(const QString &text, LineId mainLine, LineId continuation)
    {
        // The first part sits on the main line. Each later part starts at the continuation line's
        // X, and its Y steps by the gap between the two lines. With 77 and 82 mm, three parts land
        // at 77, 82 and 87.
        const QStringList parts = text.split(u'*');
        const LinePosition main = line(mainLine);
        const LinePosition next = line(continuation);
        for (int k = 0; k < parts.size(); ++k)
            at(parts[k], (k == 0 ? main.X : next.X) + 1, main.Y + k * (next.Y - main.Y), ElementFont::AwardSubj);
    }

    // The session must outlive the oracle. Options are read through a reference, so changes made
    // before front() or back() take effect.
    const Session &m_session;
    const CompositionOptions &m_options;
    const QString m_f12;
    const QString m_f200;
    // Positions by line, filled once in the constructor. A line missing from the catalogue reads
    // as a default-constructed position.
    QMap<LineId, LinePosition> m_lines;
    int m_centre = 0;
    // Declared after m_session, so the session is already bound when this canvas takes its draw
    // state.
    RecordingCanvas m_measure{m_session.drawState, CompositionFixture::Dpi};
    QList<Word> m_words;
    // Starts as dsMarks, which is the value a scenario without attestation printing reports.
    TDpaStatus m_status = dsMarks;
};

// A Times New Roman font of the given point size and style, so each element font can be told
// apart.
QFont elementFont(int points, bool bold, bool italic)
{
    QFont f(QStringLiteral("Times New Roman"), points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace

// A data-driven test: one row per scenario and side, each in a fresh fixture.
class TestCrossCheck : public QObject
{
    Q_OBJECT

    enum Scenario { Grade9Boy, Grade11Girl, Old11Boy, FreeTextWithoutMarks, NoRowsAtAll, DateAndNumberOnly };

    // What a scenario knows that the oracle cannot derive from the session.
    struct Expected
    {
        // Dialog field texts to apply. When empty the catalogue defaults stay in force.
        QMap<QString, QString> layout;
        // The 12-point average as the sheet reads and rounds it. Empty means it reads as 0.
        QString f12;
        // The 200-point average, read and rounded the same way.
        QString f200;
        // The attestation status expected on the front. It is checked only while attestation
        // printing is on.
        TDpaStatus status = dsMarks;
    };

    // Seven sizes, so that a text in the wrong element font is seen at once.
    static void distinctFonts(Session &s)
    {
        s.fonts.setFont(ElementFont::SeriaNumb, elementFont(11, true, false));
        s.fonts.setFont(ElementFont::FIO, elementFont(13, true, true));
        s.fonts.setFont(ElementFont::School, elementFont(12, true, false));
        s.fonts.setFont(ElementFont::SubjMark, elementFont(10, true, true));
        s.fonts.setFont(ElementFont::BackSide, elementFont(14, true, true));
        s.fonts.setFont(ElementFont::Facults, elementFont(9, false, true));
        s.fonts.setFont(ElementFont::AwardSubj, elementFont(8, true, true));
    }

    // Gives both grades school names, a year, a director and an issue date, so every class has its
    // own texts to print.
    static void school(Session &s)
    {
        s.shared.GradYear = QStringLiteral("23");
        s.shared.SchoolNames.Grade9.setLine1(QStringLiteral("Київську гімназію № 5"));
        s.shared.SchoolNames.Grade9.setLine2(QStringLiteral("Печерського району"));
        s.shared.SchoolNames.Grade9.setLineTop(QStringLiteral("комунальний заклад"));
        s.shared.SchoolNames.Grade9.setLineDown(QStringLiteral("м. Києва"));
        s.shared.SchoolNames.Grade11.setLine1(QStringLiteral("Київському ліцеї № 5"));
        s.shared.SchoolNames.Grade11.setLine2(QStringLiteral("Печерського району м. Києва"));
        s.shared.Director = QStringLiteral("Бойко Т. М.");
        s.shared.IssueDate = QDate(2023, 6, 5);
    }

    // All scenarios share the same registration number. Only the facults, the qualification text,
    // the medal and the award vary.
    static void backData(TPupil &p, const QStringList &facults, const QString &get, const QString &medal,
                         const QString &award)
    {
        p.Facults = facults;
        p.Get = get;
        p.Medal = medal;
        p.Award = award;
        // The registration number is the same for every scenario.
        p.RegNum = QStringLiteral("0147");
    }

    // Builds the session of one scenario and says what the oracle cannot read off it.
    static Expected build(CompositionFixture &f, Scenario scenario)
    {
        Session &s = f.s();
        school(s);
        CompositionOptions &o = f.options();
        Expected e;
        switch (scenario) {
        // Grade 9 with default layout and fonts, covering many mark codes and a back side with a
        // two-part award.
        case Grade9Boy: {
            o.CurrentClass = cn9;
            o.ShowAvg9 = true;
            // Eighteen names overflow the left page. Index 5's empty mark and index 9's empty name
            // are skipped, and index 4 takes two rows. So index 12 starts on row 11, the left loop
            // stops, and the right page starts at index 13.
            f.setSubjects({"Українська мова", "Українська література", "Зарубіжна література",
                           "Англійська мова", "Історія України*(Вступ до історії)", "Всесвітня історія",
                           "Основи правознавства", "Математика", "Алгебра", "", "Геометрія", "Біологія",
                           "Географія", "Фізика", "Хімія", "Інформатика", "Фізична культура", "Мистецтво"});
            f.setDpaSubjects({"Українська мова", "Математика", "Історія України"});
            TPupil &p = f.addPupil(QStringLiteral("Петренко_Коваль Іван Іванович"));
            p.Seria = QStringLiteral("ВС");
            p.Number = QStringLiteral("12345678");
            CompositionFixture::setMarks(p, {"12", "10.", "7_", "9", "11", "", "8", "НА", "6", "5", "10",
                                             "звільнен", "Зв.", "4", "3", "зарах.", "2", "1."});
            p.DPA = {"11", "ЗВ", ""};
            p.Average12 = QStringLiteral("10,25");
            e.f12 = QStringLiteral("10,2");
            e.status = dsExempt;
            backData(p, {"Основи програмування", "Риторика", "Фінансова грамотність", "Етика", "Шахи"},
                     QStringLiteral("свідоцтво з відзнакою"), QString(),
                     QStringLiteral("української мови*та літератури"));
            break;
        }
        // Thirty subjects with both extra rows and a moved layout, so fractional rows and
        // multi-part names cross from the left page to the right.
        case Grade11Girl: {
            distinctFonts(s);
            e.layout = kMovedLayout;
            o.CurrentClass = cn11;
            o.ShowAvg12 = o.ShowAvg200 = o.TwoRowsAvg = true;
            o.AllowDopBottomRow = o.AllowDopTopRow = true;
            QStringList names = CompositionFixture::numberedSubjects(30);
            names[12] = QStringLiteral("Захист України*(основи медичних знань)*та домедична допомога");
            names[20] = QStringLiteral("Астрономія*(курс за вибором)");
            f.setSubjects(names);
            f.setDpaSubjects({"Українська мова", "Математика", "Історія України", "Англійська мова",
                              "Біологія", "Хімія"});
            TPupil &p = f.addPupil(QStringLiteral("Шевченко Олена Петрівна"), true);
            p.Seria = QStringLiteral("НР");
            p.Number = QStringLiteral("000017");
            QStringList marks;
            for (int i = 0; i < 30; ++i)
                marks << QString::number(12 - i % 12);
            marks[3] = QString();
            marks[25] = QStringLiteral("зв");
            CompositionFixture::setMarks(p, marks);
            // This mixes table codes, a two-part free text and an empty entry. The last non-empty
            // code "на" makes the status dsMarks.
            p.DPA = {"12", "Звільнена від ДПА*за станом здоров'я", "зарах.", "", "11_", "на"};
            p.Average12 = QStringLiteral("10,75");
            p.Average200 = QStringLiteral("185,45");
            e.f12 = QStringLiteral("10,8");
            e.f200 = QStringLiteral("185,4");
            e.status = dsMarks;
            backData(p, {QString(), "Риторика", "Етика", QString(), "Шахи"}, QStringLiteral("високі"),
                     QStringLiteral("золотою"), QStringLiteral("фізики*хімії*та біології"));
            break;
        }
        // bDpaWasEmpty forces the typed-lines path. The one-word name leaves the second name line
        // empty.
        case Old11Boy: {
            o.CurrentClass = cn11_Old;
            o.ShowAvg12 = o.ShowAvg200 = true;
            o.ShowDpaFreeGenderEnding = false;
            o.ShowMedalGenderEnding = false;
            f.setSubjects(CompositionFixture::numberedSubjects(13));
            f.setDpaSubjects({"Українська мова", "Математика"});
            TPupil &p = f.addPupil(QStringLiteral("Бондар"));
            p.Seria = QStringLiteral("ТО");
            p.Number = QStringLiteral("99");
            CompositionFixture::setMarks(p, CompositionFixture::marks(13, QStringLiteral("11")));
            p.bDpaWasEmpty = true;
            p.DPA = {"Українська мова (диктант) – 10*Математика – 9", "", "Історія України – 8"};
            p.Average12 = QStringLiteral("11");
            p.Average200 = QStringLiteral("190");
            e.f12 = QStringLiteral("11,0");
            e.f200 = QStringLiteral("190,0");
            e.status = dsLines;
            backData(p, {"Основи програмування", "Риторика", "Фінансова грамотність", "Етика", "Шахи"},
                     QStringLiteral("особливі"), QStringLiteral("срібною"), QStringLiteral("з історії"));
            break;
        }
        // With final marks off, the attestation alone sets the cursor. Its only entry is free
        // text, so the status is dsFreeText.
        case FreeTextWithoutMarks: {
            distinctFonts(s);
            o.CurrentClass = cn11;
            o.ShowAvg12 = o.ShowAvg200 = o.TwoRowsAvg = true;
            o.PrintMarks = false;
            o.PrintSeriaNumb = false;
            f.setSubjects(CompositionFixture::numberedSubjects(3));
            f.setDpaSubjects({"Українська мова", "Математика"});
            TPupil &p = f.addPupil(QStringLiteral("Коваль Марія"), true);
            CompositionFixture::setMarks(p, {"10", "9", "8"});
            p.DPA = {"Звільнена від ДПА*за станом здоров'я", ""};
            p.Average12 = QStringLiteral("9");
            p.Average200 = QStringLiteral("172,5");
            e.f12 = QStringLiteral("9,0");
            e.f200 = QStringLiteral("172,5");
            e.status = dsFreeText;
            o.PrintFacults = false;
            backData(p, {"Етика", "", "", "", ""}, QString(), QString(), QString());
            break;
        }
        // Neither table prints, so the averages use the fallback cursor on the moved layout. The
        // status is not checked here.
        case NoRowsAtAll: {
            distinctFonts(s);
            e.layout = kMovedLayout;
            o.CurrentClass = cn11_Old;
            o.ShowAvg12 = o.ShowAvg200 = o.TwoRowsAvg = true;
            o.PrintMarks = o.PrintDPAMarks = o.PrintFIO = false;
            f.setSubjects(CompositionFixture::numberedSubjects(2));
            TPupil &p = f.addPupil(QStringLiteral("Лисенко Петро"));
            CompositionFixture::setMarks(p, {"10", "9"});
            p.Average12 = QStringLiteral("8,6");
            p.Average200 = QStringLiteral("160");
            e.f12 = QStringLiteral("8,6");
            e.f200 = QStringLiteral("160,0");
            o.PrintAwards = false;
            backData(p, {"Етика", "", "", "", ""}, QStringLiteral("високі"), QString(), QString());
            break;
        }
        // Almost every option is off, and the average text reads as 0. The front therefore expects
        // no words at all, and the back only the date and the registration number.
        case DateAndNumberOnly: {
            distinctFonts(s);
            o.CurrentClass = cn9;
            o.ShowAvg9 = true;
            o.PrintSeriaNumb = o.PrintFIO = o.PrintSchoolName = o.PrintMarks = o.PrintDPAMarks = false;
            o.PrintFacults = o.PrintAwards = o.PrintChief = false;
            f.setSubjects(CompositionFixture::numberedSubjects(1));
            TPupil &p = f.addPupil(QStringLiteral("Ткач Іра"), true);
            CompositionFixture::setMarks(p, {"7"});
            p.Average12 = QStringLiteral("не число");
            backData(p, {"Етика", "", "", "", ""}, QStringLiteral("свідоцтво з відзнакою"), QString(),
                     QStringLiteral("з історії"));
            break;
        }
        }
        return e;
    }

    // Puts a layout in force through the dialog's fields, as a user would.
    static bool applyLayout(Session &s, const QMap<QString, QString> &fields)
    {
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            LayoutField *field = s.layout.fields().field(it.key());
            if (!field)
                return false;
            field->setText(it.value());
        }
        s.layout.ApplySettings();
        return true;
    }

    // Formats a word for failure messages as text, left, bottom and font number.
    static QString describe(const Word &w)
    {
        return QStringLiteral("\"%1\" at %2,%3 in font %4").arg(w.text).arg(w.left).arg(w.bottom).arg(int(w.font));
    }

private slots:
    // Each scenario produces two rows, one for the front and one for the back.
    void everyPrintedWord_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<bool>("back");
        const QList<QPair<const char *, Scenario>> scenarios = {
            {"grade 9, boy", Grade9Boy},
            {"grade 11, girl, moved layout, both extra rows, 30 subjects", Grade11Girl},
            {"pre-2013 grade 11, boy, typed attestation lines", Old11Boy},
            {"grade 11, free-text attestation, final marks off", FreeTextWithoutMarks},
            {"pre-2013 grade 11, neither marks nor attestation", NoRowsAtAll},
            {"only the issue date and the registration number", DateAndNumberOnly},
        };
        for (const auto &[name, scenario] : scenarios) {
            QTest::addRow("%s, front", name) << int(scenario) << false;
            QTest::addRow("%s, back", name) << int(scenario) << true;
        }
    }
    // The layout is applied and the side chosen before the oracle is built. The oracle reads the
    // same field map itself, not the applied layout.
    void everyPrintedWord()
    {
        QFETCH(int, scenario);
        QFETCH(bool, back);
        CompositionFixture f;
        const Expected e = build(f, Scenario(scenario));
        QVERIFY(applyLayout(f.s(), e.layout));
        f.options().BackSide = back;
        Oracle oracle(f.s(), e.layout, e.f12, e.f200);
        const QList<Word> expected = back ? oracle.back() : oracle.front();

        // Clearing first means only the operations of this one redraw are compared. ApplyFindings
        // stores what the redraw found, including the status read later.
        f.canvas.clear();
        ApplyFindings(f.s(), Composer(f.s()).RedrawData(f.canvas));
        QList<RecordingCanvas::Op> drawn;
        // Empty drawn texts are dropped, mirroring add(), so indices line up with the oracle's
        // list.
        for (const RecordingCanvas::Op &op : f.canvas.texts())
            if (!op.text.isEmpty())
                drawn.append(op);

        // Positions are checked over the common prefix. A missing or extra word shows up in the
        // text-list comparison that follows.
        for (int i = 0; i < std::min(expected.size(), drawn.size()); ++i) {
            const Word &want = expected[i];
            const RecordingCanvas::Op &got = drawn[i];
            RecordingCanvas measure(f.s().drawState, CompositionFixture::Dpi);
            measure.setFont(got.font);
            // The drawn bottom is its top plus the text height measured in the drawn font. The
            // expected font is copied in only so the message can name it.
            const Word actual{got.text, got.p1.x(), got.p1.y() + measure.textHeight(got.text), want.font};
            const QString where = QStringLiteral("word %1: expected %2, drawn %3")
                                      .arg(i).arg(describe(want), describe(actual));
            QVERIFY2(got.text == want.text && actual.left == want.left && actual.bottom == want.bottom,
                     qPrintable(where));
            const QFont font = f.s().fonts.font(want.font);
            // Fonts are compared by family, size, weight and italic rather than as whole QFont
            // objects.
            QVERIFY2(got.font.family() == font.family() && got.font.pointSizeF() == font.pointSizeF()
                         && got.font.bold() == font.bold() && got.font.italic() == font.italic(),
                     qPrintable(where + QStringLiteral(", drawn in %1").arg(got.font.toString())));
            QCOMPARE(got.color, QColor(Qt::black));
        }
        QStringList wanted, got;
        for (const Word &w : expected)
            wanted << w.text;
        for (const RecordingCanvas::Op &op : drawn)
            got << op.text;
        QCOMPARE(got, wanted);
        // The status is only meaningful when the front printed attestation, so that is the only
        // case where the oracle and the findings are compared.
        if (!back && f.options().PrintDPAMarks) {
            QCOMPARE(int(oracle.dpaStatus()), int(e.status));
            QCOMPARE(int(f.s().findings.DpaStatus), int(e.status));
        }
    }
};

QTEST_MAIN(TestCrossCheck)
#include "tst_crosscheck.moc"
