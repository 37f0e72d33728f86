#include "statement_dialog.h"

#include "detail_list.h"
#include "entry_frame.h"
#include "form_dispatcher.h"
#include "statement_engine.h"
#include "vb_number.h"
#include "vb_text.h"

#include <algorithm>
#include <array>
#include <utility>

// The dialogs of the mining and hydrocarbons statements: one annex of the
// return each, one working row, over the statement engine. They save and
// leave as every record editor does; beyond that a new statement takes the
// number after the highest annex of the return, the row of a statement to
// modify is named by its number alone, its lines mark the dialog changed
// even while they are filled (so a statement opened to modify always asks
// before leaving), and leaving unsaved puts the additions and deductions of
// the statement's number back as they were before its assistants first
// opened: a stored statement keeps the detail it was saved with, and a
// number without a statement keeps none.
namespace kvr::details {

namespace {

const QString kAnnexMember = QStringLiteral("sNumAnexo");
const QString kHeading = QStringLiteral("lblTab2_0");
const QString kBalanceHeading = QStringLiteral("lblBalanceGeneral");
const QString kResultsHeading = QStringLiteral("lblEstadoGanancias");
const QString kAnnexColumn = QStringLiteral("nro_anexo");
const QString kLotColumn = QStringLiteral("num_conc_lote");
const QString kAdditionsTable = QStringLiteral("TMPFQZNADMINH");
const QString kDeductionsTable = QStringLiteral("TMPFQZNDEMINH");
// The first line of the balance and of the income statement.
constexpr int kBalanceFirst = 5;
constexpr int kResultsFirst = 8;

class StatementDialog : public EntryDialog {
public:
    StatementDialog(const StatementSheet& sheet, const EntryDecl& decl, DetailServices services)
        : EntryDialog(decl, std::move(services)), sheet_(sheet),
          engine_(sheet, controls(), services_.messages, services_.util, host()) {}

    StatementEngine& engine() { return engine_; }
    const StatementEngine& engine() const { return engine_; }

    // Every line refuses a paste, those the clear leaves alone too.
    bool pasteGuarded(const QString& control) const override {
        return control.startsWith(QStringLiteral("TxtValor"));
    }

    // The annex this statement is.
    int annex() const { return static_cast<int>(vb::Val(vb::Trim(memberText(kAnnexMember)))); }

    // Before the row is shown: which optional lines the opener lets be used.
    void activate() {
        const QString otherContracts = sheet_.otherContractsMember;
        engine_.setActivation(memberFlag(QStringLiteral("bActivaRei")),
                              otherContracts.isEmpty() || memberFlag(otherContracts));
    }

    // After the row is shown: a new statement takes its number, the heading
    // shows it, the lines the opener closes are emptied and closed, and a
    // row shown leaves the dialog changed.
    void started() {
        if (memberText(sheet_.keyMember).isEmpty()) {
            takeNextAnnex();
        }
        showAnnex();
        engine_.closeInactiveLines();
        if (std::exchange(changedWhileFilling_, false)) {
            markChanged();
        }
    }

    // After a new statement is saved: the number may be typed again for the
    // next one, which takes the next annex.
    void clearedForNext() {
        Box& number = controls().field(lineControl(0));
        number.enabled = true;
        number.color = BoxColor::White;
        takeNextAnnex();
        showAnnex();
        changedWhileFilling_ = false;
    }

    // The number on line 0 has a statement in the return (a new statement
    // may not take it).
    bool numberRegistered() const { return rows().exists({{sheet_.keyColumn, engine_.text(0)}}); }

    // The number has a statement in another annex of the return.
    bool numberOfAnotherStatement(const QString& number) const {
        db::Params params;
        const QString sql = QStringLiteral("SELECT count(*) FROM ") + sheet_.table +
                            rows().where({{sheet_.keyColumn, number}}, params) +
                            QStringLiteral(" AND ") + kAnnexColumn + QStringLiteral(" <> ?");
        params.push_back(annex());
        return services_.db.scalar(sql, params).toInt() > 0;
    }

