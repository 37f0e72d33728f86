#include "trial_balance_editor.h"

#include "balance_account_item.h"
#include "command.h"
#include "db_row.h"
#include "error.h"
#include "field_kit.h"
#include "vb_number.h"
#include "vb_text.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

// The trial-balance row editor: the user types the return's trial balance
// account by account. The accounts are the rows of TMPFMBWBALANCE, one list
// item each; six amounts of an account are typed, eight are derived from
// them while typing, and which are typed or derived depends on the account's
// kind in the chart (FMBWBALCUEN.indica): "1" a balance-sheet account, "2" a
// results account. "&Aceptar" writes the account on show and moves on to the
// next one; "&Salir" closes. The return form totals the table afterwards.
namespace kvr::details {

namespace {

const QString kDialog = QStringLiteral("frmDetalleBalance");
const QString kAccounts = QStringLiteral("cboCuentas");
// The captions of the two groups: the account, and its amounts.
const QString kAccountGroup = QStringLiteral("fraCuenta");
const QString kAmountsGroup = QStringLiteral("fraBalance");
const QString kAccept = QStringLiteral("CmdGrabar");
const QString kLeave = QStringLiteral("cmdCerrar");
constexpr auto kNoAccount = "Seleccione una cuenta.";

// What a pair of boxes is for an account of one kind.
enum class BoxState {
    Typed,   // enabled and white
    Derived, // locked on the button face; its text comes from the rules
    Emptied, // locked on the button face and emptied, so that it is written empty
};

// What a pair of boxes does when its text changes.
enum class Rule { None, Sums, Balance };

struct AmountPair {
    const char* array; // the control array; its elements are <array>_0 and <array>_1
    const char* group;
    const char* side0;
    const char* side1;
    const char* column0;
    const char* column1;
    int maxLength;
    Rule rule;
    BoxState balanceSheet; // kind "1"
    BoxState results;      // kind "2"
};

// The seven pairs in the column order (pair by pair, element 0 before 1),
// the order of the amount columns and of the item's slots.
const std::array<AmountPair, 7> kPairs{{
    {"txtSaldoIni", "Saldos Iniciales", "Debe", "Haber", "saldos_ini_d", "saldos_ini_h", 12,
     Rule::Sums, BoxState::Typed, BoxState::Emptied},
    {"txtMovEjer", "Movimiento del Ejercicio", "Debe", "Haber", "mov_ejerci_d", "mov_ejerci_h", 12,
     Rule::Sums, BoxState::Typed, BoxState::Typed},
    {"txtSumaMayor", "Sumas del Mayor", "Debe", "Haber", "suma_mayor_d", "suma_mayor_h", 15,
     Rule::Balance, BoxState::Derived, BoxState::Derived},
    {"txtSaldo", "Saldos al 31/12/2006", "Deudor", "Acreedor", "saldo_deudor", "saldo_acreed", 15,
     Rule::None, BoxState::Derived, BoxState::Derived},
    {"txtTransferCancela", "Transferencias y Cancelaciones", "Debe", "Haber", "tran_cance_d",
     "tran_cance_h", 12, Rule::Balance, BoxState::Typed, BoxState::Typed},
    {"txtCuentasBalance", "Cuentas de Balance", "Activo", "Pasivo", "cuenta_bal_a", "cuenta_bal_p",
     15, Rule::None, BoxState::Derived, BoxState::Emptied},
    {"txtResultados", "Resultados por Naturaleza", "Pérdidas", "Ganancias", "result_nat_p",
     "result_nat_g", 15, Rule::None, BoxState::Emptied, BoxState::Derived},
}};

QString boxName(const AmountPair& pair, int index) {
    return QString::fromLatin1(pair.array) + u'_' + QString::number(index);
}

// The caption of a pair's group ("lblSaldoIni" for "txtSaldoIni"), and of
// one side of the pair ("lblSaldoIni_0").
QString groupName(const AmountPair& pair) {
    return QStringLiteral("lbl") + QString::fromLatin1(pair.array).mid(3);
}

QString sideName(const AmountPair& pair, int index) {
    return groupName(pair) + u'_' + QString::number(index);
}

QString columnName(const AmountPair& pair, int index) {
    return QString::fromLatin1(index == 0 ? pair.column0 : pair.column1);
}

// The fourteen boxes in the column order.
QStringList amountBoxes() {
    QStringList names;
    for (const AmountPair& pair : kPairs) {
        names << boxName(pair, 0) << boxName(pair, 1);
    }
    return names;
}

QStringList amountColumns() {
    QStringList names;
    for (const AmountPair& pair : kPairs) {
        names << columnName(pair, 0) << columnName(pair, 1);
    }
    return names;
}

const QString& box(int k) {
    static const QStringList boxes = amountBoxes();
    return boxes.at(k);
}

BoxState stateFor(const AmountPair& pair, const QString& kind) {
    if (kind == u"1") {
        return pair.balanceSheet;
    }
    if (kind == u"2") {
        return pair.results;
    }
    return BoxState::Emptied;
}

std::vector<ControlDef> editorControls() {
    ControlDef accounts;
    accounts.name = kAccounts;
    accounts.kind = ControlKind::ComboBox;
    accounts.value = -1;
    std::vector<ControlDef> controls{
        accounts, groupCaption(kAccountGroup, QStringLiteral("Cuenta")),
        groupCaption(kAmountsGroup, QStringLiteral("Balance de Comprobación"))};
    for (const AmountPair& pair : kPairs) {
        controls.push_back(groupCaption(groupName(pair), QString::fromUtf8(pair.group)));
        for (int index = 0; index < 2; ++index) {
            FieldDecl field;
            field.name = boxName(pair, index);
            field.kind = FieldKind::Amount;
            field.maxLength = pair.maxLength;
            controls.push_back(controlOf(field));
            controls.push_back(labelControl(
                sideName(pair, index), QString::fromUtf8(index == 0 ? pair.side0 : pair.side1)));
        }
    }
    for (const auto& [name, caption] :
         {std::pair{kAccept, QStringLiteral("&Aceptar")}, {kLeave, QStringLiteral("&Salir")}}) {
        controls.push_back(buttonControl(name, caption));
    }
    return controls;
}

DialogLayout editorLayout() {
    // The account under its caption, then the amounts under theirs: two
    // groups a row, each group's caption over its pair and each side's over
    // its box, the last group alone.
    DialogLayout layout;
    layout.rows.push_back({QString(), kAccountGroup});
    layout.rows.push_back({QString(), kAccounts});
    layout.rows.push_back({QString(), kAmountsGroup});
    for (std::size_t first = 0; first < kPairs.size(); first += 2) {
        DialogRow row{QString(), boxName(kPairs[first], 0)};
        for (std::size_t p = first; p < std::min(first + 2, kPairs.size()); ++p) {
            if (p != first) {
                row.beside << boxName(kPairs[p], 0);
            }
            row.beside << boxName(kPairs[p], 1);
            row.over.push_back({groupName(kPairs[p]), 2});
            row.overCells.push_back({sideName(kPairs[p], 0), 1});
            row.overCells.push_back({sideName(kPairs[p], 1), 1});
        }
        layout.rows.push_back(row);
    }
    layout.buttons = {kAccept, kLeave};
    layout.alignCells = true;
    return layout;
}

// A result of the rules as the boxes show it: plain decimal text, "0" for zero.
QString shown(vb::Currency value) {
    return value.toText();
}

// A value in the rules' fixed point (four decimals, halves to even); nothing
// for a value beyond its range, which only stored data can hold.
std::optional<vb::Currency> fixed(double value) {
    try {
        return vb::Currency::fromDouble(value);
    } catch (const Error&) {
        return std::nullopt;
    }
}

class TrialBalanceEditor : public DetailDialog {
public:
    TrialBalanceEditor(const FormProtocol& protocol, DetailServices services)
        : DetailDialog(protocol, std::move(services), editorControls()) {
        controls().combo(kAccounts).onClick = [this] { selectAccount(); };
        for (const AmountPair& pair : kPairs) {
            for (int index = 0; index < 2; ++index) {
                const QString name = boxName(pair, index);
                controls().setKeyFilter(name, [this, name](int key) {
                    return filterKey(FieldKind::Amount, key, controls().field(name).text,
                                     services_.util);
                });
                if (pair.rule == Rule::Sums) {
                    controls().setHandler(name, ControlEvent::Change, [this] { sumsRule(); });
                } else if (pair.rule == Rule::Balance) {
                    controls().setHandler(name, ControlEvent::Change, [this] { balanceRule(); });
                }
            }
        }
        controls().setHandler(kAccept, ControlEvent::Click, [this] { accept(); });
        controls().setHandler(kLeave, ControlEvent::Click, [this] { leave(); });
    }

