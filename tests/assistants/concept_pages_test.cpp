// The additions assistant of box 103 in its real window: its 27 concepts on
// two pages at one place, turned by the bar VScroll1; Enter walks page 1 into
// page 2, Tab keeps to the page shown, and every amount typed lands in the
// box row of its concept.
#include "grid_window_fixture.h"
#include "window_focus.h"
#include "window_shots.h"

namespace kvr::test {
namespace {

// What is typed into each field, in the focus order, and the box row it
// stores ("casilla|i_valor").
struct Typed {
    const char* field;
    const char* amount;
    const char* row;
};
const std::vector<Typed> kPageOne{
    {"TxtMonto_0", "1500", "520|1500"}, {"TxtMonto_1", "2250", "521|2250"},
    {"TxtMonto_2", "310", "522|310"},   {"TxtMonto_3", "4000", "523|4000"},
    {"TxtMonto_4", "57", "524|57"},     {"TxtMonto_5", "600", "525|600"},
    {"TxtMonto_6", "7100", "526|7100"}, {"TxtMonto_7", "80", "527|80"},
    {"TxtMonto_8", "9000", "528|9000"}, {"TxtMonto_9", "1010", "529|1010"},
    {"TxtMonto_10", "110", "530|110"},  {"TxtMonto_11", "12000", "531|12000"},
    {"TxtMonto_12", "130", "532|130"},
};
const std::vector<Typed> kPageTwo{
    {"TxtMonto_13", "2500", "533|2500"},   {"TxtMonto_14", "1400", "534|1400"},
    {"TxtMonto_15", "150", "535|150"},     {"TxtMonto_16", "16000", "536|16000"},
    {"TxtMonto_17", "170", "537|170"},     {"TxtMonto_18", "1800", "538|1800"},
    {"TxtMonto_19", "19", "539|19"},       {"TxtMonto_20", "2000", "540|2000"},
    {"TxtMonto_21", "21000", "541|21000"}, {"TxtMonto_22", "220", "542|220"},
    {"TxtMonto_23", "2300", "543|2300"},   {"TxtMonto_24", "24", "544|24"},
    {"TxtMonto_25", "2525", "545|2525"},
};

class ConceptPages : public GridWindow {
protected:
    QScrollBar* pageBar() const { return child<QScrollBar>("VScroll1"); }
    QWidget* page(int value) const {
        return child(value == 1 ? QStringLiteral("fraAdicion01") : QStringLiteral("fraAdicion02"));
    }

    // The page shown, as the window and the rules have it: "bar value /
    // page 1 shown / page 2 shown / the rules' page".
    QString shownPage() const {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(pageBar()->value())
            .arg(page(1)->isVisible())
            .arg(page(2)->isVisible())
            .arg(dialog->page());
    }

    // Types the amounts into the focused fields, each followed by Enter.
    void typeWithEnter(const std::vector<Typed>& fields) {
        for (const Typed& t : fields) {
            ASSERT_EQ(focusedName(), t.field);
            QTest::keyClicks(QApplication::focusWidget(), t.amount);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
        }
    }

    // Opens a sheet afresh; a block's sheet with what its annex hands over.
    void openSheet(const QString& name) {
        window.reset();
        dialog.reset();
        if (!name.startsWith("Det")) {
            open(name);
            return;
        }
        openWith(name, {{"sRuc", QString(kDeclarant)},
                        {"bHistorico", false},
                        {"sCorrel", QString()},
                        {"sNumAnexo", "1"},
                        {"sNumLote_Con", "L-1"},
                        {"sTipo", "H"}});
    }

