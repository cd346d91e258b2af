/*
 * Checks what the composer prints on the back of the certificate for each class: electives,
 * registration number, issue date, director, and the distinction, medal and award texts with their
 * gender endings. Tests call prepare for the side, class and fonts, usually add a fully filled
 * graduate, and redraw through the fixture. They then look for each expected text at an exact
 * millimetre position with findAt and check its point size to tell which element font drew it.
 * Some tests move layout lines or switch print options before redrawing to see that texts follow
 * them. One test checks that a continuation bar's visibility is recomputed on every drawing.
 */
#include "CompositionFixture.h"

#include "core/layout/ElementFonts.h"

using Positions = QList<QPointF>;

// The back side with the default layout. The element fonts are given
// distinct sizes so that each text shows which font it was drawn in.
class TestBackSide : public QObject
{
    Q_OBJECT

    static constexpr int BackSize = 12, FacultsSize = 10, AwardSize = 9;

    static void prepare(CompositionFixture &f, TClassNum cls)
    {
        f.options().BackSide = true;
        f.options().CurrentClass = cls;
        // Electives and award subjects get their own sizes, 10 and 9, so a text's size reveals
        // which font drew it. Other back texts are expected at BackSize.
        f.s().fonts.setFont(ElementFont::Facults, QFont(QStringLiteral("Times New Roman"), FacultsSize));
        f.s().fonts.setFont(ElementFont::AwardSubj, QFont(QStringLiteral("Times New Roman"), AwardSize));
        f.s().shared.Director = QStringLiteral("Бойко Т.М.");
        // 5 June 2023, which the back prints as "05", "червня" and "23".
        f.s().shared.IssueDate = QDate(2023, 6, 5);
    }
    static TPupil &fullGraduate(CompositionFixture &f, bool female)
    {
        TPupil &p = f.addPupil(QStringLiteral("Мельник Ірина"), female);
        p.RegNum = QStringLiteral("R-17");
        // Five elective slots with only the first two filled.
        p.Facults = QStringList{QStringLiteral("Основи програмування"), QStringLiteral("Риторика"),
                                QString(), QString(), QString()};
        p.Get = QStringLiteral("свідоцтво з відзнакою");
        p.Medal = QStringLiteral("золотою");
        p.Award = QStringLiteral("з історії");
        return p;
    }
    static const Drawn *findAt(const QList<Drawn> &drawn, const QString &text, QPointF at)
    {
        // Matches the text exactly and both coordinates within 0.051 mm. Returns the first hit, or
        // null.
        for (const Drawn &d : drawn)
            if (d.text == text && std::abs(d.x - at.x()) < 0.051 && std::abs(d.y - at.y()) < 0.051)
                return &d;
        return nullptr;
    }

private slots:
    void issueDateAndDirector()
    {
        CompositionFixture f;
        prepare(f, cn9);
        // Before any graduate is added, only the director and the three date parts appear, in that
        // order.
        const QList<Drawn> drawn = CompositionFixture::visible(f.redraw());
        // Before any import only the school's own data show.
        QCOMPARE(CompositionFixture::textsOf(drawn),
                 (QStringList{"Бойко Т.М.", "05", "червня", "23"}));
        // Director at (56, 107). Day and month are centred at 22 and 44 mm, and the two-digit year
        // starts at x 64. The date parts share the 132 mm row in BackSize.
        QCOMPARE_MM(drawn[0].x, 56.0);
        QCOMPARE_MM(drawn[0].y, 107.0);
        // Centred texts are checked on their centre, with a looser 0.2 mm tolerance.
        QVERIFY(std::abs(drawn[1].centre - 22) < 0.2);
        QVERIFY(std::abs(drawn[2].centre - 44) < 0.2);
        QCOMPARE_MM(drawn[3].x, 64.0);
        for (int i = 1; i < 4; ++i) {
            QCOMPARE_MM(drawn[i].y, 132.0);
            QCOMPARE(drawn[i].font.pointSize(), BackSize);
        }
    }