    QString caption() const override {
        return QStringLiteral("Registro Datos Balance de Comprobación");
    }
    int helpContext() const override { return 1036; }
    QString leaveCommand() const override { return kLeave; }
    const DialogLayout& layout() const override {
        static const DialogLayout kLayout = editorLayout();
        return kLayout;
    }
    // Courier New, so that the parts of the account items line up.
    bool fixedPitch(const QString& control) const override { return control == kAccounts; }
    bool pasteGuarded(const QString& control) const override {
        return control != kAccounts && controls().definition(control) &&
               controls().definition(control)->kind == ControlKind::TextField;
    }

protected:
    void start() override {
        {
            BusyScope busy(services_.busy);
            iNumCuentas_ = 0;
            pCargaCuentas();
        }
        const QString wanted = services_.exchange ? services_.exchange->gsCodCuenta : QString();
        if (wanted.isEmpty()) {
            return;
        }
        ComboState& accounts = controls().combo(kAccounts);
        for (int i = 0; i < accounts.count(); ++i) {
            // The code handed over is compared exactly, case included.
            if (balance_item::shortCode(accounts.items().at(i)) == wanted) {
                accounts.setListIndex(i);
                return;
            }
        }
    }

private:
    QString text(const QString& name) const { return controls().field(name).text; }
    double value(const QString& name) const { return vb::Val(text(name)); }
    void write(const QString& name, const QString& text) { controls().setFieldText(name, text); }
    void write(const QString& name, const std::optional<vb::Currency>& value) {
        write(name, value ? shown(*value) : QString());
    }

