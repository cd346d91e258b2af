// The streaming XML parser: a document reads to the same events however it is
// cut into chunks, and malformed ones fail however they are cut.
#include "core/graduates/sheet/XmlSax.h"
#include "core/graduates/sheet/XmlVocabularies.h"

#include <QStringDecoder>
#include <QTest>

namespace {

// Every event as a line; consecutive pieces of text are joined.
class Recorder : public XmlHandler
{
public:
    // One entry per element start, element end or run of text; the tests compare this list
    // exactly.
    QStringList events;

    void startElement(const XmlName &name, const XmlAttributes &attributes) override
    {
        // Clearing the pending text makes the next characters() call start a new entry.
        m_text.clear();
        QString line = QStringLiteral("<{%1}%2").arg(view(name.ns), view(name.local));
        // Only unprefixed a, b, c and r, then r:id in the relationships namespace, are recorded,
        // always in this order; <x:c r:id="rId1" c="2"/> prints "c=[2] r:id=[rId1]".
        for (const char *a : {"a", "b", "c", "r"}) {
            // value() gives null when the attribute is absent, so that attribute is left out of
            // the line.
            if (const char *v = attributes.value(a)) {
                line += QStringLiteral(" %1=[%2]").arg(QLatin1String(a), QString::fromUtf8(v));
                // Values are decoded when first asked for: asking again must not decode twice.
                if (QString::fromUtf8(attributes.value(a)) != QString::fromUtf8(v))
                    line += QStringLiteral(" (changed when read again)");
            }
        }
        if (const char *v = attributes.value(Ooxml::kOfficeRelationships, "id"))
            line += QStringLiteral(" r:id=[%1]").arg(QString::fromUtf8(v));
        events << line;
    }
    void endElement(const XmlName &name) override
    {
        m_text.clear();
        events << QStringLiteral("</{%1}%2").arg(view(name.ns), view(name.local));
    }
    void characters(const char *text, int len) override
    {
        // Pieces may end inside a UTF-8 sequence: join the bytes, then decode.
        if (m_text.isEmpty())
            events << QString();
        m_text.append(text, len);
        events.last() = u'"' + QString::fromUtf8(m_text) + u'"';
    }

private:
    QByteArray m_text;
    // A string_view need not end in a null, so the size is passed along.
    static QString view(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
};

struct Outcome
{
    bool ok = false;
    QStringList events;
    QString error;
};

// Feeds consecutive slices of chunk bytes, stops at the first rejected one and calls finish() only
// if all were accepted; a 10-byte document with chunk 3 goes in as 3, 3, 3 and 1 bytes, and an
// empty one reaches finish() alone.
Outcome parseInChunks(const QByteArray &document, qsizetype chunk)
{
    Recorder recorder;
    XmlParser parser(recorder);
    bool ok = true;
    for (qsizetype i = 0; ok && i < document.size(); i += chunk)
        ok = parser.feed(document.constData() + i, std::min(chunk, document.size() - i));
    ok = ok && parser.finish();
    // The error text is returned either way; on success the tests ignore it.
    return {ok, recorder.events, parser.errorText()};
}

// The namespace that the x prefix and the default namespace resolve to in the expected events.
const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

} // namespace

class TestXmlParser : public QObject
{
    Q_OBJECT

private slots:
    void sameEventsForEveryCut_data();
    void sameEventsForEveryCut();
    void malformedFailsForEveryCut_data();
    void malformedFailsForEveryCut();
    void longTagsAcrossManyChunks();
};

void TestXmlParser::sameEventsForEveryCut_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("expected");

    // Unknown entities, "&#0;" and a bare "&" stay as literal text instead of failing; b shows
    // that "&amp;lt;" decodes once, to "&lt;".
    QTest::newRow("escapes, references and unknown entities")
        << QByteArray("<?xml version=\"1.0\"?><t a=\"&lt;&amp;&quot;&apos;&gt;\" b=\"&amp;lt;&amp;#65;\">"
                      "x &amp; y &#x41;&#1055;&#x1D11E; &foo; &#0; & z</t>")
        << QStringList{"<{}t a=[<&\"'>] b=[&lt;&#65;]", QString::fromUtf8("\"x & y AП𝄞 &foo; &#0; & z\""), "</{}t"};
    // CR LF and a lone CR become LF in text, in attribute values and inside CDATA; the CR LF after
    // the root gives no event.
    QTest::newRow("line ends in text, attributes and CDATA")
        << QByteArray("<t a=\"1\r\n2\r3\">a\r\nb\rc\r\n<![CDATA[d\r\ne<&>]]></t>\r\n")
        << QStringList{"<{}t a=[1\n2\n3]", "\"a\nb\nc\nd\ne<&>\"", "</{}t"};
    // White space outside the root gives no event; inside it a comment or instruction gives no
    // event and does not end the pending text, so "  " and "\t" join as one entry.
    QTest::newRow("comments, instructions, white space and self-closing elements")
        << QByteArray("\n<!-- a > comment --><?pi x?>\n<r>  <!--in-->\t<e/><e b='>' /> <?pi?></r>\n<!--after-->\n")
        << QStringList{"<{}r", "\"  \t\"", "<{}e", "</{}e", "<{}e b=[>]", "</{}e", "\" \"", "</{}r"};
    // The prefix y is never bound, yet <y:u/> is reported in no namespace rather than failing.
    QTest::newRow("namespaces declared, redeclared and unbound")
        << QByteArray("<x:w xmlns:x=\"" + kMain + "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                      "<x:c r:id=\"rId1\" c=\"2\"/><c xmlns=\"urn:d\"><x:c xmlns:x=\"urn:other\"/></c><y:u/></x:w>")
        << QStringList{"<{" + kMain + "}w", "<{" + kMain + "}c c=[2] r:id=[rId1]", "</{" + kMain + "}c", "<{urn:d}c",
                       "<{urn:other}c", "</{urn:other}c", "</{urn:d}c", "<{}u", "</{}u", "</{" + kMain + "}w"};
    QTest::newRow("UTF-8 with a byte order mark")
        << QByteArray("\xEF\xBB\xBF<t>Привіт</t>") << QStringList{"<{}t", QString::fromUtf8("\"Привіт\""), "</{}t"};
    // WriteBom puts the little-endian byte order mark in front, so the parser must detect UTF-16
    // from it.
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 with a byte order mark")
        << QByteArray(toUtf16(QStringLiteral("<t a=\"ї\">Відомість 𝄞</t>")))
        << QStringList{QStringLiteral("<{}t a=[ї]"), QStringLiteral("\"Відомість 𝄞\""), "</{}t"};
}

