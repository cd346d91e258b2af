#pragma once

#include "core/graduates/sheet/XmlSax.h"
#include "core/graduates/sheet/ZipArchive.h"

#include <QString>

// Unpacks one XML part of a zip package (capped) and parses it through the
// handler. Missing parts are told apart from broken ones, because several
// parts (shared strings, styles, settings) are optional.
struct PartParseResult
{
    bool missing = false;
    QString error; // the user-facing reason, empty when parsed (or missing)
    bool ok() const { return !missing && error.isEmpty(); }
};

PartParseResult parsePackagePart(const ZipArchive &zip, const QString &partName, XmlHandler &handler);

// Resolves a relationship target against the part that refers to it: absolute
// targets ("/xl/worksheets/sheet1.xml") from the package root, relative ones
// from the source part's folder, with "." and ".." segments folded.
QString resolvePartTarget(const QString &sourcePart, const QString &target);

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" (the package) -> "_rels/.rels".
QString relationshipsPartFor(const QString &sourcePart);