    // The kind of the account selected ("" when none is).
    QString selectedKind() const {
        const ComboState& accounts = controls().combo(kAccounts);
        return accounts.listIndex() < 0 ? QString() : balance_item::kind(accounts.text());
    }

    QString fIndicaCuenta(const QVariant& code) const {
        db::Query q = services_.db.query(
            QStringLiteral("SELECT indica FROM FMBWBALCUEN WHERE codigo = ?"), {code});
        return q.next() ? q.text(0) : QString();
    }

    // The accounts of the working table, each as its list item, kept in the
    // order of their texts (hence of their codes).
    void pCargaCuentas() {
        ComboState& accounts = controls().combo(kAccounts);
        accounts.clear();
        const QStringList columns = amountColumns();
        db::Query q = services_.db.query(QStringLiteral("SELECT * FROM TMPFMBWBALANCE"));
        QStringList items;
        while (q.next()) {
            const QVariant code = q.value(QStringLiteral("codigo"));
            QStringList amounts;
            for (const QString& column : columns) {
                amounts << q.text(column);
            }
            items << balance_item::build(services_.util, code.toString(),
                                         q.text(QStringLiteral("descrip")), amounts,
                                         fIndicaCuenta(code));
            ++iNumCuentas_;
        }
        sortItems(items);
        for (const QString& item : items) {
            accounts.addItem(item);
        }
        accounts.dropWidth = 90;
        // The user reads the code and the description; the amounts after
        // them fill the boxes.
        accounts.shownLength = 88;
    }

    static void sortItems(QStringList& items) {
        std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    }

    // The boxes take the selected account's amounts in the column order, each
    // assignment running its box's rule at once (while the boxes not yet
    // assigned still hold the account shown before); then each pair takes the
    // state of the account's kind, an emptied box running its rule too.
    void selectAccount() {
        const QString item = controls().combo(kAccounts).text();
        for (int k = 0; k < balance_item::kAmountCount; ++k) {
            write(box(k), balance_item::amount(item, k));
        }
        const QString kind = balance_item::kind(item);
        for (const AmountPair& pair : kPairs) {
            const BoxState state = stateFor(pair, kind);
            for (int index = 0; index < 2; ++index) {
                const QString name = boxName(pair, index);
                if (state == BoxState::Emptied) {
                    write(name, QString());
                }
                Box& field = controls().field(name);
                field.enabled = state == BoxState::Typed;
                field.color = state == BoxState::Typed ? BoxColor::White : BoxColor::Grey;
            }
        }
    }

    // Sumas del Mayor: the opening balance plus the movement of the year (a
    // results account carries no opening balance into its sums).
    void sumsRule() {
        const QString kind = selectedKind();
        std::optional<vb::Currency> debe = vb::Currency();
        std::optional<vb::Currency> haber = vb::Currency();
        if (kind == u"1") {
            debe = fixed(value(box(0)) + value(box(2)));
            haber = fixed(value(box(1)) + value(box(3)));
        } else if (kind == u"2") {
            debe = fixed(value(box(2)));
            haber = fixed(value(box(3)));
        }
        write(box(4), debe);
        write(box(5), haber);
    }

