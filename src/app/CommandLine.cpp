/*
 * Answers no command line at all: every call returns nullopt, so the caller goes on.
 */
#include "CommandLine.h"

std::optional<int> runCommandLine(int, char *[])
{
    return std::nullopt;
}
