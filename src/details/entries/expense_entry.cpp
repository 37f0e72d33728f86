#include "detail_list.h"
#include "entry_dialogs.h"
#include "expense_figures.h"
#include "param_amount_entry.h"
#include "param_combos.h"
#include "row_mapping.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <iterator>

// One expense paid to a non-domiciled beneficiary for one service, a working
// row of TMPFMBWGNDOMRRTA under the beneficiary's document: the service from
// the PARAM 842 catalogue, the expense, the deemed-income percentage, the
// taxable base and the tax. The service decides which of the last three the
// user types and which are computed (see expense_figures.h); the countries
// 9149, 9211 and 9764 see the catalogue without rates.
namespace kvr::details {

namespace {

const QString kService = QStringLiteral("cboGastos");
const QString kExpenseDescription = QStringLiteral("lblGastos");
const QString kExpense = QStringLiteral("txtGastoCosto");
const QString kExpensePercentage = QStringLiteral("txtTasa");
const QString kExpenseBase = QStringLiteral("txtBaseImp");
const QString kTax = QStringLiteral("txtTributo");
// The captions of the two parts of the dialog: the service, then the amounts.
const QString kServiceHeading = QStringLiteral("lblServicioPrestado");
const QString kAmountsHeading = QStringLiteral("lblBaseImponible");
const QString kPercentSign = QStringLiteral("lblPorcentaje");

QString member(const EntryDialog& e, const char* name) {
    return e.memberText(QString::fromLatin1(name));
}

// The chosen service's item ("" for none).
QString serviceItem(const EntryDialog& e) {
    return e.combo(kService).text();
}

PercentageKind expenseKindOf(const EntryDialog& e) {
    return percentageKind(servicePercentage(serviceItem(e)));
}

bool hasRate(const EntryDialog& e) {
    return !serviceRate(serviceItem(e)).isEmpty();
}

// A box the user types in, or one computed for the user to see.
void openBox(EntryDialog& e, const QString& name) {
    Box& box = e.controls().field(name);
    box.enabled = true;
    box.locked = false;
    box.color = BoxColor::White;
}

void closeBox(EntryDialog& e, const QString& name) {
    Box& box = e.controls().field(name);
    box.enabled = false;
    box.locked = true;
    box.color = BoxColor::Grey;
}

// The base from the percentage and the expense, as the chosen service asks.
void computeBase(EntryDialog& e) {
    if (expenseKindOf(e) == PercentageKind::BaseTyped) {
        return; // typed by the user
    }
    const QString percentage = e.trimmed(kExpensePercentage);
    const QString expense = e.trimmed(kExpense);
    if (!hasRate(e) && (percentage.isEmpty() || expense.isEmpty())) {
        e.setFieldText(kExpenseBase, QString());
        return;
    }
    e.setFieldText(kExpenseBase, expenseBase(amountValue(expense), amountValue(percentage)));
}

// The percentage typed above 100 becomes 100 (which computes the base again).
void percentageChanged(EntryDialog& e) {
    const QString percentage = e.trimmed(kExpensePercentage);
    if (!percentage.isEmpty() && amountValue(percentage) > 100) {
        e.setFieldText(kExpensePercentage, QStringLiteral("100"));
        return;
    }
    computeBase(e);
}

void baseChanged(EntryDialog& e) {
    if (hasRate(e)) {
        e.setFieldText(kTax, expenseTax(amountValue(e.fieldText(kExpenseBase)),
                                        amountValue(serviceRate(serviceItem(e)))));
    }
    e.markChanged();
}

// The chosen service shows its description and opens the boxes the user types.
void serviceChosen(EntryDialog& e) {
    const QString item = serviceItem(e);
    if (item.isEmpty()) {
        return; // cleared: the boxes keep their states until a service is chosen
    }
    e.controls().field(kExpenseDescription).text =
        std::as_const(e.controls()).choiceText(kExpenseDescription);
    switch (expenseKindOf(e)) {
    case PercentageKind::Typed:
        openBox(e, kExpensePercentage);
        e.setFieldText(kExpensePercentage, QString());
        closeBox(e, kExpenseBase);
        e.setFieldText(kExpenseBase, QString());
        openBox(e, kTax);
        e.setFieldText(kTax, QString());
        break;
    case PercentageKind::BaseTyped:
        closeBox(e, kExpensePercentage);
        e.setFieldText(kExpensePercentage, QString());
        openBox(e, kExpenseBase);
        e.setFieldText(kExpenseBase, QString());
        e.setFieldText(kTax, QString());
        if (hasRate(e)) {
            closeBox(e, kTax);
        } else {
            openBox(e, kTax);
        }
        break;
    case PercentageKind::Fixed:
        closeBox(e, kExpensePercentage);
        e.setFieldText(kExpensePercentage, vb::CStr(vb::Val(servicePercentage(item))));
        closeBox(e, kExpenseBase);
        e.setFieldText(kExpenseBase, QString());
        computeBase(e);
        closeBox(e, kTax);
        break;
    }
}

void expenseInstallHandlers(EntryDialog& e) {
    ControlRegistry& controls = e.controls();
    controls.describeChoice(kExpenseDescription, kService, serviceDescription);
    controls.combo(kService).onClick = [&e] { serviceChosen(e); };
    controls.setHandler(kExpensePercentage, ControlEvent::Change, [&e] { percentageChanged(e); });
    controls.setHandler(kExpense, ControlEvent::Change, [&e] { computeBase(e); });
    controls.setHandler(kExpenseBase, ControlEvent::Change, [&e] { baseChanged(e); });
}

// An amount as stored; an empty box stores Null (the columns refuse the
// empty text: the percentage and the base of a service whose base is typed).
QVariant formatted(const EntryDialog& e, const QString& field, const char* picture) {
    const QString text = e.trimmed(field);
    return text.isEmpty() ? QVariant() : QVariant(vb::Format(text, QString::fromLatin1(picture)));
}

// An amount kept in its column as stored. A stored row shows its service, its
// expense, and of the other three only those the user typed (`typed`); the
// computed ones follow from them by the one rule.
FieldDecl kept(FieldDecl field, const QString& column, const char* picture,
               bool (*typed)(const EntryDialog&) = nullptr) {
    const QString name = field.name;
    field = stored(std::move(field), column);
    field.column.value = [name, picture](const EntryDialog& e) {
        return formatted(e, name, picture);
    };
    field.column.show = [name, typed](EntryDialog& e, const QString& text) {
        if (!typed || typed(e)) {
            e.setFieldText(name, text);
        }
    };
    return field;
}

FieldDecl serviceKey(FieldDecl field) {
    field = keyed(std::move(field), QStringLiteral("cod_denom"), Written::AsTyped,
                  QStringLiteral("sCodServ"));
    field.column.read = [](const EntryDialog& e) { return serviceCode(serviceItem(e)); };
    field.column.show = [](EntryDialog& e, const QString& code) {
        ServiceCombo(kService, e).selectCode(code);
    };
    return field;
}

std::vector<EntryCheck> expenseChecks() {
    const auto percentageApplies = [](const EntryDialog& e) {
        return expenseKindOf(e) != PercentageKind::BaseTyped;
    };
    return {
        {[](const EntryDialog& e) { return serviceCode(serviceItem(e)).isEmpty(); },
         QStringLiteral("Debe seleccionar el servicio."), kService},
        {[](const EntryDialog& e) { return e.trimmed(kExpense).isEmpty(); },
         QStringLiteral("Debe ingresar el Monto de Gasto-Costo."), kExpense},
        // The expense to the nearest whole number: below 0.50 it is none.
        {[](const EntryDialog& e) {
             return amountValue(vb::Format(e.trimmed(kExpense), QStringLiteral("############"))) ==
                    0;
         },
         QStringLiteral("El Monto Gasto-Costo debe ser mayor a 0."), kExpense},
        {[percentageApplies](const EntryDialog& e) {
             return percentageApplies(e) && e.trimmed(kExpensePercentage).isEmpty();
         },
         QStringLiteral("Debe ingresar el Porcentaje."), kExpensePercentage},
        {[percentageApplies](const EntryDialog& e) {
             const double value = amountValue(e.trimmed(kExpensePercentage));
             return percentageApplies(e) && (value <= 0 || value > 100);
         },
         QStringLiteral("El porcentaje debe ser de 1 a 100."), kExpensePercentage},
        {[](const EntryDialog& e) { return !vb::IsNumeric(e.trimmed(kTax)); },
         QStringLiteral("Debe ingresar el Tributo correctamente."), kTax},
    };
}

FieldDecl amountWithDecimals(const QString& name, const QString& caption, QString editPicture,
                             QString focusPicture, int wholeDigits = 12) {
    FieldDecl field{name, caption, FieldKind::AmountWithDecimals, 0, Changes::OnKey, true};
    field.editPicture = std::move(editPicture);
    field.focusPicture = std::move(focusPicture);
    field.wholeDigits = wholeDigits;
    return field;
}

} // namespace

const EntryDecl& expenseEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmGastosNoDomDet");
        d.protocol = dispatchedProtocol(d.dialog);
        d.caption = [](const EntryDialog&) {
            return QStringLiteral(
                "Gastos incurridos con No domiciliados deducibles de 3ra. Categoría");
        };
        d.helpContext = 1042;
        const QString edited = QStringLiteral("############.00");
        d.fields = {
            serviceKey(paramComboField(kService, QStringLiteral("Código :"))),
            kept(amountWithDecimals(kExpense, QStringLiteral("Gasto :"), edited,
                                    QStringLiteral("###,###,###,###.00")),
                 QStringLiteral("mto_gasto_costo"), "############0.00"),
            kept({kExpensePercentage, QStringLiteral("Porcentaje :"), FieldKind::Amount, 3,
                  Changes::OnKey, true},
                 QStringLiteral("mto_tasa"), "############",
                 [](const EntryDialog& e) { return expenseKindOf(e) == PercentageKind::Typed; }),
            kept(
                amountWithDecimals(kExpenseBase, QStringLiteral("Base Imponible :"), edited,
                                   QString()),
                QStringLiteral("mto_base"), "############0.00",
                [](const EntryDialog& e) { return expenseKindOf(e) == PercentageKind::BaseTyped; }),
            kept(amountWithDecimals(kTax, QStringLiteral("Tributo :"),
                                    QStringLiteral("#########0.00"),
                                    QStringLiteral("#,###,###,##0.00"), 10),
                 QStringLiteral("mto_retenc"), "###########0.00",
                 [](const EntryDialog& e) { return !hasRate(e); }),
        };
        d.moreControls = {
            labelControl(kExpenseDescription),
            groupCaption(kServiceHeading, QStringLiteral("Identificación del Servicio Prestado")),
            groupCaption(kAmountsHeading,
                         QStringLiteral("Determinación de la Base Imponible y Tributo")),
            labelControl(kPercentSign, QStringLiteral("%"))};
        d.textDisplays = {kExpenseDescription};
        d.rowOrder = {kServiceHeading, kService, kAmountsHeading, kExpense, kExpensePercentage,
                      kExpenseBase,    kTax};
        // The description of the service chosen under its list, with its own
        // caption; the percentage followed by its sign.
        d.arrangeRows = [](DialogLayout& layout) {
            const auto service = rowOf(layout, kService);
            if (service != layout.rows.end()) {
                layout.rows.insert(std::next(service),
                                   {QStringLiteral("Descripción :"), kExpenseDescription});
            }
            standBeside(layout, kExpensePercentage, kPercentSign);
        };
        d.buttons = acceptButtons();
        d.mode.newCode = 0;
        d.mode.loadMember = QStringLiteral("sCodServ");

        d.table = QStringLiteral("TMPFMBWGNDOMRRTA");
        d.semana = true;
        d.moreKeyColumns = {memberColumn(QStringLiteral("tipo_doc"), QStringLiteral("sTipoDoc")),
                            memberColumn(QStringLiteral("nro_doc"), QStringLiteral("sNumeroDoc"))};
        d.firstFocus = kService;

        d.checks = expenseChecks();
        d.newRowChecks = {
            duplicateCheck(QStringLiteral("El servicio ya se encuentra registrado "))};
        d.moreHandlers = expenseInstallHandlers;
        d.fillLists = [](EntryDialog& e) {
            ServiceCombo services(kService, e);
            services.fill(countryRule(member(e, "sCodPais")));
            e.controls().combo(kService).dropWidth = 85;
        };
        d.clearMore = [](EntryDialog& e) { e.controls().field(kExpenseDescription).text.clear(); };
        return d;
    }();
    return decl;
}

} // namespace kvr::details
