/*
 * Writes the trial-balance listing, a fixed-width text file built from the working table
 * TMPFMBWBALANCE. cmdArchivo_Click drives it: inside runCommand it counts the rows and reads the
 * account lines, then refuses an amount too wide for its column, names the file after the return's
 * RUC, writes the header and the lines with writeTextFile into the TMP folder, tells where the
 * file is, and refreshes the grid on the same row. The header and the account lines both walk the
 * same table of column groups, so each title stands over its own pair of amount columns.
 * installBalanceListing attaches this flow to the button's Click.
 */
#include "balance_listing.h"

#include "command.h"
#include "frm_qzn_model.h"
#include "messages.h"
#include "return_control_names.h"
#include "text_file.h"
#include "vb_text.h"
#include "working_copies.h"

#include <QDir>
#include <array>

namespace kvr {

namespace {

QString blanks(int count) {
    return QString(count, u' ');
}

// A title in its 30 characters: the blanks before it, the text, the blanks after.
QString title(int before, const QString& text, int after) {
    return blanks(before) + text + blanks(after);
}

// The seven column groups of an account line, each two amount columns of 15
// characters under a group title and a pair title of 30.
struct ColumnGroup {
    // Both titles are 30 characters wide; left and right name the table columns read for the two
    // amounts, in that order.
    QString groupTitle;
    QString pairTitle;
    const char* left;
    const char* right;
};

// The order of the groups sets the order of the amount columns in every account line and of the
// titles in the header, so reordering the array moves both together. Each title sums to 30:
// debeHaber is 5 + 4 + 11 + 5 + 5, and the narrow form is 4 + 4 + 10 + 5 + 7. "Transferencias y
// Cancelaciones" is exactly 30 characters and needs no padding.
const std::array<ColumnGroup, 7>& columnGroups() {
    static const QString debeHaber =
        title(5, QStringLiteral("Debe"), 11) + QStringLiteral("Haber") + blanks(5);
    static const QString debeHaberNarrow =
        title(4, QStringLiteral("Debe"), 10) + QStringLiteral("Haber") + blanks(7);
    static const std::array<ColumnGroup, 7> groups{{
        {title(8, QStringLiteral("Saldos Iniciales"), 6), debeHaber, "saldos_ini_d",
         "saldos_ini_h"},
        {title(3, QStringLiteral("Movimiento del Ejercicio"), 3), debeHaberNarrow, "mov_ejerci_d",
         "mov_ejerci_h"},
        {title(8, QStringLiteral("Sumas del Mayor"), 7), debeHaber, "suma_mayor_d", "suma_mayor_h"},
        {title(6, QStringLiteral("Saldos al 31/12/2006"), 4),
         title(5, QStringLiteral("Deudor"), 9) + QStringLiteral("Acreedor") + blanks(2),
         "saldo_deudor", "saldo_acreed"},
        {QStringLiteral("Transferencias y Cancelaciones"), debeHaberNarrow, "tran_cance_d",
         "tran_cance_h"},
        {title(5, QStringLiteral("Cuentas de Balance"), 7),
         title(4, QStringLiteral("Activo"), 8) + QStringLiteral("Pasivo") + blanks(6),
         "cuenta_bal_a", "cuenta_bal_p"},
        {title(4, QStringLiteral("Resultados por Naturaleza"), 1),
         title(4, QStringLiteral("Pérdidas"), 7) + QStringLiteral("Ganancias") + blanks(2),
         "result_nat_p", "result_nat_g"},
    }};
    return groups;
}

// An account line is 3 blanks, a 7-character code and 14 amounts of 15 characters: 3 + 7 + 14 × 15
// = 220.
constexpr int kCodeWidth = 7;
constexpr int kAmountWidth = 15;

const QString kListingTitle = QStringLiteral("BALANCE DE COMPROBACION HISTORICO");

// The RUC of the return shown: the taxpayer list's for a new return, the
// identification field's otherwise.
QString rucOfReturn(const FrmQZNModel& form) {
    const ControlRegistry& controls = form.controls();
    // For iAccion 0 only the first 11 characters of the combo's text are taken and trimmed, so
    // whatever follows the number in the list entry is dropped.
    return form.iAccion == 0 ? vb::Trim(vb::Left(controls.combo(ctl::CmbRuc).text(), 11))
                             : vb::Trim(controls.field(ctl::txtNumRUC).text);
}

} // namespace

QString balanceListingFileName(const QString& ruc) {
    // An empty result from keyRuc gives an empty name, which cmdArchivo_Click treats as a refusal.
    // Otherwise an 11-digit number n gives "KVR0QZN_n.txt".
    const QString digits = keyRuc(ruc);
    return digits.isEmpty() ? QString()
                            : QStringLiteral("KVR0QZN_") + digits + QStringLiteral(".txt");
}

QStringList balanceListingHeader(const QString& ruc) {
    // The 10 blanks of the group line match the 3 blanks and the 7-character "Cuenta " of the pair
    // line, so both title lines begin exactly where the first amount column begins.
    QString groupLine = blanks(10);
    QString pairLine = blanks(3) + QStringLiteral("Cuenta ");
    for (const ColumnGroup& group : columnGroups()) {
        groupLine += group.groupTitle;
        pairLine += group.pairTitle;
    }
    // The RUC on the third line is the text passed in, not the digits used for the file name.
    return {blanks(4) + QStringLiteral("VELKA"),
            blanks(5) + QStringLiteral("QZN") + blanks(90) + kListingTitle,
            blanks(5) + QStringLiteral("RUC : ") + ruc,
            QString(),
            groupLine,
            pairLine};
}

BalanceListingAccounts balanceListingAccounts(db::Database& db, const cUtilitarios& util) {
    BalanceListingAccounts listing;
    // The rows in the order the working table holds them (account order, as
    // the opening seeds it).
    db::Query q = db.query(QStringLiteral("SELECT * FROM TMPFMBWBALANCE ORDER BY rowid"));
    while (q.next()) {
        QString amounts;
        for (const ColumnGroup& group : columnGroups()) {
            for (const char* column : {group.left, group.right}) {
                const QString amount = q.text(QString::fromLatin1(column));
                // The width is checked on the trimmed text. The first amount that is too wide ends
                // the whole read at once: the lines gathered so far are dropped, and only that
                // account's code comes back.
                if (vb::Trim(amount).size() > kAmountWidth) {
                    return {{}, vb::Trim(q.text(QStringLiteral("codigo")))};
                }
                // Each of the 14 amounts is fitted by AjustaNumero to 15 characters, in the same
                // order as the header's column groups.
                amounts += util.AjustaNumero(amount, kAmountWidth);
            }
        }
        // The amounts are tested after fitting. When all 14 come out blank, the account gets no
        // line.
        if (vb::Trim(amounts).isEmpty()) {
            continue;
        }
        listing.lines << blanks(3) +
                             util.AjustaTexto(q.text(QStringLiteral("codigo")), kCodeWidth) +
                             amounts;
    }
    return listing;
}

QString amountTooLongMessage(const QString& account) {
    return QStringLiteral("La cuenta ") + account +
           QStringLiteral(" tiene un monto de más de 15 caracteres, que no cabe en el listado "
                          "del balance de comprobación; no se genera el archivo.");
}

bool cmdArchivo_Click(FrmQZNModel& form, const QString& tmpFolder) {
    const FrmQZNModel::Services& s = form.services();
    db::Database& db = *s.db;
    QueryTableModel& grid = form.list(ctl::grdBalanceAPP);
    const int current = grid.currentRow();
    bool empty = true;
    BalanceListingAccounts accounts;
    // The count and the read run inside one runCommand. When it fails, the function stops before
    // any message of its own or any file.
    const bool read = runCommand(db, *s.messages, form.caption, [&] {
        empty = db.scalar(QStringLiteral("SELECT count(*) FROM TMPFMBWBALANCE")).toInt() == 0;
        if (!empty) {
            accounts = balanceListingAccounts(db, *s.util);
        }
    });
    // An empty trial balance has nothing to list, and nothing is said.
    if (!read || empty) {
        return false;
    }
    if (!accounts.tooLongAccount.isEmpty()) {
        s.messages->critical(amountTooLongMessage(accounts.tooLongAccount), form.caption);
        return false;
    }
    // Only a taxpayer number names the file: no other text reaches the path.
    const QString name = balanceListingFileName(rucOfReturn(form));
    if (name.isEmpty()) {
        s.messages->critical(QStringLiteral("El RUC del contribuyente no es válido; no se puede "
                                            "generar el archivo del balance de comprobación."),
                             form.caption);
        return false;
    }
    // The busy pointer stays on through the write. It is cleared on the failure path before the
    // message, and on the success path only after the message.
    form.busyPointer = true;
    const QString path = QDir(tmpFolder).filePath(name);
    if (const std::optional<Error> failure =
            writeTextFile(path, balanceListingHeader(form.sRuc) + accounts.lines)) {
        form.busyPointer = false;
        s.messages->critical(QStringLiteral("No se pudo escribir el archivo %1.\n").arg(path) +
                                 numberedErrorText(*failure),
                             form.caption);
        return false;
    }
    s.messages->inform(QStringLiteral("La declaración se encuentra en el directorio ") + tmpFolder +
                           QStringLiteral(" con el nombre: ") + name,
                       form.caption, Icon::Information);
    form.busyPointer = false;
    // The list shows the same account as before.
    grid.refresh(db);
    grid.setCurrentRow(current);
    return true;
}

void installBalanceListing(FrmQZNModel& form) {
    // The handler holds the form by reference, so the form must outlive its controls' handlers.
    // The result of the click is discarded.
    form.controls().setHandler(ctl::cmdArchivo, ControlEvent::Click,
                               [&form] { cmdArchivo_Click(form, form.services().tmpPath); });
}

} // namespace kvr
