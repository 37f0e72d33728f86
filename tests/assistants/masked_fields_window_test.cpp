// Every masked field of the detail dialogs and assistants in its real window:
// digits typed with real keys fill the prompts around the fixed slashes, the
// dialog holds the text shown, and its save stores the date typed.
#include "assistants_fixture.h"
#include "detail_dialog_window.h"
#include "entry_test_helpers.h"
#include "field_kit.h"
#include "masked_line_edit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace kvr::test {
namespace {

using details::DetailDialog;
using details::DetailDialogWindow;
using Members = std::vector<std::pair<QString, QVariant>>;

// Eleven digits, typed into the number fields of the donation and write-off dialogs; kDni has
// eight digits and goes with document type "01" wherever it is used.
constexpr auto kCompany = "20100047218";
constexpr auto kDni = "12345678";

// How one of the other fields of a dialog is filled before the masked one.
enum class Fill {
    Text,    // typed through the field's key filter
    Code,    // the combo item whose code ends the item
    Leading, // the combo item whose code begins the item
    Option,  // the option button of that index
    Date,    // another masked date, its digits
};

// One step of filling a dialog before its masked field. field is a control's object name, and
// value is read according to how; for Option, for example, "1" becomes index 1.
struct Filled {
    Fill how;
    const char* field;
    const char* value;
};

// One parameter of the test. members are the dialog's starting members, and others are filled in
// order. keys are then sent as key clicks to field. shown must match both the widget and the
// dialog's own text for that field. The "2012x2006" case expects "20/12/2006", so the stray 'x'
// must leave no trace.
struct MaskedCase {
    const char* dialog;
    Members members; // a new row
    std::vector<Filled> others;
    const char* field; // typed into with real keys
    const char* keys;
    const char* shown;
    const char* save;   // the save button ("" for none)
    const char* stored; // "table.column" of the row written ("" for none)
    const char* value;  // what that column holds
};

// Puts the four members every dialog here receives ahead of its own, with accion defaulting to 1.
// The vector keeps both entries if own repeats a name, so callers pass only new names.
Members usual(Members own, int accion = 1) {
    Members all{{"sRuc", kDeclarant}, {"iAccion", accion}, {"bHistorico", false}, {"sCorrel", ""}};
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// Base fill lists shared by the cases of one dialog; with() copies them before adding to them.
const std::vector<Filled> kDonation{
    {Fill::Text, "txtNumRUC", kCompany},
    {Fill::Text, "txtNombres", "ASOCIACION UNO"},
    {Fill::Text, "txtMontoDonacion", "1500.50"},
};
const std::vector<Filled> kRetention{
    {Fill::Leading, "cboDocumento", "01"}, {Fill::Text, "txtNumDoc", kDni},
    {Fill::Text, "TxtApePat", "PEREZ"},    {Fill::Text, "txtApeMat", "DIAZ"},
    {Fill::Text, "txtNombre1", "JUAN"},    {Fill::Text, "txtBaseImponible", "1234.50"},
};
const std::vector<Filled> kPartner{
    {Fill::Code, "cboTipoSocio240", "01"}, {Fill::Leading, "CmbTipDoc245", "01"},
    {Fill::Text, "txtNumDoc", kDni},       {Fill::Text, "TxtAccion_10", "PEREZ JUAN"},
    {Fill::Text, "TxtValor_265", "25.5"},
};
const std::vector<Filled> kWriteOff{
    {Fill::Code, "cboDestruccionEfectuada", "1"},
    {Fill::Text, "txtNumDoc", kCompany},
    {Fill::Text, "txtNombres", "notaria lopez"},
    {Fill::Text, "txtImporteDesmedro", "1500"},
};
const std::vector<Filled> kLot{
    {Fill::Text, "TxtValor0", "LT5"},  {Fill::Text, "TxtValor1", "LOTE"},
    {Fill::Text, "TxtValor5", "1000"}, {Fill::Text, "TxtValor6", "1000"},
    {Fill::Text, "TxtValor7", "0"},    {Fill::Text, "TxtValor8", "9000"},
    {Fill::Text, "TxtValor25", "30"},
};

// fields arrives by value, so the shared constant stays as it was. The extra fills run after the
// base ones, which puts the other date last.
std::vector<Filled> with(std::vector<Filled> fields, std::initializer_list<Filled> more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// Member sets shared by the two cases of the same dialog, which differ only in which date is typed
// with real keys.
const Members kRetentionMembers =
    usual({{"sTipoDoc", ""}, {"sNumDoc", ""}, {"sNumDistribucion", ""}});
const Members kPartnerMembers = usual({{"sTipoSocio", ""}, {"sTipoDoc", ""}, {"sNumDoc", ""}});
const Members kWriteOffMembers = usual({{"sIndDestrucc", ""},
                                        {"sTipDocumento", ""},
                                        {"sNumDocumento", ""},
                                        {"sIndJuzPaz", ""},
                                        {"sNumDesmedro", ""}});
const Members kLossMembers = usual({{"sNumPerdida", ""}});
const Members kLotMembers = usual(
    {{"sNumAnexo", "0"}, {"sNumLote", ""}, {"bActivaRei", true}, {"bActivaPerdOtrCont", true}});

// A dialog with two masked dates appears twice: each case types one date with real keys and fills
// the other through Fill::Date, so the save sees both dates. MkeAnho takes a four-digit year, so
// "2001" is shown unchanged.
const std::vector<MaskedCase> kCases{
    {"frmDetalleDonaciones", usual({{"sRucDonante", ""}, {"sFecDonacion", ""}}), kDonation,
     "mkeFecDonacion", "15062006", "15/06/2006", "cmdAccion_0", "TMPFQZNDONAC.fec_donacion",
     "2006-06-15"},
    {"frmRetDistribucionUtil", kRetentionMembers,
     with(kRetention, {{Fill::Date, "mkeFecPago", "20122006"}}), "mkeFecDistrib", "15062006",
     "15/06/2006", "cmdAccion_0", "TMPFQZNREDUIT.fec_dist_div", "2006-06-15"},
    {"frmRetDistribucionUtil", kRetentionMembers,
     with(kRetention, {{Fill::Date, "mkeFecDistrib", "15062006"}}), "mkeFecPago", "2012x2006",
     "20/12/2006", "cmdAccion_0", "TMPFQZNREDUIT.fec_pago", "2006-12-20"},
    {"frmDetVehiculos",
     usual({{"sCategoria", ""}, {"sPlaca", ""}}),
     {{Fill::Option, "optCategVeh", "0"},
      {Fill::Text, "txtPlaca", "abc-123"},
      {Fill::Text, "txtMarca", "toyota"},
      {Fill::Text, "txtSaldo", "12.5"}},
     "MkeAnho",
     "2001",
     "2001",
     "cmdAccion_0",
     "TMPFMBWVEHIC.anho_adquisic",
     "2001"},
    {"frmOperacFinancieras",
     usual(
         {{"sIndTipo", "1"}, {"sCorrContrato", ""}, {"sTipDocumento", ""}, {"sNumDocumento", ""}}),
     {{Fill::Leading, "cboTipoDoc", "01"},
      {Fill::Text, "txtNumDoc", kDni},
      {Fill::Text, "txtDesNomRazon", "perez juan"},
      {Fill::Option, "optPlazoDuracion", "0"},
      {Fill::Text, "txtDuracion", "5"}},
     "mkeFecContrato",
     "15062005",
     "15/06/2005",
     "CmdGrabar",
     "TMPFMBWOPERFIN.fec_contrato",
     "2005-06-15"},
    {"frmDetalleSocios", kPartnerMembers, with(kPartner, {{Fill::Date, "MaskEdBox2", "01022000"}}),
     "MaskEdBox1", "10051960", "10/05/1960", "cmdAccion_0", "TMPFMBWSOCIOS.fec_nac_socio",
     "1960-05-10"},
    {"frmDetalleSocios", kPartnerMembers, with(kPartner, {{Fill::Date, "MaskEdBox1", "10051960"}}),
     "MaskEdBox2", "01022000", "01/02/2000", "cmdAccion_0", "TMPFMBWSOCIOS.fec_cosnt_socio",
     "2000-02-01"},
    {"frmDetalleMermas",
     usual({{"sIndInfTecnico", ""},
            {"sNumInfTecnico", ""},
            {"sTipDocumento", ""},
            {"sNumDocumento", ""}}),
     {{Fill::Code, "cboInformeElabPor", "1"},
      {Fill::Text, "txtNumInforme", "inf-001"},
      {Fill::Leading, "cboTipoDoc", "01"},
      {Fill::Text, "txtNumDoc", kDni},
      {Fill::Text, "txtDesNomRazon", "perez juan"},
      {Fill::Text, "txtNumColegiatura", "cip-123"},
      {Fill::Text, "txtMontoMerma", "1500"}},
     "mkeFecInfTecnico",
     "15062006",
     "15/06/2006",
     "CmdGrabar",
     "TMPFMBWMERMAS.fec_inf_tecnico",
     "2006-06-15"},
    {"frmDetalleDesmedros", kWriteOffMembers,
     with(kWriteOff, {{Fill::Date, "mkeFecDestrucc", "16032006"}}), "mkeFecComVelka", "15032006",
     "15/03/2006", "CmdGrabar", "TMPFMBWDESMEDROS.fec_com_velka", "2006-03-15"},
    {"frmDetalleDesmedros", kWriteOffMembers,
     with(kWriteOff, {{Fill::Date, "mkeFecComVelka", "15032006"}}), "mkeFecDestrucc", "16032006",
     "16/03/2006", "CmdGrabar", "TMPFMBWDESMEDROS.fec_destruccion", "2006-03-16"},
    {"frmDetalleRegalias",
     usual({{"sTipDocumento", ""}, {"sNumDocumento", ""}, {"sFechaContrato", ""}}),
     {{Fill::Leading, "cboTipoDoc", "01"},
      {Fill::Text, "txtNumDoc", kDni},
      {Fill::Text, "txtNomBeneficiario", "perez juan"},
      {Fill::Text, "txtMontoDevengado", "1500"}},
     "mkeFecContrato",
     "15062005",
     "15/06/2005",
     "CmdGrabar",
     "TMPFMBWREGALIAS.fec_contrato",
     "2005-06-15"},
    {"frmPerdidasExtraord",
     kLossMembers,
     {{Fill::Option, "OptPerdidaExtraorIndem", "0"},
      {Fill::Option, "OptPerdExtraorHInutil", "1"},
      {Fill::Text, "TxtValor_0", "1500"}},
     "mkePerdidaExtraord",
     "15062006",
     "15/06/2006",
     "CmdGrabar",
     "TMPFMBWPEREXTRA.fec_perd_extra",
     "2006-06-15"},
    {"frmPerdidasExtraord",
     kLossMembers,
     {{Fill::Date, "mkePerdidaExtraord", "15062006"},
      {Fill::Option, "OptPerdidaExtraorIndem", "0"},
      {Fill::Option, "OptPerdExtraorHInutil", "0"},
      {Fill::Option, "OptPerdidaExtraorHecho", "1"},
      {Fill::Code, "cboIdentifJuzgado", "2"},
      {Fill::Text, "TxtValor_1", "1500"}},
     "mkeFecResolJudic",
     "10102006",
     "10/10/2006",
     "CmdGrabar",
     "TMPFMBWPEREXTRA.fec_res_judic",
     "2006-10-10"},
    {"frmDetalleHidrocarburos", kLotMembers, kLot, "mkeFecFirma", "15062006", "15/06/2006",
     "CmdGrabar", "TMPFQZNHIDROCAR.fec_firma_conv", "2006-06-15"},
    {"frmDetalleHidrocarburos", kLotMembers, with(kLot, {{Fill::Date, "mkeFecFirma", "15062006"}}),
     "mkeFecVigencia", "01072006", "01/07/2006", "CmdGrabar", "TMPFQZNHIDROCAR.fec_vigen_conv",
     "2006-07-01"},
    // Its buttons do nothing: the year stays in the dialog.
    {"frmPerdidaEjercAnt", {}, {}, "MkeAnho", "2003", "2003", "", "", ""},
};

// Google Test prints a parameter with this. Dialog and field together tell apart the repeated
// dialogs.
void PrintTo(const MaskedCase& c, std::ostream* out) {
    *out << c.dialog << ' ' << c.field;
}

class MaskedField : public AssistantsFixture, public testing::WithParamInterface<MaskedCase> {
protected:
    // window is built over *dialog. Members are destroyed in reverse order of declaration, so the
    // window goes before the dialog it refers to.
    std::unique_ptr<DetailDialog> dialog;
    std::unique_ptr<DetailDialogWindow> window;

    // Runs before every case, and each case may save a row that needs these parameter and error
    // rows.
    void SetUp() override {
        // The retention rate in force and the message of a missing name.
        db().execute("INSERT INTO PARAM VALUES ('916', '20030101', ' 0.041', '000')");
        db().execute("INSERT INTO ERROR (CodError, DescError) VALUES ('0008', 'Ingrese "
                     "Apellidos y Nombres')");
    }

    // The dialog is started first and the window is built over it afterwards. The wait makes sure
    // that real key and mouse events reach the active window.
    void open(const MaskedCase& c) {
        dialog = make<DetailDialog>(c.dialog, c.members);
        dialog->showModal(); // starts it; the scripted presenter shows nothing
        window = std::make_unique<DetailDialogWindow>(*dialog, QString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Code and Leading fail the helper with the field's name when no combo item matches. Option
    // parses value with toInt, which gives 0 for text that is not a number.
    void fill(const Filled& f) {
        switch (f.how) {
        case Fill::Text:
            typeInto(*dialog, f.field, QString::fromUtf8(f.value));
            break;
        case Fill::Code:
            ASSERT_TRUE(chooseCode(*dialog, f.field, f.value)) << f.field;
            break;
        case Fill::Leading:
            ASSERT_TRUE(chooseLeading(*dialog, f.field, f.value)) << f.field;
            break;
        case Fill::Option:
            dialog->controls().option(f.field).select(QString(f.value).toInt());
            break;
        case Fill::Date:
            typeDate(*dialog, f.field, f.value);
            break;
        }
        // Lets queued handlers from this fill run before the next one, since later controls may
        // depend on earlier choices.
        QCoreApplication::processEvents();
    }

    // Splits "table.column"; for example "TMPFQZNDONAC.fec_donacion" gives table TMPFQZNDONAC and
    // column fec_donacion. The query has no WHERE clause, so the table is expected to hold only
    // the row this save wrote.
    QString storedValue(const QString& where) {
        const QString table = where.section(u'.', 0, 0);
        const QString column = where.section(u'.', 1, 1);
        return db().scalar("SELECT " + column + " FROM " + table).toString();
    }
};

TEST_P(MaskedField, DigitsTypedFillThePromptsAndTheSaveStoresTheDate) {
    const MaskedCase& c = GetParam();
    open(c);
    for (const Filled& f : c.others) {
        fill(f);
    }
    // The widget is looked up by the same object name the dialog uses for the field.
    auto* field = window->findChild<MaskedLineEdit*>(c.field);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isEnabled());
    // MkeAnho is the only year field among the cases; every other masked field is a date.
    const QString empty = details::emptyText(
        QString(c.field) == "MkeAnho" ? details::FieldKind::Year : details::FieldKind::Date);
    EXPECT_EQ(field->displayText(), empty);
    // A click past the prompts: the digits go to the first one all the same.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
    // Each character becomes a real key press. The expected text shows the digits filling the
    // prompts in order, with the slashes skipped.
    QTest::keyClicks(field, c.keys);
    EXPECT_EQ(field->displayText(), QString(c.shown));
    // The dialog's copy of the text must carry the same slashes as the widget, because the save
    // reads from the dialog.
    EXPECT_EQ(dialog->controls().field(c.field).text, QString(c.shown));
    EXPECT_EQ(takeMessages(), QStringList());
    // Cases without a save button, such as frmPerdidaEjercAnt, end once the typed text is checked.
    if (QString(c.save).isEmpty()) {
        return;
    }
    QTest::mouseClick(window->findChild<QPushButton*>(c.save), Qt::LeftButton);
    QCoreApplication::processEvents();
    // A save that is refused would leave a message here instead of a stored row.
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(storedValue(c.stored), QString(c.value));
    // A save that also closes the dialog leaves nothing more to check.
    if (dialog->closeRequested()) {
        return;
    }
    // Emptied by the dialog for the next row: typing starts at the first prompt again.
    EXPECT_EQ(field->displayText(), empty);
    // The save may disable the field for the next row; retyping is checked only when it is still
    // enabled.
    if (field->isEnabled()) {
        field->setFocus();
        QTest::keyClicks(field, c.keys);
        EXPECT_EQ(field->displayText(), QString(c.shown));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOne, MaskedField, testing::ValuesIn(kCases));

} // namespace
} // namespace kvr::test