    // Leaving unsaved, once the additions and deductions are put back: a
    // number that has no statement in the return keeps no detail.
    void dropDetailOfUnsavedNumber() {
        const QString number = engine_.text(0);
        if (vb::Trim(number).isEmpty() || numberRegistered()) {
            return;
        }
        for (WorkingRows& detail : detailOf()) {
            detail.remove({{kLotColumn, number}});
        }
    }

private:
    StatementHost host() {
        return {[this] { return filling(); },
                [this] {
                    if (filling()) {
                        changedWhileFilling_ = true;
                    } else {
                        markChanged();
                    }
                },
                [this](const QString& number) { return numberOfAnotherStatement(number); },
                [this](const QString& dialogKey, const QString& number) {
                    return openAssistant(dialogKey, number);
                }};
    }

    // The additions and the deductions of the return's statements.
    std::array<WorkingRows, 2> detailOf() const {
        const DeclarationKey key{memberText(QStringLiteral("sRuc")), services_.periodo,
                                 services_.formulario};
        return {WorkingRows(services_.db, kAdditionsTable, key),
                WorkingRows(services_.db, kDeductionsTable, key)};
    }

    // The assistant writes the number's detail at once: it is kept as it
    // stands until the statement is saved.
    std::optional<QString> openAssistant(const QString& dialogKey, const QString& number) {
        for (const WorkingRows& detail : detailOf()) {
            keepUntilSaved(detail, {{kLotColumn, number}});
        }
        const QVariant total = fAbreFormulario(
            memberText(QStringLiteral("sRuc")), memberInteger(QStringLiteral("iAccion")), dialogKey,
            QString(), QString(), memberFlag(QStringLiteral("bHistorico")),
            memberText(QStringLiteral("sCorrel")), {memberText(kAnnexMember), number, sheet_.type},
            services_.util, services_.forms);
        if (!total.isValid()) {
            return std::nullopt;
        }
        return dispatchResultText(total);
    }

    // The annex after this one and after every annex of the return, so that
    // a number freed by a delete is never given twice.
    void takeNextAnnex() {
        const int next = std::max(annex() + 1, rows().nextCorrelative(kAnnexColumn));
        publish(kAnnexMember, QString::number(next));
    }

    void showAnnex() {
        controls().setFieldText(kHeading, QStringLiteral("Anexo ") + memberText(kAnnexMember));
    }

