// The drop-down lists of the dialogs as the user reads them: each item shows
// its code and name, or its name, and nothing of the figures and flags that
// the rules read back from it (a document's length, a service's rates, an
// account's amounts); the item chosen still hands its code to the rules.
#include "assistants_fixture.h"
#include "combo_popups.h"
#include "detail_dialog_window.h"
#include "entry_test_helpers.h"

#include <QComboBox>
#include <QTest>

namespace kvr::test {
namespace {

using details::DetailDialog;
using details::DetailDialogWindow;
using Members = std::vector<std::pair<QString, QVariant>>;

struct ComboCase {
    const char* dialog;
    Members members; // besides sRuc, iAccion 1, bHistorico and sCorrel
    const char* combo;
    QStringList firstItems; // the first items the window shows, in order
    int characters;         // the open list's width in characters it asks for (0: as its combo)
};

const std::vector<ComboCase>& comboCases() {
    static const std::vector<ComboCase> cases{
        // Document types: the code and the name, without the length and kinds.
        {"frmDetalleAlquileres",
         {{"sTipoDoc", ""}, {"sNumDoc", ""}},
         "CmbTipDoc245",
         {"06  -  REG. UNICO DE CONTRIBUYENTES", "01  -  DOC. NACIONAL DE IDENTIDAD",
          "02  -  CARNET DE FUERZAS POLICIALES"},
         40},
        {"frmDetalleSocios",
         {{"sTipoSocio", ""}, {"sTipoDoc", ""}, {"sNumDoc", ""}},
         "CmbTipDoc245",
         {"", "06  -  REG. UNICO DE CONTRIBUYENTES", "01  -  DOC. NACIONAL DE IDENTIDAD"},
         40},
        // Catalogues listed name first: the name, without the code after it.
        {"frmDetalleSocios",
         {{"sTipoSocio", ""}, {"sTipoDoc", ""}, {"sNumDoc", ""}},
         "cboTipoSocio240",
         {"Persona Natural Domiciliado", "Persona Juridica Domiciliado",
          "Persona Natural No Domiciliado"},
         0},
        {"frmPerdidasExtraord",
         {{"sNumPerdida", ""}},
         "cboIdentifJuzgado",
         {"", "Juzgado Civil", "Juzgado Penal", "Corte superior"},
         20},
        // The services: the code and the description, without the rates.
        {"frmGastosNoDomDet",
         {{"sTipoDoc", "PAS"}, {"sNumeroDoc", "X123"}, {"sCodServ", ""}, {"sCodPais", "9023"}},
         "cboGastos",
         {"01               ACTIVIDADES DE SEGUROS", "02               ALQUILER DE AERONAVES",
          "03               ALQUILER DE NAVES"},
         85},
        // Links and operations abroad: the code and the description, without the flags.
        {"frmInverExtranjero",
         {{"sEmpresa", ""}, {"sPais", ""}, {"sVinculo", ""}, {"sOperacion", ""}},
         "cboVinculacion",
         {"01               SUCURSALES, AGENCIAS O ESTABLECIMIENTOS PERMANENTES U OFICINAS DE "
          "REPRESENTACION",
          "02               PARTICIPACION EN LA EMPRESA DEL EXTERIOR - ACCIONES",
          "03               PARTICIPACION EN LA EMPRESA DEL EXTERIOR - TITULAR"},
         70},
        {"frmInverExtranjero",
         {{"sEmpresa", ""}, {"sPais", ""}, {"sVinculo", ""}, {"sOperacion", ""}},
         "cboTipoOper",
         {"01               COMPRA DE BONOS", "02               COMPRA DE CERTIFICADOS",
          "03               INVERSION EN BOLSA DE VALORES"},
         45},
        // The accounts of the trial balance: the code and the name, without the amounts.
        {"frmDetalleBalance", {}, "cboCuentas", {"101   Caja", "102   Fondos Fijos"}, 90},
    };
    return cases;
}

class ComboTexts : public AssistantsFixture {
protected:
    std::unique_ptr<DetailDialog> dialog;
    std::unique_ptr<DetailDialogWindow> window;

    void SetUp() override {
        seedCountries(db());
        db().execute("INSERT INTO TMPFMBWBALANCE (codigo, descrip, saldos_ini_d) VALUES "
                     "('101', 'Caja', '1234567'), ('102', 'Fondos Fijos', '500')");
    }

    void open(const ComboCase& c) {
        Members members{
            {"sRuc", kDeclarant}, {"iAccion", 1}, {"bHistorico", false}, {"sCorrel", ""}};
        members.insert(members.end(), c.members.begin(), c.members.end());
        if (QString::fromLatin1(c.dialog) == u"frmDetalleBalance") {
            members.clear(); // opened by the return form, without members
        }
        dialog = make<DetailDialog>(c.dialog, members);
        dialog->showModal(); // starts it; the scripted presenter shows nothing
        window = std::make_unique<DetailDialogWindow>(*dialog, QString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        app.messages.clear();
    }
};

TEST_F(ComboTexts, EachListShowsItsItemsByTheirCodesAndNames) {
    int picked = 0;
    for (const ComboCase& c : comboCases()) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.combo);
        open(c);
        auto* combo = window->findChild<QComboBox*>(c.combo);
        ASSERT_TRUE(combo);
        QStringList shown;
        for (int i = 0; i < std::min(combo->count(), static_cast<int>(c.firstItems.size())); ++i) {
            shown << combo->itemText(i);
        }
        EXPECT_EQ(shown, c.firstItems);

        // Where the list is open to the user, they pick the second item: the
        // window shows its text, and the rules read the whole item behind it.
        if (combo->isEnabled()) {
            ++picked;
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Home);
            QTest::keyClick(combo, Qt::Key_Down);
            QCoreApplication::processEvents();
            EXPECT_EQ(combo->currentText(), c.firstItems.at(1));
            const ComboState& state = std::as_const(*dialog).controls().combo(c.combo);
            EXPECT_EQ(state.listIndex(), 1);
            EXPECT_TRUE(state.text().startsWith(c.firstItems.at(1)));
            EXPECT_GT(state.text().size(), c.firstItems.at(1).size());
        }
        window.reset();
        dialog.reset();
    }
    EXPECT_GE(picked, 5);
}

// Each list opened with the mouse is at least as wide as the characters the
// dialog asks for it (none for the partner types), and never narrower than
// its combo.
TEST_F(ComboTexts, EachListOpensAsWideAsItAsksAndNeverNarrowerThanItsCombo) {
    int opened = 0;
    for (const ComboCase& c : comboCases()) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.combo);
        open(c);
        auto* combo = window->findChild<QComboBox*>(c.combo);
        ASSERT_TRUE(combo);
        if (combo->isEnabled()) {
            ++opened;
            const int width = openedListWidth(*combo);
            EXPECT_GE(width, averageCharacters(*window, std::max(0, c.characters - 2)));
            EXPECT_GE(width, combo->width());
        }
        window.reset();
        dialog.reset();
    }
    EXPECT_GE(opened, 5);
}

} // namespace
} // namespace kvr::test
