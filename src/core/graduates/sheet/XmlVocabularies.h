/*
 * Declares, one constant per namespace and grouped by format, the vocabularies that handlers pass
 * to XmlName::is or in and XmlAttributes::value to match resolved namespace URIs.
 */
#pragma once

#include "core/graduates/sheet/XmlSax.h"

// The namespaces of the workbook formats the readers understand.

namespace Ooxml {
// The second URI is the strict form of the transitional first; has() accepts a name under either.
inline constexpr XmlVocabulary kSpreadsheet("http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                                            "http://purl.oclc.org/ooxml/spreadsheetml/main");
inline constexpr XmlVocabulary kOfficeRelationships(
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships");
// With no alternative, has() skips the empty second URI, so an unqualified name never matches
// here.
inline constexpr XmlVocabulary kPackageRelationships("http://schemas.openxmlformats.org/package/2006/relationships");
} // namespace Ooxml

namespace Odf {
// Each ODF vocabulary is known by one URI only.
inline constexpr XmlVocabulary kOffice("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
inline constexpr XmlVocabulary kTable("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
inline constexpr XmlVocabulary kText("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
inline constexpr XmlVocabulary kDrawing("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
inline constexpr XmlVocabulary kConfig("urn:oasis:names:tc:opendocument:xmlns:config:1.0");
inline constexpr XmlVocabulary kManifest("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
inline constexpr XmlVocabulary kCalcExt("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");
} // namespace Odf
