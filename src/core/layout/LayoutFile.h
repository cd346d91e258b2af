#pragma once

#include <QString>

class IniFile;
class Layout;

// The layout file (.blf): INI text with one section per layout line (X, Y,
// L) in catalogue order and the section NonLinesData with the page size and
// the Y of the four lines whose own sections are written but never read.
// Layout files travel between schools and between editions of the program,
// so whatever else a file holds is kept when it is saved over.
namespace LayoutFile {

// The values of the file go into the lines and the page size; every missing
// or unreadable value takes the built-in default. Nothing is applied.
void read(const IniFile &ini, Layout &layout);
// Every line's stored position and the page size into the INI text.
void write(IniFile &ini, const Layout &layout);

// Opening a layout: the file's values (a missing file or an empty name gives
// the built-in layout), then through the fields, so that linked lines follow
// the lines they are bound to and the text centre is recomputed.
void load(const QString &fileName, Layout &layout);
void load(const IniFile &ini, Layout &layout);

// Saving: the fields are applied to the lines, then written into the file.
// On failure *error names the file and what went wrong, and a file that was
// there stays as it was.
bool save(const QString &fileName, Layout &layout, QString *error);

} // namespace LayoutFile
