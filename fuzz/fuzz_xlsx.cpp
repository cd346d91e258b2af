// libFuzzer target for the .xlsx reader; FuzzInputs.h tells the input format.
// Inputs given as parts also have their sheet and shared strings read both
// ways, with and without the shortcut for plain cells (ShortcutOracle.h).
#include "FuzzInputs.h"
#include "ShortcutOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzzip::runXlsxFuzzInput(data, size);
    if (size > 0 && !(data[0] & 1)) {
        const std::vector<fuzzzip::Part> parts = fuzzzip::splitParts(data + 1, size - 1, {"sheet", "sharedStrings"});
        fuzzoracle::checkXlsxParts(parts.empty() ? QByteArray() : parts[0].second,
                                   parts.size() < 2 ? QByteArray() : parts[1].second);
    }
    return 0;
}
