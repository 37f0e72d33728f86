#include "frm_qzn_mining_lists.h"

#include "form_dispatcher.h"
#include "host_tables.h"
#include "return_control_names.h"
#include "return_rows.h"
#include "row_choice.h"
#include "utilitarios.h"
#include "vb_number.h"
#include "working_copies.h"
#include "written_row.h"

#include <QVariantList>
#include <algorithm>
#include <optional>
#include <utility>

namespace kvr {

namespace {

QString cellText(const QueryTableModel& list, int row, const QString& field) {
    const QVariant value = list.value(row, field);
    return value.isNull() ? QString() : value.toString();
}

// The additions and deductions of the statements' blocks, both lists'.
const QStringList kBlockTables{QStringLiteral("TMPFQZNADMINH"), QStringLiteral("TMPFQZNDEMINH")};

// What tells the two lists apart.
struct Annex {
    QString grid;      // grdMineria
    QString table;     // TMPFQZNMINERIA
    QString keyColumn; // nro_concesion
    QString editor;    // the editor's key
    QString noneToModify;
    QString noneToDelete;
    QString confirmation;
    bool mining = true;

    // The tables its editor and delete change: the statements and the
    // additions and deductions of their blocks.
    QStringList tables() const { return QStringList{table} + kBlockTables; }
};

const Annex& annexOf(bool mining) {
    static const Annex minas{ctl::grdMineria,
                             QStringLiteral("TMPFQZNMINERIA"),
                             QStringLiteral("nro_concesion"),
                             QStringLiteral("frmDetalleMineras"),
                             QStringLiteral("No existen concesiones para modificar."),
                             QStringLiteral("No existen concesiones para eliminar."),
                             QStringLiteral("Desea eliminar los datos de la concesión ?"),
                             true};
    static const Annex lotes{ctl::grdHidrocarburos,
                             QStringLiteral("TMPFQZNHIDROCAR"),
                             QStringLiteral("nro_lote"),
                             QStringLiteral("frmDetalleHidrocarburos"),
                             QStringLiteral("No existen lotes para modificar."),
                             QStringLiteral("No existen lotes para eliminar."),
                             QStringLiteral("Desea eliminar los datos del lote ?"),
                             false};
    return mining ? minas : lotes;
}

// The statements of the return being edited, in its working tables.
WorkingCopyKey workingKey(const FrmQZNModel& form) {
    WorkingCopyKey key;
    key.ruc = form.rowsRuc();
    key.periodo = form.services().periodo;
    key.formulario = form.services().formulario;
    return key;
}

} // namespace

void FrmQZNMiningLists::install(FrmQZNModel& form) {
    ControlRegistry& controls = form.controls();
    for (int index = 0; index < 3; ++index) {
        controls.setHandler(ctl::cmdMineria[index], ControlEvent::Click,
                            [&form, index] { FrmQZNMiningLists(form).cmdMineria_Click(index); });
        controls.setHandler(ctl::cmdHidrocarburos[index], ControlEvent::Click, [&form, index] {
            FrmQZNMiningLists(form).cmdHidrocarburos_Click(index);
        });
    }
}

void FrmQZNMiningLists::cmdMineria_Click(int Index) {
    command(true, Index);
}

void FrmQZNMiningLists::cmdHidrocarburos_Click(int Index) {
    command(false, Index);
}

void FrmQZNMiningLists::command(bool mining, int Index) {
    const Annex& annex = annexOf(mining);
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    QueryTableModel& list = f.list(annex.grid);

    // The REI fields of the editor are open unless the accounts are kept in
    // a foreign currency; the losses of other contracts when the return
    // gives contracts or related activities.
    const QString rei = std::as_const(f.controls()).option(ctl::OptContMonExt).isSelected(0)
                            ? QStringLiteral("1")
                            : QStringLiteral("0");
    const auto openEditor = [&](int iAccion, const QString& number, const QString& key) {
        QVariantList values{number, key, rei};
        if (!annex.mining) {
            const bool contracts =
                vb::Val(f.boxes().text(275)) > 0 || vb::Val(f.boxes().text(276)) > 0;
            values << (contracts ? QStringLiteral("1") : QStringLiteral("0"));
        }
        // The list read again keeps the statement just written chosen.
        std::optional<WrittenRow> written;
        if (s.db) {
            written.emplace(*s.db, annex.table, QStringList{annex.keyColumn}, list);
        }
        if (s.forms && s.util) {
            markChangedWhenRowsChange(f, annex.tables(), [&] {
                fAbreFormulario(f.rowsRuc(), iAccion, annex.editor, QString(), QString(),
                                f.bHistorico, f.sCorrel, values, *s.util, *s.forms);
            });
        }
        if (s.db) {
            list.refresh(*s.db);
            written->choose(*s.db, list);
        }
    };
    const auto muestraMensaje = [&](const QString& text) { listError(text); };
    const int row = list.currentRow();

    switch (Index) {
    case 0: {
        // The editor numbers the new statement one above the number it is
        // given: the highest number in the list, so a number freed by a
        // delete is never given twice.
        int highest = 0;
        for (int r = 0; r < list.rowCount(); ++r) {
            highest = std::max(highest, static_cast<int>(vb::Val(cellText(list, r, "nro_anexo"))));
        }
        openEditor(1, QString::number(highest), QString());
        break;
    }
    case 1:
        if (list.rowCount() < 1) {
            muestraMensaje(annex.noneToModify);
        } else if (const QString key = cellText(list, row, annex.keyColumn); !key.isEmpty()) {
            openEditor(2, cellText(list, row, "nro_anexo"), key);
        }
        break;
    case 2: {
        if (chosenRow(list, *s.util, {annex.noneToDelete, kNoRowChosenToDelete}) < 0) {
            // An empty list goes on to its totals; a list without a chosen row stops.
            if (list.rowCount() < 1) {
                break;
            }
            return;
        }
        const Answer answer =
            s.messages->show({annex.confirmation, f.caption, Buttons::YesNo, Icon::Question, 1});
        if (answer != Answer::Yes) {
            f.busyPointer = false;
            return;
        }
        if (!s.db) {
            return;
        }
        // The statement and its additions and deductions go together, or
        // nothing goes; only the rows of this concession or block.
        const QString key = cellText(list, row, annex.keyColumn);
        const db::Params params{f.rowsRuc(), s.periodo, s.formulario, key};
        const QString where = kReturnRowsWhere + QStringLiteral(" AND %1 = ?");
        db::Database& db = *s.db;
        runRowsCommand(f, annex.tables(), [&] {
            db.execute(QStringLiteral("DELETE FROM ") + annex.table + where.arg(annex.keyColumn),
                       params);
            for (const QString& table : kBlockTables) {
                db.execute(QStringLiteral("DELETE FROM ") + table +
                               where.arg(QStringLiteral("num_conc_lote")),
                           params);
            }
        });
        list.refresh(db);
        break;
    }
    default:
        return;
    }
    if (mining) {
        pTotalesMineria();
    } else {
        pTotalesHidrocarburos();
    }
}

void FrmQZNMiningLists::pTotalesMineria() {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    if (!s.db) {
        return;
    }
    deriveMiningFigures(f, *s.db, workingKey(f));
    // Without REI amounts the box is closed: emptied, locked, disabled, grey.
    if (!f.gbHayReinversion) {
        f.boxes().box(142).locked = true;
    }
}

void FrmQZNMiningLists::pTotalesHidrocarburos() {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    if (!s.db) {
        return;
    }
    // The hydrocarbons rows alone decide: REI amounts of the mining rows do
    // not keep the box open here.
    f.gbHayReinversion = false;
    deriveHydrocarbonFigures(f, *s.db, workingKey(f));
    // With REI amounts the box is open for typing (its value unchanged);
    // without them it is emptied, locked, disabled and grey.
    f.boxes().box(142).locked = !f.gbHayReinversion;
}

void FrmQZNMiningLists::followAnswers() {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    if (!s.db || f.bCargando) {
        return;
    }
    // Box 142 as the opening finds it, computed for the user to see, so the
    // derivation leaves it as it does there.
    Box& box = f.boxes().box(142);
    box.enabled = true;
    box.locked = true;
    box.color = BoxColor::Grey;
    const WorkingCopyKey key = workingKey(f);
    deriveMiningFigures(f, *s.db, key);
    deriveHydrocarbonFigures(f, *s.db, key);
}

} // namespace kvr