    // Saldos: the side of the greater sum holds the difference. After the
    // transfers a debit balance goes to Activo (a balance-sheet account) or
    // Pérdidas (a results account), a credit balance to Pasivo or Ganancias.
    void balanceRule() {
        const QString kind = selectedKind();
        if (kind != u"1" && kind != u"2") {
            return;
        }
        std::optional<vb::Currency> deudor = vb::Currency();
        std::optional<vb::Currency> acreedor = vb::Currency();
        const double debe = value(box(4));
        const double haber = value(box(5));
        if (haber >= debe) {
            acreedor = fixed(haber - debe);
        } else {
            deudor = fixed(debe - haber);
        }
        write(box(6), deudor);
        write(box(7), acreedor);

        const int target = kind == u"1" ? 10 : 12;
        const auto transferDebe = fixed(value(box(8)));
        const auto transferHaber = fixed(value(box(9)));
        if (!deudor || !acreedor || !transferDebe || !transferHaber) {
            // A stored amount beyond the fixed point: no distribution can be told.
            write(box(target), QString());
            write(box(target + 1), QString());
            return;
        }
        std::optional<vb::Currency> x;
        try {
            x = *deudor - *acreedor + *transferDebe - *transferHaber;
        } catch (const Error&) {
            x.reset();
        }
        if (!x) {
            write(box(target), QString());
            write(box(target + 1), QString());
        } else if (*x >= vb::Currency()) {
            write(box(target), x);
            write(box(target + 1), QStringLiteral("0"));
        } else {
            write(box(target), QStringLiteral("0"));
            write(box(target + 1), -*x);
        }
    }

    // Writes the account on show (its fourteen boxes as typed, an empty box
    // as the empty text) and moves on to the next account.
    void accept() {
        ComboState& accounts = controls().combo(kAccounts);
        const int p = accounts.listIndex();
        if (p < 0) {
            services_.messages.critical(QString::fromUtf8(kNoAccount), caption());
            return;
        }
        QStringList amounts;
        for (int k = 0; k < balance_item::kAmountCount; ++k) {
            amounts << vb::Trim(text(box(k)));
        }
        const QString item = balance_item::withAmounts(services_.util, accounts.text(), amounts);
        {
            BusyScope busy(services_.busy);
            if (!runCommand(services_.db, services_.messages, caption(),
                            [&] { writeAccount(balance_item::code(item), amounts); })) {
                return;
            }
            // The rebuilt item goes back to its place in the sorted list.
            QStringList items = accounts.items();
            items[p] = item;
            sortItems(items);
            accounts.clear();
            for (const QString& text : items) {
                accounts.addItem(text);
            }
            accounts.setListIndex(p + 1 < iNumCuentas_ ? p + 1 : p);
        }
        const QString savedKind = balance_item::kind(item);
        if (savedKind == u"1") {
            focusIfEnabled(box(0));
        } else if (savedKind == u"2") {
            focusIfEnabled(box(2));
        }
    }

    // The first row of the account takes the amounts; an account the table
    // no longer holds writes nothing.
    void writeAccount(const QString& code, const QStringList& amounts) {
        db::ColumnValues values;
        const QStringList columns = amountColumns();
        for (int k = 0; k < columns.size(); ++k) {
            values.push_back({columns.at(k), amounts.at(k)});
        }
        db::RowWriter(services_.db, QStringLiteral("TMPFMBWBALANCE"))
            .updateFirst(values, {{QStringLiteral("codigo"), code}});
    }

    // Values typed and not accepted are dropped without a question.
    void leave() { requestClose(); }

    int iNumCuentas_ = 0;
};

} // namespace

void registerTrialBalanceEditor(FormRegistry& registry,
                                const std::function<DetailServices()>& services,
                                const DetailDialog::Presenter& present) {
    // Opened by its class name with nothing set: the account comes in gsCodCuenta.
    static const FormProtocol protocol;
    registry.add(kDialog, protocol, [services, present]() -> std::unique_ptr<DetailForm> {
        auto dialog = std::make_unique<TrialBalanceEditor>(protocol, services());
        dialog->setPresenter(present);
        return dialog;
    });
}

} // namespace kvr::details
