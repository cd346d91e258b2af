// libFuzzer target for the .ods reader; FuzzInputs.h tells the input format.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzzip::runOdsFuzzInput(data, size);
    return 0;
}