    const StatementSheet& sheet_;
    StatementEngine engine_;
    bool changedWhileFilling_ = false;
};

StatementDialog& statementOf(EntryDialog& dialog) {
    return dynamic_cast<StatementDialog&>(dialog);
}
const StatementDialog& statementOf(const EntryDialog& dialog) {
    return dynamic_cast<const StatementDialog&>(dialog);
}

std::vector<EntryCheck> entryChecks(const StatementSheet& sheet) {
    std::vector<EntryCheck> checks;
    for (const StatementCheck& check : statementChecks(sheet)) {
        checks.push_back({[fails = check.failsWhen](const EntryDialog& e) {
                              return fails(statementOf(e).engine());
                          },
                          check.message,
                          check.focus == kNoLine ? QString() : lineControl(check.focus)});
    }
    return checks;
}

// The heading of the annex, the lines in order with the headings of the
// balance and of the income statement before their first lines.
QStringList rowOrder(const StatementSheet& sheet) {
    QStringList rows{kHeading};
    for (const StatementLine& line : sheet.lines) {
        if (line.line == kBalanceFirst) {
            rows << kBalanceHeading;
        } else if (line.line == kResultsFirst) {
            rows << kResultsHeading;
        }
        rows << lineControl(line.line);
    }
    return rows;
}

EntryDecl statementDecl(const StatementSheet& sheet) {
    EntryDecl d;
    d.dialog = sheet.dialog;
    d.protocol = dispatchedProtocol(sheet.dialog);
    d.caption = [caption = sheet.caption](const EntryDialog&) { return caption; };
    d.helpContext = 1039;
    d.frameCaption = sheet.frameCaption;
    d.fields = statementFields(sheet, false);
    // The number on line 0 names the statement to modify alone: a number is
    // in one annex only.
    for (FieldDecl& field : d.fields) {
        if (field.name == lineControl(0)) {
            field = keyed(std::move(field), sheet.keyColumn, Written::AsTyped, sheet.keyMember);
        }
    }
    const std::vector<FieldDecl> kept = statementFields(sheet, true);
    for (const FieldDecl& line : kept) {
        d.moreControls.push_back(controlOf(line));
    }
    d.moreControls.push_back(labelControl(kHeading, QStringLiteral("Anexo ")));
    d.moreControls.push_back(labelControl(kBalanceHeading, QStringLiteral("I - BALANCE GENERAL")));
    d.moreControls.push_back(
        labelControl(kResultsHeading, QStringLiteral("II - ESTADO GANANCIAS Y PERDIDAS ")));
    d.rowOrder = rowOrder(sheet);
    // The lines the clear leaves alone are not fields of the frame: their
    // rows take their captions here, as every other line's row does.
    d.arrangeRows = [kept](DialogLayout& layout) {
        for (DialogRow& row : layout.rows) {
            for (const FieldDecl& line : kept) {
                if (row.control == line.name) {
                    row.caption = line.caption;
                }
            }
        }
    };
    d.buttons = {QStringLiteral("CmdGrabar"), QStringLiteral("&Grabar"),
                 QStringLiteral("CmdCancelar"), QStringLiteral("&Salir")};
    d.mode.loadMember = sheet.keyMember;

    d.table = sheet.table;
    d.moreKeyColumns = {{kAnnexColumn,
                         [](const EntryDialog& e) { return QVariant(statementOf(e).annex()); },
                         QString(),
                         {},
                         Written::AsTyped,
                         false}};
    // The lines are stored and shown by the statement's engine.
    d.values = [](const EntryDialog& e) { return statementOf(e).engine().stored(); };
    d.fill = [&sheet](EntryDialog& e, const ColumnValues& row) {
        statementOf(e).engine().load(row, e.memberText(sheet.keyMember));
    };
    d.firstFocus = lineControl(0);
    d.checks = entryChecks(sheet);
    d.newRowChecks = {
        {[](const EntryDialog& e) { return statementOf(e).numberRegistered(); },
         sheet.texts.duplicate},
    };
    d.fillLists = [](EntryDialog& e) { statementOf(e).activate(); };
    d.afterStart = [](EntryDialog& e) { statementOf(e).started(); };
    d.clearMore = [](EntryDialog& e) { statementOf(e).clearedForNext(); };
    d.undoOnLeave = [](EntryDialog& e) { statementOf(e).dropDetailOfUnsavedNumber(); };
    return d;
}

void registerStatement(FormRegistry& registry, const StatementSheet& sheet, const EntryDecl& decl,
                       const std::function<DetailServices()>& services,
                       const DetailDialog::Presenter& present) {
    registry.add(decl.dialog, decl.protocol,
                 [&sheet, &decl, services, present]() -> std::unique_ptr<DetailForm> {
                     auto dialog = std::make_unique<StatementDialog>(sheet, decl, services());
                     dialog->setPresenter(present);
                     return dialog;
                 });
}

} // namespace

void registerStatementDialogs(FormRegistry& registry,
                              const std::function<DetailServices()>& services,
                              const DetailDialog::Presenter& present) {
    static const EntryDecl hydrocarbons = statementDecl(hydrocarbonsSheet());
    static const EntryDecl mining = statementDecl(miningSheet());
    registerStatement(registry, hydrocarbonsSheet(), hydrocarbons, services, present);
    registerStatement(registry, miningSheet(), mining, services, present);
}

} // namespace kvr::details