    void perClass_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<Positions>("positions");
        QTest::addColumn<QList<int>>("sizes");

        const QStringList common = {"Основи програмування", "Риторика", "R-17"};
        // Electives at x 15, the second 5.25 mm below the first. Registration number at (57, 122).
        const Positions commonAt = {{15, 29}, {15, 34.25}, {57, 122}};
        // Grade 9: electives ending at (39, 18), distinction-stem ending at (79, 59), distinction
        // at (15, 64), award at (15, 77) and its ending at (85, 77). The award and its ending use
        // the award font.
        QTest::newRow("9 female")
            << int(cn9) << true
            << common + QStringList{"ла", "ла", "свідоцтво з відзнакою", "з історії", "а"}
            << commonAt + Positions{{39, 18}, {79, 59}, {15, 64}, {15, 77}, {85, 77}}
            << QList<int>{FacultsSize, FacultsSize, BackSize, BackSize, BackSize, BackSize, AwardSize, AwardSize};
        // Male endings "в" and "ий" stand where the female "ла" and "а" stood.
        QTest::newRow("9 male")
            << int(cn9) << false
            << common + QStringList{"в", "в", "ий"}
            << commonAt + Positions{{39, 18}, {79, 59}, {85, 77}}
            << QList<int>{FacultsSize, FacultsSize, BackSize, BackSize, BackSize, AwardSize};
        // The current and pre-2013 grade-11 blanks expect the same back, so both get identical
        // rows.
        for (const int cls : {int(cn11), int(cn11_Old)}) {
            const QByteArray name = cls == int(cn11) ? "11" : "11 old";
            // Grade 11 places the distinction at (20, 58), its ending at (48, 64), the award at
            // (29, 83) and the award ending at (33, 89).
            QTest::newRow(name + " female")
                << cls << true
                << common + QStringList{"ла", "свідоцтво з відзнакою", "а", "з історії", "а"}
                << commonAt + Positions{{39, 18}, {20, 58}, {48, 64}, {29, 83}, {33, 89}}
                << QList<int>{FacultsSize, FacultsSize, BackSize, BackSize, BackSize, BackSize, AwardSize,
                              AwardSize};
            // Male grade-11 rows check only the three endings.
            QTest::newRow(name + " male")
                << cls << false << QStringList{"в", "ий", "ий"}
                << Positions{{39, 18}, {48, 64}, {33, 89}} << QList<int>{BackSize, BackSize, AwardSize};
        }
    }
    void perClass()
    {
        QFETCH(int, cls);
        QFETCH(bool, female);
        QFETCH(QStringList, texts);
        QFETCH(Positions, positions);
        QFETCH(QList<int>, sizes);
        CompositionFixture f;
        prepare(f, TClassNum(cls));
        fullGraduate(f, female);
        const QList<Drawn> drawn = f.redraw();
        // Texts, positions and sizes share one index. On failure the message lists everything
        // drawn.
        for (int i = 0; i < texts.size(); ++i) {
            const Drawn *d = findAt(drawn, texts[i], positions[i]);
            QVERIFY2(d, qPrintable(QStringLiteral("\"%1\" not at (%2, %3); drawn: %4")
                                       .arg(texts[i]).arg(positions[i].x()).arg(positions[i].y())
                                       .arg(CompositionFixture::textsOf(drawn).join(" | "))));
            QCOMPARE(d->font.pointSize(), sizes[i]);
        }
        // The medal is checked for grade 11 only, centred at 36 mm on the 70 mm row.
        if (cls != int(cn9)) {
            FIND_DRAWN(medal, drawn, QStringLiteral("золотою"));
            QVERIFY(std::abs(medal->centre - 36) < 0.2);
            QCOMPARE_MM(medal->y, 70.0);
        }
    }

    void pre2013BlankUsesTheGrade11Lines()
    {
        CompositionFixture f;
        prepare(f, cn11_Old);
        fullGraduate(f, false);
        Layout &layout = f.s().layout;
        layout.line(LineId::Director11Line).setY(111.0);
        layout.line(LineId::RegNum11Line).setY(126.0);
        // The grade-9 director line is moved as well. Finding the texts at 111 and 126 shows the
        // pre-2013 blank follows the grade-11 lines.
        layout.line(LineId::Director9Line).setY(101.0);
        const QList<Drawn> drawn = f.redraw();
        QVERIFY(findAt(drawn, QStringLiteral("Бойко Т.М."), {56, 111}));
        QVERIFY(findAt(drawn, QStringLiteral("R-17"), {57, 126}));
    }

    void awardWithAnAsteriskUsesTheContinuationLine_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("award");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<Positions>("positions");
        QTest::addColumn<bool>("barShown");
        // Each asterisk starts a new part 5 mm lower. Grade 9 keeps x 15, while grade 11 starts at
        // 29 and continues at x 55.
        QTest::newRow("9, one asterisk") << int(cn9) << "з історії та*географії" << QStringList{"з історії та", "географії"}
                                         << Positions{{15, 77}, {15, 82}} << true;
        QTest::newRow("9, two asterisks") << int(cn9) << "з історії*з географії*з біології"
                                          << QStringList{"з історії", "з географії", "з біології"}
                                          << Positions{{15, 77}, {15, 82}, {15, 87}} << true;
        QTest::newRow("11, one asterisk") << int(cn11) << "з історії та*географії" << QStringList{"з історії та", "географії"}
                                          << Positions{{29, 83}, {55, 88}} << true;
        QTest::newRow("11, two asterisks") << int(cn11) << "з історії*з географії*з біології"
                                           << QStringList{"з історії", "з географії", "з біології"}
                                           << Positions{{29, 83}, {55, 88}, {55, 93}} << true;
        // Without an asterisk the continuation bar stays hidden.
        QTest::newRow("11, no asterisk") << int(cn11) << "з історії" << QStringList{"з історії"}
                                         << Positions{{29, 83}} << false;
        // A lone asterisk yields two empty parts, still placed, and still shows the bar.
        QTest::newRow("only an asterisk") << int(cn9) << "*" << QStringList{"", ""}
                                          << Positions{{15, 77}, {15, 82}} << true;
    }
    void awardWithAnAsteriskUsesTheContinuationLine()
    {
        QFETCH(int, cls);
        QFETCH(QString, award);
        QFETCH(QStringList, parts);
        QFETCH(Positions, positions);
        QFETCH(bool, barShown);
        CompositionFixture f;
        prepare(f, TClassNum(cls));
        // fullGraduate returns the pupil by reference, so the award set here is the one drawn.
        fullGraduate(f, true).Award = award;
        const QList<Drawn> drawn = f.redraw();
        for (int i = 0; i < parts.size(); ++i) {
            const Drawn *d = findAt(drawn, parts[i], positions[i]);
            QVERIFY2(d, qPrintable(parts[i]));
            QCOMPARE(d->font.pointSize(), AwardSize);
        }
        // The continuation bar depends on the class: DopAwardLine for grade 9, DopAward11Line
        // otherwise.
        const LineId bar = cls == int(cn9) ? LineId::DopAwardLine : LineId::DopAward11Line;
        QCOMPARE(f.s().layout.line(bar).isVisible(), barShown);

        // Without an asterisk the next graduate's drawing hides it again.
        f.s().graduates.Pupils[0].Award = QStringLiteral("з фізики");
        f.redraw();
        QVERIFY(!f.s().layout.line(bar).isVisible());
    }

    void medalEndingOff()
    {
        CompositionFixture f;
        prepare(f, cn11);
        f.options().ShowMedalGenderEnding = false;
        // The award is cleared so that its own "а" cannot be found in place of the medal ending.
        fullGraduate(f, true).Award.clear();
        const QList<Drawn> drawn = f.redraw();
        QVERIFY(CompositionFixture::find(drawn, QStringLiteral("золотою")));
        QVERIFY(!CompositionFixture::find(drawn, QStringLiteral("а")));
    }

    void emptyTextsSuppressTheirEndings_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QPointF>("endingAt");
        // Each row names the field to clear and where its ending stood while the field was filled.
        QTest::newRow("first elective") << int(cn9) << "Facults0" << "ла" << QPointF(39, 18);
        QTest::newRow("grade 9 distinction") << int(cn9) << "Get" << "ла" << QPointF(79, 59);
        QTest::newRow("grade 9 award") << int(cn9) << "Award" << "а" << QPointF(85, 77);
        QTest::newRow("medal") << int(cn11) << "Medal" << "а" << QPointF(48, 64);
        QTest::newRow("grade 11 award") << int(cn11) << "Award" << "а" << QPointF(33, 89);
    }
    void emptyTextsSuppressTheirEndings()
    {
        QFETCH(int, cls);
        QFETCH(QString, field);
        QFETCH(QString, ending);
        QFETCH(QPointF, endingAt);
        CompositionFixture f;
        prepare(f, TClassNum(cls));
        TPupil &p = fullGraduate(f, true);
        const QList<Drawn> before = f.redraw();
        // The ending must be there first, so its absence afterwards comes from clearing the field.
        QVERIFY(findAt(before, ending, endingAt));
        if (field == "Facults0")
            p.Facults[0].clear();
        else if (field == "Get")
            p.Get.clear();
        else if (field == "Award")
            p.Award.clear();
        else
            p.Medal.clear();
        const QList<Drawn> after = f.redraw();
        // No visible text may remain at the ending's position, whatever its content.
        for (const Drawn &d : CompositionFixture::visible(after))
            QVERIFY2(!(std::abs(d.x - endingAt.x()) < 0.051 && std::abs(d.y - endingAt.y()) < 0.051),
                     qPrintable(d.text));
        // Clearing the first elective does not move the second one up: "Риторика" stays on its own
        // row at 34.25.
        if (field == "Facults0")
            QVERIFY(findAt(after, QStringLiteral("Риторика"), {15, 34.25}));
    }

    void partialPrinting_data()
    {
        QTest::addColumn<QString>("onlyOn");
        QTest::addColumn<QStringList>("shown");
        // Each row turns on one back-side print switch and lists the texts then drawn, in order.
        // The front switch alone prints nothing on the back.
        QTest::newRow("date and registration number") << "PrintDateRegNum"
                                                      << QStringList{"05", "червня", "23", "R-17"};
        QTest::newRow("director") << "PrintChief" << QStringList{"Бойко Т.М."};
        QTest::newRow("electives") << "PrintFacults" << QStringList{"Основи програмування", "Риторика", "ла"};
        QTest::newRow("awards") << "PrintAwards"
                                << QStringList{"ла", "свідоцтво з відзнакою", "з історії", "а"};
        QTest::newRow("front switches leave the back alone") << "PrintFIO" << QStringList{};
    }
    void partialPrinting()
    {
        QFETCH(QString, onlyOn);
        QFETCH(QStringList, shown);
        CompositionFixture f;
        prepare(f, cn9);
        fullGraduate(f, true);
        CompositionOptions &o = f.options();
        o.PrintChief = onlyOn == "PrintChief";
        o.PrintDateRegNum = onlyOn == "PrintDateRegNum";
        o.PrintFacults = onlyOn == "PrintFacults";
        o.PrintAwards = onlyOn == "PrintAwards";
        // All front switches stay off, so only the chosen back switch can add texts.
        o.PrintSeriaNumb = o.PrintFIO = o.PrintSchoolName = o.PrintMarks = o.PrintDPAMarks = false;
        const QList<Drawn> drawn = CompositionFixture::visible(f.redraw());
        QCOMPARE(CompositionFixture::textsOf(drawn), shown);
        // The date parts and the registration number are all in BackSize.
        if (onlyOn == "PrintDateRegNum")
            for (const Drawn &d : drawn)
                QCOMPARE(d.font.pointSize(), BackSize);
    }
};

QTEST_MAIN(TestBackSide)
#include "tst_backside.moc"
