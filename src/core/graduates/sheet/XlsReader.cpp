#include "core/graduates/sheet/WorkbookReader.h"

#include "core/graduates/sheet/Biff8Globals.h"
#include "core/graduates/sheet/Biff8SheetReader.h"
#include "core/graduates/sheet/CompoundFile.h"
#include "core/graduates/sheet/XlsErrors.h"

namespace {

// Excel 97 and later name the stream "Workbook", Excel 5.0/95 "Book"; some
// producers put BIFF8 records under the old name or in capitals, so the name
// only finds the stream and its first record tells the version.
const QString kWorkbookStream = QStringLiteral("Workbook");
const QString kBookStream = QStringLiteral("Book");

QByteArray workbookStream(CompoundFile &file, QString *error)
{
    for (const QString &name : {kWorkbookStream, kBookStream})
        if (file.hasStream(name))
            return file.takeStream(name, error);
    // An Office document saved with a password is a compound file holding
    // the encrypted package, whichever format it is inside.
    if (file.hasStream(QStringLiteral("EncryptionInfo")) && file.hasStream(QStringLiteral("EncryptedPackage")))
        *error = XlsErrors::encrypted();
    else
        *error = XlsErrors::noWorkbookStream();
    return {};
}

} // namespace

bool isBareOldBiff(const QByteArray &bytes)
{
    // A BOF record of BIFF2, 3 or 4 (0x0009, 0x0209, 0x0409) of a plausible length.
    if (bytes.size() < 8 || bytes.at(0) != 0x09)
        return false;
    const char version = bytes.at(1);
    const int length = quint8(bytes.at(2)) | quint8(bytes.at(3)) << 8;
    return (version == 0x00 || version == 0x02 || version == 0x04) && length >= 4 && length <= 16;
}

WorkbookReadResult readXls(QByteArray bytes)
{
    if (!CompoundFile::hasSignature(bytes))
        return WorkbookReadResult::failure(isBareOldBiff(bytes) ? XlsErrors::oldFormat()
                                                                : WorkbookErrors::notAWorkbook());
    CompoundFile file(std::move(bytes));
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
