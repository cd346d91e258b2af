#include "core/graduates/sheet/WorkbookReader.h"

#include "core/graduates/sheet/Biff8Globals.h"
#include "core/graduates/sheet/Biff8SheetReader.h"
#include "core/graduates/sheet/CompoundFile.h"
#include "core/graduates/sheet/XlsErrors.h"

namespace {

const QString kWorkbookStream = QStringLiteral("Workbook");
const QString kBiff5Stream = QStringLiteral("Book"); // Excel 5.0/95 named the stream so

QByteArray workbookStream(const CompoundFile &file, QString *error)
{
    if (file.hasStream(kWorkbookStream))
        return file.stream(kWorkbookStream, error);
    *error = file.hasStream(kBiff5Stream) ? XlsErrors::oldFormat() : XlsErrors::noWorkbookStream();
    return {};
}

// Excel 2.x-4.0 wrote bare record streams with no container around them.
bool isBareOldBiff(const QByteArray &bytes)
{
    if (bytes.size() < 4 || bytes.at(0) != 0x09)
        return false;
    const char version = bytes.at(1);
    return version == 0x00 || version == 0x02 || version == 0x04 || version == 0x08;
}

} // namespace

WorkbookReadResult readXls(const QByteArray &bytes)
{
    if (!CompoundFile::hasSignature(bytes))
        return WorkbookReadResult::failure(isBareOldBiff(bytes) ? XlsErrors::oldFormat()
                                                                : WorkbookErrors::notAWorkbook());
    const CompoundFile file(bytes);
    if (!file.isValid())
        return WorkbookReadResult::failure(file.error());

    QString error;
    const QByteArray stream = workbookStream(file, &error);
    if (!error.isEmpty())
        return WorkbookReadResult::failure(error);

    Biff8Globals globals;
    error = readBiff8Globals(stream, globals);
    if (!error.isEmpty())
        return WorkbookReadResult::failure(error);
    const int sheet = globals.sheetToRead();
    if (sheet < 0)
        return WorkbookReadResult::failure(WorkbookErrors::noSheet());

    WorkbookReadResult result;
    error = Biff8SheetReader(globals, result.values).read(stream, globals.sheets[sheet].offset);
    if (!error.isEmpty())
        return WorkbookReadResult::failure(error);
    return result;
}
