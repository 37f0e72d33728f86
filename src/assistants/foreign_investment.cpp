#include "amount_field.h"
#include "entry_frame.h"
#include "older_dialogs.h"
#include "param_amount_entry.h"
#include "param_combos.h"
#include "utilitarios.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include "error.h"

// The investments of the taxpayer in companies abroad, one working row of
// TMPFMBWINVEXT each, named by the company, its country, the link with it
// and the operation made; a row carries the percentage held (for a link by
// shares) and the balance at year end. iAccion 0 takes one new row after
// another until the dialog is left; 1 modifies the row the opener names,
// its key locked; any other value saves the one row on screen and closes.
// The balance is stored as plain digits, like every amount of the return.
namespace kvr::assistants {

namespace {

using details::ColumnValues;
using details::EntryDialog;

const QString kTable = QStringLiteral("TMPFMBWINVEXT");
const QString kName = QStringLiteral("TxtBeneficiario");
const QString kCountry = QStringLiteral("cboPais");
const QString kCountryName = QStringLiteral("lblPais");
const QString kLink = QStringLiteral("cboVinculacion");
const QString kLinkText = QStringLiteral("txtDescVinc");
const QString kPercent = QStringLiteral("txtPorcentaje");
const QString kOperation = QStringLiteral("cboTipoOper");
const QString kOperationText = QStringLiteral("txtDesTipoOper");
const QString kBalance = QStringLiteral("txtSaldo");
// The captions of the groups of fields.
const QString kNameGroup = QStringLiteral("fraEmpresa");
const QString kCountryGroup = QStringLiteral("fraPais");
const QString kLinkGroup = QStringLiteral("fraVinculacion");
const QString kOperationGroup = QStringLiteral("fraTipoOper");
const QString kPercentShown = QStringLiteral("##0.#0");

// The list items are the code fitted to 12 characters, five blanks and a cut
// of the catalogue's Funcion: Funcion character n stands at item character 17 + n.
details::ParamComboDecl countries() {
    details::ParamComboDecl d = details::countryList(kCountry, details::ParamLayout::CodeFirst, 50);
    d.dropWidth = 60;
    return d;
}

// A catalogue listed code first, in code order.
details::ParamComboDecl codeFirstList(const QString& combo, const QString& numero, int length,
                                      int dropWidth) {
    details::ParamComboDecl d;
    d.combo = combo;
    d.numero = numero;
    d.layout = details::ParamLayout::CodeFirst;
    d.length = length;
    d.dropWidth = dropWidth;
    return d;
}

// The window shows the code and the description (Funcion 1-105, item
// characters 1-122); the percentage flag after it is for the rules.
details::ParamComboDecl linkTypes() {
    details::ParamComboDecl d = codeFirstList(kLink, QStringLiteral("918"), 115, 70);
    d.shownLength = 122;
    return d;
}

// The window shows the code and the description (Funcion 1-69, item
// characters 1-86); the flags after it are for the rules.
details::ParamComboDecl operationTypes() {
    details::ParamComboDecl d = codeFirstList(kOperation, QStringLiteral("919"), 75, 45);
    d.requireFlag71 = true; // only the operations offered here
    d.shownLength = 86;
    return d;
}

// The code at the head of the chosen item ("" when none is chosen).
QString leadingCode(const EntryDialog& e, const QString& combo, int length) {
    return vb::Left(e.combo(combo).text(), length);
}

// The chosen link type asks for the percentage held (Funcion character 106).
bool carriesPercentage(const EntryDialog& e) {
    return vb::Mid(e.combo(kLink).text(), 123, 1) == u"1";
}

bool nameKey(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') ||
           key == ' ' || key == kKeyBackspace;
}

std::vector<details::EntryCheck> investmentChecks() {
    const auto noCode = [](const QString& combo, int length) {
        return [combo, length](const EntryDialog& e) {
            return vb::Trim(leadingCode(e, combo, length)).isEmpty();
        };
    };
    std::vector<details::EntryCheck> checks{
        {[](const EntryDialog& e) { return e.trimmed(kName).isEmpty(); },
         QStringLiteral("Ingrese el beneficiario."), kName},
        {noCode(kCountry, 4), QStringLiteral("Seleccione el País."), kCountry},
        {noCode(kLink, 2), QStringLiteral("Seleccione la vinculación."), kLink},
        {[](const EntryDialog& e) {
             return e.trimmed(kPercent).isEmpty() && e.controls().field(kPercent).enabled;
         },
         QStringLiteral("Ingrese el porcentaje."), kPercent},
        {noCode(kOperation, 2), QStringLiteral("Seleccione el tipo de operación."), kOperation},
    };
    for (details::EntryCheck& check :
         details::amountChecks(kBalance, QStringLiteral("Debe registrar el Saldo ."),
                               QStringLiteral("El Saldo debe ser mayor a 0."))) {
        checks.push_back(std::move(check));
    }
    checks.push_back({[](const EntryDialog& e) {
                          const double percent = vb::Val(e.trimmed(kPercent));
                          return (percent <= 0 || percent > 100) && carriesPercentage(e);
                      },
                      QStringLiteral("El porcentaje debe ser mayor que 0 y menor o igual a 100%."),
                      kPercent});
    return checks;
}

// A list kept in a key column as the code at the head of the chosen item; a
// found row chooses the item of its code.
details::FieldDecl listKey(const details::ParamComboDecl& list, const QString& caption,
                           const char* column, const char* member, int codeLength) {
    details::FieldDecl field =
        details::keyed(details::paramComboField(list.combo, caption), QLatin1String(column),
                       details::Written::AsTyped, QLatin1String(member));
    field.column.read = [combo = list.combo, codeLength](const EntryDialog& e) {
        return leadingCode(e, combo, codeLength);
    };
    field.column.show = [list](EntryDialog& e, const QString& code) {
        details::ParamCombo(list, e).selectCode(code);
    };
    return field;
}

// The percentage is written only when there is one: a row modified with the
// field empty keeps the one it has.
details::FieldDecl percentage(details::FieldDecl field) {
    return details::storedBlock(
        std::move(field),
        [](const EntryDialog& e) {
            const QString percent = e.trimmed(kPercent);
            return percent.isEmpty() ? ColumnValues{}
                                     : ColumnValues{{QStringLiteral("mto_porc"),
                                                     details::amountShown(percent, kPercentShown)}};
        },
        [](EntryDialog& e, const ColumnValues& row) {
            e.setFieldText(kPercent, details::columnText(row, QStringLiteral("mto_porc")));
        });
}

// The balance is stored as plain digits and shown with the amount's picture.
details::FieldDecl balance(details::FieldDecl field) {
    field = details::stored(std::move(field), QStringLiteral("mto_saldo"));
    field.column.value = [](const EntryDialog& e) {
        return QVariant(vb::Format(e.fieldText(kBalance), QStringLiteral("###########0")));
    };
    field.column.show = [](EntryDialog& e, const QString& text) {
        e.setFieldText(kBalance, details::amountShown(text, singleAmountStyle({}).restPicture));
    };
    return field;
}

// Choosing a link type shows its description and opens the percentage only
// for a link by shares; emptying the lists for the next entry leaves the
// percentage as it was.
void linkChosen(EntryDialog& e) {
    e.setFieldText(kLinkText, std::as_const(e.controls()).choiceText(kLinkText));
    if (e.combo(kLink).listIndex() < 0) {
        return;
    }
    const bool percentage = carriesPercentage(e);
    if (!percentage) {
        e.setFieldText(kPercent, QString());
    }
    Box& field = e.controls().field(kPercent);
    field.enabled = percentage;
    field.color = percentage ? BoxColor::White : BoxColor::Grey;
}

void installHandlers(EntryDialog& e) {
    ControlRegistry& controls = e.controls();
    for (const QString& shown : {kLinkText, kOperationText}) {
        Box& box = controls.field(shown);
        box.enabled = false;
        box.color = BoxColor::Grey;
    }
    // The company's name takes letters without accents, digits and blanks.
    controls.setKeyFilter(kName, [&e](int key) {
        if (key == kKeyEnter) {
            return key;
        }
        const int kept = e.services().util.FiltraTeclaTexto(key);
        return nameKey(kept) ? kept : 0;
    });
    controls.setHandler(kName, ControlEvent::LostFocus,
                        [&e] { e.setFieldText(kName, vb::Trim(e.fieldText(kName))); });
    // What each list's item chosen shows beside it: the country's name, the
    // link's and the operation's descriptions.
    controls.describeChoice(kCountryName, kCountry,
                            [](const QString& item) { return vb::Trim(vb::Mid(item, 5)); });
    controls.describeChoice(kLinkText, kLink,
                            [](const QString& item) { return vb::Mid(item, 18, 69); });
    controls.describeChoice(kOperationText, kOperation,
                            [](const QString& item) { return vb::Mid(item, 18, 30); });
    controls.combo(kCountry).onClick = [&e] {
        e.setFieldText(kCountryName, std::as_const(e.controls()).choiceText(kCountryName));
    };
    // Enter moves on from the country list as from a field; every other key
    // is the list's own.
    controls.setKeyFilter(kCountry, [](int key) { return key; });
    controls.combo(kLink).onClick = [&e] { linkChosen(e); };
    controls.combo(kOperation).onClick = [&e] {
        e.setFieldText(kOperationText, std::as_const(e.controls()).choiceText(kOperationText));
    };
    controls.setHandler(kPercent, ControlEvent::Change, [&e] {
        const QString percent = e.fieldText(kPercent);
        if (!percent.isEmpty() && vb::Val(percent) > 100) {
            e.setFieldText(kPercent, QStringLiteral("100.00"));
        }
    });
    // The kit's pictures in and out of the balance; its keys are the entry's.
    installAmountField(
        controls, {kBalance, singleAmountStyle(QStringLiteral("############")), AmountKeys::Own},
        e.services().util, {});
}

const details::EntryDecl& investmentDecl() {
    static const details::EntryDecl decl = [] {
        details::EntryDecl d;
        d.dialog = QStringLiteral("frmInverExtranjero");
        // No key of the dispatcher opens it: the members a caller sets, in order.
        d.protocol.members = {{QStringLiteral("sRuc"), MemberType::Text},
                              {QStringLiteral("iAccion"), MemberType::Byte},
                              {QStringLiteral("bHistorico"), MemberType::Boolean},
                              {QStringLiteral("sCorrel"), MemberType::Text},
                              {QStringLiteral("sEmpresa"), MemberType::Text},
                              {QStringLiteral("sPais"), MemberType::Text},
                              {QStringLiteral("sVinculo"), MemberType::Text},
                              {QStringLiteral("sOperacion"), MemberType::Text}};
        d.caption = [](const EntryDialog&) {
            return QStringLiteral("Inversiones en el Extranjero");
        };
        d.helpContext = 1055;
        d.frameCaption = QStringLiteral("Datos de la Inversión");
        using details::Changes;
        using details::FieldKind;
        // The name, the country, the link and the operation stand each under
        // the caption of its group, the two lists' codes captioned "Código :".
        d.fields = {
            details::keyed({kName, QString(), FieldKind::FreeText, 40, Changes::Never, true},
                           QStringLiteral("des_emp_ext"), details::Written::Trimmed,
                           QStringLiteral("sEmpresa")),
            listKey(countries(), QString(), "cod_pais", "sPais", 4),
            listKey(linkTypes(), QStringLiteral("Código :"), "cod_vinc", "sVinculo", 2),
            {kLinkText, QStringLiteral("Descripción :"), FieldKind::FreeText, 0, Changes::Never,
             false},
            percentage({kPercent, QStringLiteral("% de participación :"),
                        FieldKind::AmountWithDecimals, 0, Changes::OnKey, true, kPercentShown,
                        QStringLiteral("###.#0"), 3}),
            listKey(operationTypes(), QStringLiteral("Código :"), "tipo_oper", "sOperacion", 2),
            {kOperationText, QStringLiteral("Descripción :"), FieldKind::FreeText, 0,
             Changes::Never, false},
            balance({kBalance, QStringLiteral("Saldo al 31/12/2004 :"), FieldKind::Amount,
                     kSingleAmountLength, Changes::OnKey, true}),
        };
        d.moreControls = {
            details::labelControl(kCountryName),
            details::groupCaption(
                kNameGroup,
                QStringLiteral("Razón Social, Entidad o Nombre de la Empresa en el Exterior")),
            details::groupCaption(kCountryGroup, QStringLiteral("País")),
            details::groupCaption(kLinkGroup,
                                  QStringLiteral("Vinculación con la empresa en el exterior")),
            details::groupCaption(kOperationGroup, QStringLiteral("Tipo de operación realizada"))};
        d.rowOrder = {kNameGroup, kName,          kCountryGroup, kCountry, kCountryName,
                      kLinkGroup, kLink,          kLinkText,     kPercent, kOperationGroup,
                      kOperation, kOperationText, kBalance};
        d.buttons = details::acceptButtons();
        d.mode.newCode = 0;
        d.mode.modifyCode = 1;

        d.table = kTable;
        d.semana = true;
        d.firstFocus = kName;
        d.checks = investmentChecks();
        d.newRowChecks = {
            details::duplicateCheck(QStringLiteral("Ya se registró esta información"))};
        d.moreHandlers = installHandlers;
        d.fillLists = [](EntryDialog& e) {
            for (const details::ParamComboDecl& list :
                 {countries(), linkTypes(), operationTypes()}) {
                details::ParamCombo(list, e).fill();
            }
        };
        return d;
    }();
    return decl;
}

// The working table is the host's: when the database lacks it (or cannot
// read it) the dialog says so and closes instead of failing half-way.
class ForeignInvestmentDialog : public EntryDialog {
public:
    using EntryDialog::EntryDialog;

protected:
    void start() override {
        try {
            services_.db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE 1 = 0").arg(kTable));
        } catch (const Error& e) {
            services_.messages.critical(numberedErrorText(e), caption());
            requestClose();
            return;
        }
        EntryDialog::start();
    }
};

} // namespace

void registerForeignInvestment(FormRegistry& registry, const ServicesFactory& services,
                               const details::DetailDialog::Presenter& present) {
    const details::EntryDecl& decl = investmentDecl();
    registry.add(decl.dialog, decl.protocol,
                 [&decl, services, present]() -> std::unique_ptr<DetailForm> {
                     auto dialog = std::make_unique<ForeignInvestmentDialog>(decl, services());
                     dialog->setPresenter(present);
                     return dialog;
                 });
}

} // namespace kvr::assistants
