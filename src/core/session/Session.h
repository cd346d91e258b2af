#pragma once

#include "core/session/SharedData.h"
#include "core/compose/Options.h"
#include "core/graduates/GraduateData.h"
#include "core/layout/Layout.h"
#include "core/layout/ElementFonts.h"

// Everything one run of the program works on. The main window owns one
// Session; the import, the composition and printing read and write it.
struct Session
{
    GraduateData graduates;
    SharedData shared;
    CompositionOptions options;
    Layout layout;
    ElementFonts fonts;
};
