// A retention on distributed profits opened in Modify in its real window: the
// stored base and retention are shown and, with nothing changed, written back
// as they were stored, whatever the user tabs through; a base typed anew
// takes the retention again.
#include "detail_window_fixture.h"
#include "query_rows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace kvr::test {
namespace {

class RetentionWindow : public DetailWindowFixture {
protected:
    void SetUp() override {
        db().execute("INSERT INTO PARAM VALUES ('916', '20030101', ' 0.041', '000')");
        // A row as the retentions import stored it before both took one rule:
        // 2,500.50 x 0.041 without rounding the base.
        db().execute(
            "INSERT INTO TMPFQZNREDUIT (tip_doc_d, doc_id_d, periodo, formulario, "
            "tipo_doc, nro_doc, num_correlativo, tipo_des, des_nom_razon, des_razon, "
            "fec_dist_div, mto_imp_base, mto_retenc, fec_pago, cnumero) VALUES (6, ?, "
            "'2006', '0QZN', 6, ?, 1, '0', 'COMERCIAL ANDINA SAC', 'COMERCIAL ANDINA SAC', "
            "'2005-06-01', '2500.50', '102.52', '2007-04-17', '000000')",
            {kDeclarant, kCompany});
        openWindow(QStringLiteral("frmRetDistribucionUtil"), {{"sRuc", kDeclarant},
                                                              {"iAccion", 2},
                                                              {"bHistorico", false},
                                                              {"sCorrel", ""},
                                                              {"sTipoDoc", "6"},
                                                              {"sNumDoc", kCompany},
                                                              {"sNumDistribucion", "1"}});
    }

    QLineEdit* field(const char* name) { return window->findChild<QLineEdit*>(name); }

    QStringList stored() {
        return queryRows(
            db(), "SELECT des_razon, fec_dist_div, mto_imp_base, mto_retenc, fec_pago, cnumero "
                  "FROM TMPFQZNREDUIT");
    }

    void clickGrabar() {
        QTest::mouseClick(window->findChild<QPushButton*>("cmdAccion_0"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(RetentionWindow, OpenedAndSavedUnchangedTheRowKeepsItsStoredFigures) {
    QLineEdit* base = field("txtBaseImponible");
    QLineEdit* retention = field("mkeRetencion");
    ASSERT_TRUE(base && retention);
    EXPECT_EQ(retention->text(), "102.52");
    const QStringList before = stored();
    ASSERT_EQ(before,
              QStringList{"COMERCIAL ANDINA SAC|2005-06-01|2500.50|102.52|2007-04-17|000000"});

    // Through every field with the Tab key, the base among them.
    field("TxtRazon")->setFocus();
    QCoreApplication::processEvents();
    bool baseVisited = false;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        baseVisited = baseVisited || QApplication::focusWidget() == base;
    }
    EXPECT_TRUE(baseVisited);
    EXPECT_EQ(retention->text(), "102.52");

    clickGrabar();
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(dialog->closeRequested());
    EXPECT_EQ(stored(), before);
}

TEST_F(RetentionWindow, ABaseTypedAnewTakesTheRetentionAgain) {
    QLineEdit* base = field("txtBaseImponible");
    ASSERT_NE(base, nullptr);
    base->setFocus();
    QCoreApplication::processEvents();
    base->selectAll();
    QTest::keyClicks(base, "3000.50");
    QCoreApplication::processEvents();
    // 3,001 x 0.041
    EXPECT_EQ(field("mkeRetencion")->text(), "123.04");
    clickGrabar();
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(stored(),
              QStringList{"COMERCIAL ANDINA SAC|2005-06-01|3000.50|123.04|2007-04-17|000000"});
}

} // namespace
} // namespace kvr::test
