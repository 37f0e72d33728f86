/*
 * Checks the static catalogue of the return form's controls, as returnControls() lists it and
 * findReturnControl() finds an entry by name. It covers which tab controls exist with their
 * captions and closed tabs, the design state of a sample of each control kind, where controls sit
 * on tabs and in frames, and that names are unique. Each table-driven test looks up its row's
 * constant and compares fields of the ControlDef it gets. ASSERT_NE on the lookup ends the test at
 * the first name the catalogue lacks.
 */
#include "return_control_names.h"
#include "return_controls.h"

#include <gtest/gtest.h>

#include <set>

using namespace kvr;

namespace {

TEST(ReturnControls, TabControlsWithTheirCaptions) {
    struct Row {
        QString name;
        QStringList captions;
        std::vector<int> disabledTabs;
    };
    const std::vector<Row> rows{
        {ctl::SSTab1,
         {"&Identificación", "  Estados  &Financieros", " Impuest&o a  la  Renta",
          "Créd. contra Imp. &Renta", "Determinac. de la De&uda", "Información C&omplement.",
          "Imp. Transac. Financieras"},
         {}},
        {ctl::SSTab2,
         {"&Datos generales", "Exonerac.y otros benef", "Minería e Hidrocarb.",
          "Amazonía y Frontera", "Reorg.Socie. - ITAN", "Precios de Transferencia"},
         {}},
        {ctl::SSTab3,
         {"A&ctivo", "&Pasivo y Patrimonio", "Estado de Gan. y Pérdidas", "Balance Comprobación",
          "Minería", "Hidrocarburos"},
         {}},
        {ctl::SSTab4,
         {"Información Genera&l", "Retención 4.1% - Distribución de Utilidades",
          "Pérdidas Extraordinarias", "Gastos realizados con no domic. deducibles de 3ra Categoría",
          "Identificación Vehículos cat. A2, A3, A4", "100 Principales socios, asociados y otros",
          "Alquileres Pagados", "Mermas  /  Desmedros", "Operaciones Financieras",
          "Regalías a Beneficiarios Domiciliados"},
         {}},
        {ctl::SSTab6, {"Mermas", "Desmedros"}, {}},
        {ctl::SSTab7,
         {"Operaciones Financieras que le han Administrado",
          "Operaciones Financieras Administradas a Terceros"},
         {}},
    };
    // Counting the Tabs entries of the whole catalogue makes the table below complete, not just a
    // sample: with six rows, the catalogue must hold exactly six tab controls.
    int tabControls = 0;
    for (const ControlDef& c : returnControls()) {
        tabControls += c.kind == ControlKind::Tabs ? 1 : 0;
    }
    EXPECT_EQ(tabControls, static_cast<int>(rows.size()));
    for (const Row& row : rows) {
        const ControlDef* c = findReturnControl(row.name);
        ASSERT_NE(c, nullptr) << row.name;
        EXPECT_EQ(c->kind, ControlKind::Tabs) << row.name;
        EXPECT_EQ(c->captions, row.captions) << row.name;
        EXPECT_EQ(c->disabledTabs, row.disabledTabs) << row.name;
        // No catalogued tab control hides a tab, and every disabledTabs list in the rows is empty
        // as well.
        EXPECT_TRUE(c->hiddenTabs.empty()) << row.name;
    }
}

TEST(ReturnControls, DesignStateOfControlsOfEveryKind) {
    using K = ControlKind;
    // Shared by most option pairs; the rest carry their own two captions, as OptDomiciliado,
    // OptArrastre2005 and OptZona show.
    const QStringList noSi{"No", "Si"};
    struct Row {
        QString name;
        ControlKind kind;
        bool enabled;
        bool visible;
        bool locked;
        BoxColor color;
        int maxLength;
        int value;
        QString text;
        QStringList captions;
    };
    // Alias that keeps the rows short; only three rows use BoxColor::Grey.
    const auto W = BoxColor::White;
    // Rows are picked so each ControlKind appears at least once. Two are worth noting: the lblocul
    // label, whose design text is its own name, and the masked date field, whose design text is
    // the bare prompt "__/__/____". The date test shows that same text once the field is emptied.
    const std::vector<Row> rows{
        {ctl::OptTipoCont, K::OptionPair, true, true, false, W, 0, 0, "", noSi},
        {ctl::OptMineria, K::OptionPair, false, true, false, W, 0, -1, "", noSi},
        {ctl::OptHidrocarburos, K::OptionPair, false, true, false, W, 0, -1, "", noSi},
        {ctl::OptRectifica, K::OptionPair, true, true, false, W, 0, 0, "", noSi},
        {ctl::OptActEco, K::OptionPair, true, true, false, W, 0, -1, "", noSi},
        {ctl::OptConvEstab, K::OptionPair, true, true, false, W, 0, 0, "", noSi},
        {ctl::OptDomiciliado,
         K::OptionPair,
         false,
         true,
         false,
         W,
         0,
         1,
         "",
         {"No Domiciliado", "Domiciliado"}},
        {ctl::OptInafectacion, K::OptionPair, true, true, false, W, 0, 0, "", noSi},
        {ctl::OptArrastre2005, K::OptionPair, true, true, false, W, 0, 0, "", {"A", "B"}},
        {ctl::OptBeneficiosTrib, K::OptionPair, true, true, false, W, 0, -1, "", noSi},
        {ctl::OptZona, K::OptionPair, true, true, false, W, 0, -1, "", {"Zona 1", "Zona 2"}},
        {ctl::ChkRenta, K::CheckBox, false, true, false, W, 0, 0, "Renta 3ra. categoría", {}},
        {ctl::chkItanPagos[1], K::CheckBox, false, true, false, W, 0, 0, "Crédito", {}},
        {ctl::cboTipDocRepLegal, K::ComboBox, true, true, false, W, 0, -1, "", {}},
        {ctl::cboBeneficiosTrib, K::ComboBox, false, true, false, BoxColor::Grey, 0, -1, "", {}},
        {ctl::FrameArrastre2005,
         K::Frame,
         true,
         false,
         false,
         W,
         0,
         -1,
         "Seleccionar sistema de arrastre de pérdidas del ejercicio 2006",
         {}},
        {ctl::Frame8, K::Frame, false, false, false, W, 0, -1, "Condición de domicilio", {}},
        {ctl::txtSaldoFavorContrib, K::TextField, true, false, true, W, 0, -1, "", {}},
        {ctl::txtTotalSaldoItanNoAplicado, K::TextField, true, false, true, W, 0, -1, "", {}},
        {ctl::TxtTotalSaldo, K::TextField, true, false, false, W, 0, -1, "", {}},
        {ctl::TxtCasilla884, K::TextField, true, true, true, BoxColor::Grey, 0, -1, "", {}},
        {ctl::txtTotalHidrocar, K::TextField, true, false, true, W, 0, -1, "", {}},
        {ctl::txtSaldoFavorFisco, K::TextField, true, false, true, W, 0, -1, "", {}},
        {ctl::TxtRazon, K::TextField, false, true, false, W, 40, -1, "", {}},
        {ctl::TxtUbigeo, K::TextField, false, true, false, BoxColor::Grey, 8, -1, "", {}},
        {ctl::TxtNumOrdenE[1], K::TextField, true, true, false, W, 2, -1, "", {}},
        {ctl::mkeFechaReorganiza, K::MaskedEdit, true, true, false, W, 0, -1, "__/__/____", {}},
        {ctl::Label1[9], K::Label, false, true, false, W, 0, -1, "Rubro del Beneficio :", {}},
        {ctl::lblocul, K::Label, true, false, false, W, 0, -1, ctl::lblocul, {}},
        {ctl::CmdZona1, K::Button, false, true, false, W, 0, -1, "Ubigeo", {}},
        {ctl::cmdSocios[3], K::Button, true, true, false, W, 0, -1, "&Importar", {}},
        {ctl::cmdMermas[0], K::Button, false, true, false, W, 0, -1, "&Nuevo", {}},
        {ctl::grdGastos, K::Grid, true, true, false, W, 0, -1, "", {}},
        {ctl::FormaDePagoKVR1, K::Payment, true, true, false, W, 0, -1, "", {}},
    };
    // Every design field is compared for every row, so changing any attribute of these controls in
    // the catalogue fails here with the control's name in the message.
    for (const Row& row : rows) {
        const ControlDef* c = findReturnControl(row.name);
        ASSERT_NE(c, nullptr) << row.name;
        EXPECT_EQ(c->kind, row.kind) << row.name;
        EXPECT_EQ(c->enabled, row.enabled) << row.name;
        EXPECT_EQ(c->visible, row.visible) << row.name;
        EXPECT_EQ(c->locked, row.locked) << row.name;
        EXPECT_EQ(c->color, row.color) << row.name;
        EXPECT_EQ(c->maxLength, row.maxLength) << row.name;
        EXPECT_EQ(c->value, row.value) << row.name;
        EXPECT_EQ(c->text, row.text) << row.name;
        EXPECT_EQ(c->captions, row.captions) << row.name;
    }
}

TEST(ReturnControls, PlacementsNameTabsAndFramesOfTheForm) {
    // An empty frame means the row expects placement.frame to be empty, as for the grid and the
    // buttons of SSTab4 and SSTab6.
    const struct {
        QString name;
        QString tabs;
        int tab;
        QString frame;
    } rows[]{
        {ctl::TxtTelefono, ctl::SSTab2, 0, ctl::Frame11},
        {ctl::OptArrastre2005, ctl::SSTab1, 2, ctl::FrameArrastre2005},
        {ctl::TxtUbigeo, ctl::SSTab2, 3, ctl::Frame29},
        {ctl::grdBalanceAPP, ctl::SSTab3, 3, ctl::Frame31},
        {ctl::cmdDesmedros[2], ctl::SSTab6, 1, ""},
        {ctl::grdGastos, ctl::SSTab4, 3, ""},
        {ctl::SSTab7, ctl::SSTab4, 8, ""},
    };
    for (const auto& row : rows) {
        const ControlDef* c = findReturnControl(row.name);
        ASSERT_NE(c, nullptr) << row.name;
        EXPECT_EQ(c->placement.tabs, row.tabs) << row.name;
        EXPECT_EQ(c->placement.tab, row.tab) << row.name;
        EXPECT_EQ(c->placement.frame, row.frame) << row.name;
    }
    // Every placement names a tab control with that tab, and a frame of the form.
    for (const ControlDef& c : returnControls()) {
        // Only entries that name a tab control are checked for it. The tab must be a valid caption
        // index of that control: SSTab7 on tab 8 of SSTab4 is valid because SSTab4 has ten
        // captions.
        if (!c.placement.tabs.isEmpty()) {
            const ControlDef* tabs = findReturnControl(c.placement.tabs);
            ASSERT_NE(tabs, nullptr) << c.name.toStdString();
            EXPECT_EQ(tabs->kind, ControlKind::Tabs) << c.name.toStdString();
            EXPECT_GE(c.placement.tab, 0) << c.name.toStdString();
            EXPECT_LT(c.placement.tab, tabs->captions.size()) << c.name.toStdString();
        }
        // A named frame must itself be a catalogued control of kind Frame, so a misspelt frame
        // name fails here even if no row above mentions it.
        if (!c.placement.frame.isEmpty()) {
            const ControlDef* frame = findReturnControl(c.placement.frame);
            ASSERT_NE(frame, nullptr) << c.name.toStdString();
            EXPECT_EQ(frame->kind, ControlKind::Frame) << c.name.toStdString();
        }
    }
}

// Besides uniqueness, findReturnControl must return the address of the very entry the catalogue
// iteration yields, not a pointer to some other copy with the same name.
TEST(ReturnControls, NamesAreUniqueAndUnknownNamesFindNothing) {
    std::set<QString> names;
    for (const ControlDef& c : returnControls()) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name.toStdString();
        EXPECT_EQ(findReturnControl(c.name), &c) << c.name.toStdString();
    }
    EXPECT_EQ(findReturnControl("OptNoExiste"), nullptr);
    EXPECT_EQ(findReturnControl("TxtValor_113"), nullptr); // the number boxes are apart
    // The empty name finds nothing as well, so a lookup with a blank name cannot land on an
    // unnamed entry.
    EXPECT_EQ(findReturnControl(""), nullptr);
}

} // namespace