void TestXmlParser::sameEventsForEveryCut()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, expected);
    // Whole-document and 1-byte feeds plus the cuts 2, 3, 5 and 7, so splits fall at every offset
    // and inside every multibyte sequence and construct.
    for (qsizetype chunk : {document.size(), qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5), qsizetype(7)}) {
        const Outcome r = parseInChunks(document, chunk);
        QVERIFY2(r.ok, qPrintable(QStringLiteral("chunk %1: %2").arg(chunk).arg(r.error)));
        QCOMPARE(r.events, expected);
    }
}

void TestXmlParser::malformedFailsForEveryCut_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("reason");
    const QString malformed = QStringLiteral("некоректний XML");
    QTest::newRow("empty") << QByteArray() << malformed;
    QTest::newRow("only a declaration") << QByteArray("<?xml version=\"1.0\"?>") << malformed;
    QTest::newRow("unclosed") << QByteArray("<a><b></b>") << malformed;
    QTest::newRow("wrong end tag") << QByteArray("<a><b></a></b>") << malformed;
    QTest::newRow("text after the root") << QByteArray("<a/>text") << malformed;
    QTest::newRow("a second root") << QByteArray("<a/><b/>") << malformed;
    QTest::newRow("< in a value") << QByteArray("<a b=\"<\"/>") << malformed;
    QTest::newRow("value without quotes") << QByteArray("<a b=1/>") << malformed;
    QTest::newRow("unterminated comment") << QByteArray("<a><!-- x </a>") << malformed;
    QTest::newRow("tag cut off") << QByteArray("<a><b c=\"1\"") << malformed;
    QTest::newRow("document type") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>")
                                   << QStringLiteral("(DTD) не приймається");
}

void TestXmlParser::malformedFailsForEveryCut()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, reason);
    // std::max keeps the chunk at least 1 for the empty document.
    for (qsizetype chunk : {std::max<qsizetype>(document.size(), 1), qsizetype(1), qsizetype(4)}) {
        const Outcome r = parseInChunks(document, chunk);
        QVERIFY2(!r.ok, qPrintable(QStringLiteral("chunk %1 parsed").arg(chunk)));
        QVERIFY2(r.error.contains(reason), qPrintable(r.error));
    }
}

void TestXmlParser::longTagsAcrossManyChunks()
{
    // Values with '>' and the other quote in them, long enough that the tag
    // is searched for its end before it is read.
    const QByteArray value = QByteArray("x>'y ").repeated(40000);
    // Each value is 5 × 40000 = 200000 bytes, so the one tag holds over 400000 bytes and spans
    // several chunks even at 100000.
    const QByteArray document = "<r><t a=\"" + value + "\" b='1>2' c=\"" + value + "\"/>tail</r>";
    for (qsizetype chunk : {qsizetype(4096), qsizetype(65536), qsizetype(100000)}) {
        const Outcome r = parseInChunks(document, chunk);
        QVERIFY2(r.ok, qPrintable(r.error));
        // <r, <t, </t, "tail" and </r.
        QCOMPARE(r.events.size(), 5);
        QCOMPARE(r.events.at(1), QStringLiteral("<{}t a=[%1] b=[1>2] c=[%1]").arg(QString::fromLatin1(value)));
        QCOMPARE(r.events.at(3), QStringLiteral("\"tail\""));
    }
    // Past the cap on markup, a tag that never ends is refused rather than kept.
    Recorder recorder;
    XmlParser parser(recorder);
    // Twenty feeds of 1 << 20 = 1048576 bytes inside an attribute that never closes, 20 MiB in
    // all; some feed must be refused before the last.
    const QByteArray endless = QByteArray(1 << 20, 'a');
    bool ok = parser.feed("<r><t a=\"", 9);
    for (int i = 0; ok && i < 20; ++i)
        ok = parser.feed(endless.constData(), endless.size());
    QVERIFY(!ok);
    QVERIFY2(parser.errorText().contains(QStringLiteral("некоректний XML")), qPrintable(parser.errorText()));
}

QTEST_GUILESS_MAIN(TestXmlParser)
#include "tst_xmlparser.moc"
