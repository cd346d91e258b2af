/*
 * Reads the globals substream of a BIFF8 workbook stream. It checks the opening BOF record, then
 * walks the records up to EOF, collecting the shared strings, the sheet list, the 1904 date flag,
 * the active tab and, for each XF record, whether that style shows a date. GlobalsParser holds the
 * record stream and two scratch tables: format codes keyed by number, and each XF's format number
 * in record order. resolveDateFormats joins the two only at EOF, once every record has been seen.
 * Any failure returns an error text from XlsErrors; an empty text means success.
 */
#include "core/graduates/sheet/Biff8Globals.h"

#include "core/graduates/sheet/BiffContinuedReader.h"
#include "core/graduates/sheet/BiffRecordStream.h"
#include "core/graduates/sheet/DateFormats.h"
#include "core/graduates/sheet/XlsErrors.h"

#include <QHash>

namespace {

constexpr std::uint16_t kBiff8Version = 0x0600;
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
constexpr std::uint8_t kWorksheetType = 0x00;

struct GlobalsParser
{
    Biff8Globals &globals;
    BiffRecordStream records;
    QHash<int, QString> formatCodes;
    std::vector<int> xfFormats;
    bool sawWindow1 = false;

    QString parse();
    bool handle(const BiffRecord &r, QString &error);
    bool readSharedStrings(const BiffRecord &r);
    bool readBoundSheet(const BiffRecord &r);
    bool readFormat(const BiffRecord &r);
    void resolveDateFormats();
};

QString checkBof(const BiffRecord &bof)
{
    if ((bof.type & 0xF0FF) != 0x0009) // BOF of any BIFF version: 0x0009, 0x0209, 0x0409, 0x0809
        return XlsErrors::badRecord(bof.type, bof.offset);
    // A BOF of another BIFF version, or one too short to hold a version, is reported as an older
    // format rather than as a bad record.
    if (bof.type != BiffType::Bof || bof.data.size() < 4 || bof.u16(0) != kBiff8Version)
        return XlsErrors::oldFormat();
    if (bof.u16(2) != kGlobalsSubstream)
        return XlsErrors::badRecord(bof.type, bof.offset);
    return {};
}

QString GlobalsParser::parse()
{
    BiffRecord r;
    // An empty stream counts as truncated.
    if (!records.next(r))
        return XlsErrors::truncated();
    if (QString error = checkBof(r); !error.isEmpty())
        return error;
    while (records.next(r)) {
        if (r.type == BiffType::Eof) {
            // Dates are resolved only here, when every XF and FORMAT record has been read.
            resolveDateFormats();
            return {};
        }
        QString error;
        if (!handle(r, error))
            return error.isEmpty() ? XlsErrors::badRecord(r.type, r.offset) : error;
    }
    // Running out of records without an EOF means the stream was cut short.
    return XlsErrors::truncated();
}

bool GlobalsParser::handle(const BiffRecord &r, QString &error)
{
    switch (r.type) {
    // An encrypted workbook stops the parse with its own message.
    case BiffType::FilePass:
        error = XlsErrors::encrypted();
        return false;
    case BiffType::Window1:
        // Only the first window counts: it is the one the workbook opens in.
        if (!sawWindow1 && r.data.size() >= 12)
            globals.activeTab = r.u16(10);
        sawWindow1 = true;
        return true;
    case BiffType::DateMode:
        if (r.data.size() < 2)
            return false;
        globals.date1904 = r.u16(0) != 0;
        return true;
    case BiffType::Xf:
        if (r.data.size() < 4)
            return false;
        // The XF's format number is at offset 2. Its position in xfFormats is the XF's index,
        // which xfShowsDate keeps.
        xfFormats.push_back(r.u16(2));
        return true;
    case BiffType::Format:
        return readFormat(r);
    case BiffType::BoundSheet:
        return readBoundSheet(r);
    case BiffType::Sst:
        if (!readSharedStrings(r))
            error = XlsErrors::badSharedStrings();
        return error.isEmpty();
    default:
        // Records the globals do not need are passed over.
        return true;
    }
}

bool GlobalsParser::readSharedStrings(const BiffRecord &r)
{
    if (r.data.size() < 8)
        return false;
    const std::uint32_t unique = r.u32(4);
    // The string data starts after the record's 8-byte header and is read together with the
    // continuation records that withContinues gathers.
    BiffContinuedReader reader(records.withContinues(r.data.sliced(8)));
    // Each string takes at least three bytes, so the data bound the count
    // whatever the record claims.
    globals.sharedStrings.reserve(std::min<qsizetype>(unique, r.data.size() / 3 + 1));
    // Stopping at the end of the data is not a failure, so fewer strings than claimed are
    // accepted. For example, a 300-byte record reserves at most 101 entries, even if it claims far
    // more.
    for (std::uint32_t i = 0; i < unique && !reader.atEnd(); ++i) {
        std::uint16_t length;
        QString text;
        if (!reader.u16(length) || !reader.unicodeString(length, true, text))
            return false;
        globals.sharedStrings.push_back(std::move(text));
    }
    return true;
}

bool GlobalsParser::readBoundSheet(const BiffRecord &r)
{
    if (r.data.size() < 8)
        return false;
    Biff8Globals::Sheet sheet;
    sheet.offset = r.u32(0);
    // Byte 5 is the sheet type, and only type 0 counts as a worksheet for sheetToRead.
    sheet.isWorksheet = r.u8(5) == kWorksheetType;
    // The name follows at byte 6 with a one-byte length, read only from this record's own data.
    BiffContinuedReader reader({r.data.sliced(6)});
    std::uint8_t length;
    if (!reader.u8(length) || !reader.unicodeString(length, false, sheet.name))
        return false;
    globals.sheets.push_back(std::move(sheet));
    return true;
}

bool GlobalsParser::readFormat(const BiffRecord &r)
{
    if (r.data.size() < 5)
        return false;
    BiffContinuedReader reader({r.data.sliced(4)});
    QString code;
    // The layout is the format number at offset 0, the character count at offset 2 and the code
    // from offset 4.
    if (!reader.unicodeString(r.u16(2), false, code))
        return false;
    // A repeated format number replaces the earlier code.
    formatCodes.insert(r.u16(0), code);
    return true;
}

// The built-in formats whose meaning is fixed whatever code a writer stores
// for them: localized writers store "Standard" for General, and its letters
// must not make a date.
bool isFixedBuiltInFormat(int format)
{
    return (format >= 0 && format <= 22) || (format >= 37 && format <= 49);
}

void GlobalsParser::resolveDateFormats()
{
    globals.xfShowsDate.reserve(xfFormats.size());
    for (int format : xfFormats) {
        const auto code = formatCodes.constFind(format);
        // A fixed built-in number, or any number without a FORMAT record, is judged by the
        // built-in table; otherwise its stored code is parsed.
        if (isFixedBuiltInFormat(format) || code == formatCodes.cend())
            globals.xfShowsDate.push_back(isBuiltInDateFormat(format));
        else
            globals.xfShowsDate.push_back(isDateFormatCode(*code));
    }
}

} // namespace

int Biff8Globals::sheetToRead() const
{
    // The active tab wins when it names a worksheet. Otherwise the first worksheet is used, and -1
    // when there is none. For example, sheets [worksheet, other, worksheet] with activeTab 1 give
    // 0.
    if (activeTab >= 0 && size_t(activeTab) < sheets.size() && sheets[activeTab].isWorksheet)
        return activeTab;
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].isWorksheet)
            return int(i);
    return -1;
}

QString readBiff8Globals(const QByteArray &stream, Biff8Globals &globals)
{
    // The parser fills globals directly, while the format tables and the Window1 flag start empty
    // for each call.
    GlobalsParser parser{globals, BiffRecordStream(stream), {}, {}, false};
    return parser.parse();
}
