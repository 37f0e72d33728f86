/*
 * Checks a payment-history data file as a whole, then replaces the TMPACTA rows of one payment
 * kind with the file's rows in a single runCommand, and finally tells the user which lines were
 * skipped and which months were brought in. The shape check and the width check both run before
 * any write, so a damaged file changes nothing. rowsOf then drops lines whose month is empty or
 * already seen. paymentsTables supplies the fixed column lists, and each list's length sets the
 * field count.
 */
#include "payments_load.h"

#include "command.h"
#include "payments_archive.h"

#include <algorithm>
#include <set>
#include <vector>

namespace kvr::importing {

namespace {

constexpr auto kDamaged = "El Archivo esta dañado";
constexpr auto kDone = "La importación ha terminado satisfactoriamente";
constexpr auto kSkipped = "Líneas no importadas por tener el periodo vacío o repetido: ";

// The widest text each column takes: the month, then the amounts.
constexpr int kMonthWidth = 6;
// Widths are measured on the trimmed, upper-cased fields.
constexpr int kAmountWidth = 15;

// The rows of a checked file, their fields in column order: one per line, keeping the first line of
// each month; the lines left out (1-based), whose month is empty or repeated.
struct ImportRows {
    std::vector<QStringList> rows;
    QStringList skippedLines;
};

ImportRows rowsOf(const QStringList& lines, int fieldCount) {
    ImportRows result;
    std::set<QString> months;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringList fields = fieldsOf(lines[i], fieldCount);
        if (fields.front().isEmpty() || !months.insert(fields.front()).second) {
            result.skippedLines << QString::number(i + 1);
            continue;
        }
        result.rows.push_back(std::move(fields));
    }
    return result;
}

// Every field fits its column.
bool fitsColumns(const QStringList& lines, int fieldCount) {
    return std::all_of(lines.begin(), lines.end(), [fieldCount](const QString& line) {
        const QStringList fields = fieldsOf(line, fieldCount);
        for (qsizetype k = 0; k < fields.size(); ++k) {
            // Field 0 is the month and is limited to 6 characters; every other field is an amount,
            // limited to 15.
            if (fields[k].size() > (k == 0 ? kMonthWidth : kAmountWidth)) {
                return false;
            }
        }
        return true;
    });
}

} // namespace

const std::array<PaymentsTable, 2>& paymentsTables() {
    // Columns are listed in the file's field order, so the field counts are 7 and 2.
    static const std::array<PaymentsTable, 2> kTables{{
        {QStringLiteral("Importar Pagos a Cuenta"),
         QStringLiteral("4"),
         {QStringLiteral("per_pag"), QStringLiteral("saluti"), QStringLiteral("compen"),
          QStringLiteral("pago_iean"), QStringLiteral("pago_iean_r"), QStringLiteral("otrcre"),
          QStringLiteral("pago_r")}},
        {QStringLiteral("Importar Pagos del ITAN"),
         QStringLiteral("9"),
         {QStringLiteral("per_pag"), QStringLiteral("saluti")}},
    }};
    return kTables;
}

// An empty amount is stored as Null: the amount columns refuse an empty
// text, and the month's other amounts are kept.
bool loadPaymentsData(db::Database& db, Messages& messages, const PaymentsTable& table,
                      const QString& periodo, const QByteArray& bytes,
                      const std::function<void()>& checked) {
    // Each line ends with "|", so a line of fieldCount fields also holds fieldCount separators.
    const int fieldCount = static_cast<int>(table.columns.size());
    const QStringList lines = dataLines(bytes);
    if (!CuentaPye(lines, fieldCount) || !fitsColumns(lines, fieldCount)) {
        messages.show({QString::fromUtf8(kDamaged), kProgramTitle, Buttons::Ok, Icon::Critical, 0});
        return false;
    }
    if (checked) {
        checked();
    }
    const ImportRows rows = rowsOf(lines, fieldCount);
    // Example for ITAN payments: "INSERT INTO TMPACTA (per_pag, saluti, tipo_asist) VALUES (?, ?,
    // ?)".
    const QString insert = QStringLiteral("INSERT INTO TMPACTA (%1, tipo_asist) VALUES (%2?)")
                               .arg(table.columns.join(QStringLiteral(", ")),
                                    QStringLiteral("?, ").repeated(fieldCount));
    const bool written = runCommand(db, messages, table.caption, [&] {
        // The old rows of this kind are deleted in the same command as the inserts, so the
        // replacement runs as one unit.
        db.execute(QStringLiteral("DELETE FROM TMPACTA WHERE tipo_asist = ?"), {table.kind});
        for (const QStringList& row : rows.rows) {
            // The month is always stored as text; only the amounts turn Null when empty.
            db::Params values{row.front()};
            for (qsizetype k = 1; k < row.size(); ++k) {
                values.push_back(row[k].isEmpty() ? QVariant() : QVariant(row[k]));
            }
            values.push_back(table.kind);
            db.execute(insert, values);
        }
    });
    // When the write fails, neither the skipped-lines box nor the done box is shown.
    if (!written) {
        return false;
    }
    if (!rows.skippedLines.isEmpty()) {
        messages.show({QString::fromUtf8(kSkipped) + rows.skippedLines.join(QStringLiteral(", ")),
                       table.caption, Buttons::Ok, Icon::Exclamation, 0});
    }
    // The notice names the months brought in.
    QStringList months;
    // Only kept rows are named, so skipped lines never appear in the notice.
    for (const QStringList& row : rows.rows) {
        months << row.front();
    }
    const QString notice = importedMonthsNotice(months, periodo);
    messages.show(
        {notice.isEmpty() ? QString::fromUtf8(kDone) : QString::fromUtf8(kDone) + u'\n' + notice,
         table.caption, Buttons::Ok, Icon::Information, 0});
    return true;
}

} // namespace kvr::importing
