// Entry dialogs in their real windows: the captions over their groups of
// fields where they stand, the trust entry's keyboard order and the
// partner's document type locked by the partner's kind.
#include "detail_window_fixture.h"
#include "entry_test_helpers.h"
#include "window_focus.h"
#include "window_shots.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using Members = std::vector<std::pair<QString, QVariant>>;

Members layoutMembers(int accion, Members rest) {
    Members members{
        {"sRuc", kDeclarant}, {"iAccion", accion}, {"bHistorico", false}, {"sCorrel", ""}};
    members.insert(members.end(), rest.begin(), rest.end());
    return members;
}

class EntryLayoutWindow : public DetailWindowFixture {
protected:
    QWidget* child(const QString& name) const {
        QWidget* found = window->findChild<QWidget*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // The top of a widget in the window.
    int top(const QString& name) const {
        const QWidget* widget = child(name);
        return widget ? widget->mapTo(window.get(), QPoint(0, 0)).y() : -1;
    }
};

// Each caption stands, whole, between the fields before and after it.
TEST_F(EntryLayoutWindow, CaptionsStandOverTheirGroupsOfFields) {
    struct Case {
        const char* dialog;
        Members members;
        const char* caption;
        const char* text;
        const char* above; // the field over the caption
        const char* below; // the first field of its group
    };
    const Case cases[] = {
        {"frmNoDomic", layoutMembers(0, {}), "fraGastosNoDomic",
         "Gastos realizados con no domiciliados (sólo mayores ", "txtDireccion",
         "lblGastosNoDomic"},
        {"frmNoDomic", layoutMembers(0, {}), "lblGastosNoDomic",
         "a 3 UIT) tanto para los casos no sujetos como sujetos de retención", "fraGastosNoDomic",
         "txtSinRetencion"},
        {"frmGastosNoDomDet",
         layoutMembers(
             0, {{"sTipoDoc", "PAS"}, {"sNumeroDoc", "X1"}, {"sCodServ", ""}, {"sCodPais", ""}}),
         "lblServicioPrestado", "Identificación del Servicio Prestado", nullptr, "cboGastos"},
        {"frmGastosNoDomDet",
         layoutMembers(
             0, {{"sTipoDoc", "PAS"}, {"sNumeroDoc", "X1"}, {"sCodServ", ""}, {"sCodPais", ""}}),
         "lblBaseImponible", "Determinación de la Base Imponible y Tributo", "lblGastos",
         "txtGastoCosto"},
        {"frmPerdidasExtraord", layoutMembers(1, {{"sNumPerdida", ""}}), "lblImportePerdidas",
         "Importe de las pérdidas en S/. :", "cboIdentifJuzgado", "TxtValor_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        window.reset();
        openWindow(c.dialog, c.members);
        auto* caption = qobject_cast<QLabel*>(child(c.caption));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(caption->isVisible());
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << "shown whole";
        if (c.above) {
            EXPECT_LT(top(c.above), top(c.caption));
        }
        EXPECT_LT(top(c.caption), top(c.below));
    }
}

// The expense's service reads as its design draws it: the list narrow,
// showing the code chosen, and the description of that service beside
// "Descripción :" in a bordered label, once; the open list still shows each
// service's code and description.
TEST_F(EntryLayoutWindow, TheExpenseServiceShowsItsCodeWithItsDescriptionBelow) {
    openWindow("frmGastosNoDomDet", layoutMembers(0, {{"sTipoDoc", "PAS"},
                                                      {"sNumeroDoc", "X1"},
                                                      {"sCodServ", ""},
                                                      {"sCodPais", "9023"}}));
    auto* services = qobject_cast<QComboBox*>(child("cboGastos"));
    auto* description = qobject_cast<QLabel*>(child("lblGastos"));
    ASSERT_NE(services, nullptr);
    ASSERT_NE(description, nullptr);
    services->setFocus(Qt::TabFocusReason);
    QTest::keyClick(services, Qt::Key_Home);
    QTest::keyClick(services, Qt::Key_Down);
    settleEvents();
    ASSERT_EQ(services->currentIndex(), 1);
    EXPECT_EQ(services->itemText(1), "02               ALQUILER DE AERONAVES");
    // The closed list shows the code alone, in a list a few characters wide.
    EXPECT_EQ(services->property("shownText").toString(), "02");
    EXPECT_LE(services->width(),
              services->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 12 +
                  services->style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 2);
    EXPECT_LT(services->width(), description->width() / 2);
    // The description, once, in its bordered label.
    EXPECT_EQ(description->text().trimmed(), "ALQUILER DE AERONAVES");
    EXPECT_NE(description->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(description->alignment() & Qt::AlignLeft);
    EXPECT_GE(description->width(), description->sizeHint().width()) << "shown whole";
    EXPECT_LT(top("cboGastos"), top("lblGastos"));
    shootWindow(*window, QStringLiteral("frmGastosNoDomDet"));
}

// Tab takes the trust's controls in the order its design gives, the two
// buttons in the middle and the settlor last, passing over what is closed
// (the personal names hidden behind the business names); each party's name
// options are one stop, at the option chosen.
TEST_F(EntryLayoutWindow, TheTrustEntryTakesTheKeyboardInItsOwnOrder) {
    openWindow("frmFideicomiso", layoutMembers(0, {{"sTipoDocFide", ""},
                                                   {"sNroDocFide", ""},
                                                   {"sTipoEmpFidu", ""},
                                                   {"sRazonFidu", ""},
                                                   {"sTipoDocBen", ""},
                                                   {"sNroDocBen", ""},
                                                   {"sCodPatFide", ""}}));
    settleEvents();
    QStringList walked{focusedName()};
    for (int i = 0; i < 20 && (walked.size() == 1 || walked.last() != walked.first()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settleEvents();
        walked << focusedName();
    }
    EXPECT_EQ(walked, (QStringList{"cboTipoFid", "cboDocumentoBen", "txtNumDocBen", "optDescBen_0",
                                   "TxtRazonBen", "cboPatrimonio", "txtSaldo", "cmdAccion_0",
                                   "cmdAccion_1", "txtRazonFidu", "optDescFide_0", "txtNumDocFide",
                                   "cboDocumentoFide", "TxtRazonFide", "cboTipoFid"}));
}

// A domiciled legal person keeps the RUC and the consolidated row type 99:
// the list takes the focus and shows its item, but neither a click nor a key
// chooses another; a natural person's list is open again.
TEST_F(EntryLayoutWindow, ThePartnersKindLocksItsDocumentType) {
    seedCountries(db());
    openWindow("frmDetalleSocios",
               layoutMembers(1, {{"sTipoSocio", ""}, {"sTipoDoc", ""}, {"sNumDoc", ""}}));
    auto* types = qobject_cast<QComboBox*>(child("CmbTipDoc245"));
    ASSERT_NE(types, nullptr);
    const auto chooseKind = [this](const char* kind) {
        ASSERT_TRUE(chooseCode(*dialog, "cboTipoSocio240", kind));
        settleEvents();
    };
    for (const char* kind : {"02", "05"}) {
        SCOPED_TRACE(kind);
        chooseKind(kind);
        const QString shown = types->currentText();
        EXPECT_TRUE(types->isEnabled());
        types->setFocus(Qt::TabFocusReason);
        settleEvents();
        EXPECT_EQ(focusedName(), "CmbTipDoc245");
        QTest::mouseClick(types, Qt::LeftButton);
        settleEvents();
        EXPECT_FALSE(types->view()->isVisible()) << "the list does not open";
        QTest::keyClick(types, Qt::Key_Down);
        QTest::keyClick(types, Qt::Key_Home);
        QTest::keyClicks(types, "d");
        settleEvents();
        EXPECT_EQ(types->currentText(), shown);
        EXPECT_EQ(dialog->combo("CmbTipDoc245").text().left(2),
                  kind == QString("02") ? "06" : "99");
    }
    chooseKind("01");
    EXPECT_TRUE(types->isEnabled());
    types->setFocus(Qt::TabFocusReason);
    QTest::keyClick(types, Qt::Key_Home);
    QTest::keyClick(types, Qt::Key_Down);
    settleEvents();
    EXPECT_EQ(types->currentIndex(), 1) << "a natural person chooses the type";
}

} // namespace
} // namespace kvr::test