    void shoot(const QString& name) const {
        shootWindow(*window, QStringLiteral("pages-%1").arg(name));
    }
};

TEST_F(ConceptPages, EnterWalksBothPagesAndEveryAmountLandsInTheRowOfItsConcept) {
    db().execute("INSERT INTO DET (TIP_DOC_D, Doc_id_d, periodo, Formulario, Casilla, i_valor, "
                 "idcasilla, cNumero) VALUES (6, ?, '2006', '0QZN', '519', '77', '01', '000000')",
                 {QString(kDeclarant)});
    open("FrmAnexo103");
    expectFits({"CmdGrabar", "CmdCancelar"});
    EXPECT_EQ(shownPage(), "1/1/0/1");
    EXPECT_EQ(pageBar()->minimum(), 1);
    EXPECT_EQ(pageBar()->maximum(), 2);
    EXPECT_EQ(focusedName(), "TxtMonto_0");
    const QSize size = window->size();
    shoot("103-1");

    typeWithEnter(kPageOne);
    EXPECT_EQ(focusedName(), "TxtMonto_13");
    EXPECT_EQ(shownPage(), "2/0/1/2");
    EXPECT_EQ(window->size(), size) << "both pages at one place";
    expectFits({"CmdGrabar", "CmdCancelar"});
    shoot("103-2");

    typeWithEnter(kPageTwo);
    EXPECT_EQ(focusedName(), "TxtMonto_26");
    EXPECT_EQ(child<QLineEdit>("TxtTotal")->text(), "88,255");

    accept();
    QStringList rows{"519|77"};
    for (const auto* fields : {&kPageOne, &kPageTwo}) {
        for (const Typed& t : *fields) {
            rows << t.row;
        }
    }
    QStringList stored;
    db::Query q = db().query("SELECT Casilla, i_valor FROM DET ORDER BY Casilla");
    while (q.next()) {
        stored << q.text(0) + "|" + q.text(1);
    }
    EXPECT_EQ(stored, rows);
    EXPECT_EQ(dialog->member("sTotal").toString(), "88255");
}

TEST_F(ConceptPages, TheBarTurnsThePagesBothWaysWithTheFocusInTheFirstFieldShown) {
    open("FrmAnexo103");
    const auto clickBar = [this](bool down) {
        const QRect bar = pageBar()->rect();
        QTest::mouseClick(pageBar(), Qt::LeftButton, {},
                          QPoint(bar.center().x(), down ? bar.bottom() - 3 : bar.top() + 3));
        settle();
    };
    clickBar(true);
    EXPECT_EQ(shownPage(), "2/0/1/2");
    EXPECT_EQ(focusedName(), "TxtMonto_13");
    clickBar(false);
    EXPECT_EQ(shownPage(), "1/1/0/1");
    EXPECT_EQ(focusedName(), "TxtMonto_0");
}

TEST_F(ConceptPages, AFocusTheRulesSendToTheHiddenPageTurnsToIt) {
    open("FrmAnexo103");
    dialog->controls().requestFocus("TxtMonto_20");
    settle();
    EXPECT_EQ(shownPage(), "2/0/1/2");
    EXPECT_EQ(focusedName(), "TxtMonto_20");
    dialog->controls().requestFocus("TxtMonto_3");
    settle();
    EXPECT_EQ(shownPage(), "1/1/0/1");
    EXPECT_EQ(focusedName(), "TxtMonto_3");
}

TEST_F(ConceptPages, TabKeepsToThePageShown) {
    open("FrmAnexo103");
    child("TxtMonto_12")->setFocus();
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(shownPage(), "1/1/0/1");
    EXPECT_EQ(focusedName(), "CmdGrabar") << "the hidden page and the total are passed by";

    pageBar()->setValue(2);
    settle();
    EXPECT_EQ(focusedName(), "TxtMonto_13");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    settle();
    EXPECT_EQ(shownPage(), "2/0/1/2");
    EXPECT_FALSE(page(1)->isAncestorOf(QApplication::focusWidget())) << focusedName().toStdString();
}

TEST_F(ConceptPages, TheFieldsOfBothPagesStandInOneColumnUnderTheAmountHeading) {
    open("FrmAnexo103");
    const int headingLeft = inWindow(child("lbl117_10")).left();
    for (const char* field : {"TxtMonto_0", "TxtMonto_12", "TxtTotal"}) {
        EXPECT_EQ(inWindow(child(field)).left(), headingLeft) << field;
    }
    pageBar()->setValue(2);
    settle();
    for (const char* field : {"TxtMonto_13", "TxtMonto_26"}) {
        EXPECT_EQ(inWindow(child(field)).left(), headingLeft) << field;
    }
    // Page 2 stands where page 1 stood.
    EXPECT_EQ(inWindow(page(2)).topLeft(), inWindow(child("fraAdicion01")).topLeft());
}

TEST_F(ConceptPages, TheDeductionsOfBox105StandOnOnePageWithoutABar) {
    open("FrmAnexo105");
    expectFits({"CmdGrabar", "CmdCancelar"});
    EXPECT_EQ(pageBar(), nullptr);
    shoot("105");
}

// The last concept ("Otros") hands the focus on to Aceptar: the total
// beside it never takes the focus. Enter in the last box of the block
// additions keeps the focus where it is; Tab there moves on as well.
TEST_F(ConceptPages, TheLastConceptMovesOnToAceptarPassingTheTotalBy) {
    struct Case {
        const char* dialog;
        const char* last;
        Qt::Key key;
        const char* focus;
    };
    const Case cases[] = {
        {"FrmAnexo103", "TxtMonto_26", Qt::Key_Return, "CmdGrabar"},
        {"FrmAnexo103", "TxtMonto_26", Qt::Key_Tab, "CmdGrabar"},
        {"FrmAnexo105", "TxtMonto_7", Qt::Key_Return, "CmdGrabar"},
        {"FrmAnexo105", "TxtMonto_7", Qt::Key_Tab, "CmdGrabar"},
        {"DetDeduccionesMH", "TxtMonto_7", Qt::Key_Return, "CmdGrabar"},
        {"DetDeduccionesMH", "TxtMonto_7", Qt::Key_Tab, "CmdGrabar"},
        {"DetAdicionesMH", "TxtMonto_26", Qt::Key_Return, "TxtMonto_26"},
        {"DetAdicionesMH", "TxtMonto_26", Qt::Key_Tab, "CmdGrabar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.last +
                     (c.key == Qt::Key_Tab ? " Tab" : " Enter"));
        openSheet(c.dialog);
        EXPECT_EQ(child("TxtTotal")->focusPolicy(), Qt::NoFocus) << "the total takes no focus";
        if (pageBar()) {
            pageBar()->setValue(2); // the last concept stands on the second page
            settle();
        }
        QTest::mouseClick(child(c.last), Qt::LeftButton);
        settle();
        ASSERT_EQ(focusedName(), c.last);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        settle();
        EXPECT_EQ(focusedName(), c.focus);
    }
}

// Every amount of the four sheets, and their total, stands at the right of
// its box.
TEST_F(ConceptPages, TheAmountsAndTheTotalStandRightAligned) {
    const std::pair<const char*, int> sheets[] = {
        {"FrmAnexo103", 27}, {"FrmAnexo105", 8}, {"DetAdicionesMH", 27}, {"DetDeduccionesMH", 8}};
    for (const auto& [name, count] : sheets) {
        SCOPED_TRACE(name);
        openSheet(name);
        QStringList fields{"TxtTotal"};
        for (int i = 0; i < count; ++i) {
            fields << QStringLiteral("TxtMonto_%1").arg(i);
        }
        for (const QString& field : fields) {
            const auto* box = child<QLineEdit>(field);
            ASSERT_NE(box, nullptr) << field.toStdString();
            EXPECT_TRUE(box->alignment() & Qt::AlignRight) << field.toStdString();
        }
    }
}

// The additions of a hydrocarbons block: the same two pages; Enter in the
// last field of page 2 leaves the focus where it is.
TEST_F(ConceptPages, TheBlockAdditionsTurnTheirPagesTheSameWay) {
    openSheet("DetAdicionesMH");
    expectFits({"CmdGrabar", "CmdCancelar"});
    const QSize size = window->size();
    EXPECT_EQ(shownPage(), "1/1/0/1");
    EXPECT_EQ(focusedName(), "TxtMonto_0");
    shoot("block-1");
    typeWithEnter(kPageOne);
    EXPECT_EQ(shownPage(), "2/0/1/2");
    EXPECT_EQ(window->size(), size);
    typeWithEnter(kPageTwo);
    typeWithEnter({{"TxtMonto_26", "2700", ""}});
    EXPECT_EQ(focusedName(), "TxtMonto_26");
    EXPECT_EQ(shownPage(), "2/0/1/2");
    shoot("block-2");
    pageBar()->setValue(1);
    settle();
    EXPECT_EQ(focusedName(), "TxtMonto_0");

    accept();
    QStringList columns;
    for (int k = 1; k <= 27; ++k) {
        columns << QStringLiteral("mto_adicion_%1").arg(k);
    }
    columns << "mto_adicion_tot";
    EXPECT_EQ(db().scalar("SELECT " + columns.join(" || '|' || ") +
                          " FROM TMPFQZNADMINH WHERE num_conc_lote = 'L-1'")
                  .toString(),
              "1500|2250|310|4000|57|600|7100|80|9000|1010|110|12000|130|"
              "2500|1400|150|16000|170|1800|19|2000|21000|220|2300|24|2525|2700|90955");
}

} // namespace
} // namespace kvr::test
