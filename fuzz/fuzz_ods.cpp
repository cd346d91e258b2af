// libFuzzer target for the .ods reader; FuzzInputs.h tells the input format.
// Inputs given as parts also have their content.xml read both ways, with and
// without the shortcut for plain cells (ShortcutOracle.h).
#include "FuzzInputs.h"
#include "ShortcutOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzzip::runOdsFuzzInput(data, size);
    if (size > 0 && !(data[0] & 1)) {
        const std::vector<fuzzzip::Part> parts = fuzzzip::splitParts(data + 1, size - 1, {"content.xml"});
        fuzzoracle::checkOdsContent(parts.empty() ? QByteArray() : parts[0].second);
    }
    return 0;
}
