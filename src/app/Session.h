#pragma once

#include "app/SharedData.h"
#include "compose/Options.h"
#include "graduates/GraduateData.h"
#include "layout/Layout.h"
#include "print/ElementFonts.h"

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
