#include "balance_import.h"

#include "error.h"
#include "file_write_failure.h"
#include "paths.h"
#include "report_registration.h"
#include "text_file.h"
#include "vb_number.h"
#include "vb_text.h"

#include <QFile>
#include <QFileInfo>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace kvr::importing {

namespace {

constexpr int kBalanceFields = 7;
constexpr int kMostSearches = 10;
constexpr int kMostDigits = 12;
// The database engine cannot find an object it was asked for.
constexpr int kObjectNotFound = 3011;

const QString kBalanceSheet = QStringLiteral("1");
const QString kResults = QStringLiteral("2");
// What is left of a line after its account code when all six amounts are empty.
const QString kNoAmounts = QStringLiteral("||||||");

// Why a line is refused; the number is the line check's own code.
enum class LineFault {
    NoAmounts = 981,
    UnknownAccount = 876,
    OpeningOnResults = 881,
    NotNumeric = 885,
    Negative = 983,
    Decimals = 980,
    TooLong = 984,
};

QString faultMessage(LineFault fault) {
    switch (fault) {
    case LineFault::NoAmounts:
        return QStringLiteral("Solo considere las cuentas con información");
    case LineFault::UnknownAccount:
        return QStringLiteral("El codigo de cuenta no es válido");
    case LineFault::OpeningOnResults:
        return QStringLiteral("No se ingresan Saldos iniciales para esta cuenta");
    case LineFault::NotNumeric:
        return QStringLiteral("Los valores ingresados deben ser numéricos");
    case LineFault::Negative:
        return QStringLiteral("Los valores ingresados deben ser positivos");
    case LineFault::Decimals:
        return QStringLiteral("Se debe ingresar números enteros sin decimales");
    case LineFault::TooLong:
        return QStringLiteral("El ingreso de los valores deben tener como máximo doce(12) "
                              "números enteros");
    }
    return {};
}

// The field count of one line: exactly seven "|", found by at most ten
// searches from the start of the line (an empty line holds none).
bool fieldCountOk(const QString& line) {
    int found = 0;
    qsizetype from = 0;
    for (int search = 0; search < kMostSearches; ++search) {
        const qsizetype bar = line.indexOf(u'|', from);
        if (bar < 0) {
            break;
        }
        ++found;
        from = bar + 1;
    }
    return found == kBalanceFields;
}

// The line end of one line: blank, or its last character other than blanks is "|".
bool lineEndOk(const QString& line) {
    const QString trimmed = vb::Trim(line);
    return trimmed.isEmpty() || trimmed.endsWith(u'|');
}

// The chart type (indica) of an account; nullopt when the chart has no such
// account. The code is bound, so any text is just a code the chart lacks.
std::optional<QString> accountType(db::Database& db, const QString& code) {
    db::Query chart = db.query(
        QStringLiteral("SELECT indica FROM FMBWBALCUEN WHERE codigo = ? ORDER BY rowid LIMIT 1"),
        {code});
    if (!chart.next()) {
        return std::nullopt;
    }
    return chart.text(0);
}

// The fault of amount field `number` (2 to 7) of an account of type `type`.
// The rules run in a fixed order and the last that fails is the one reported.
// Only the digits pass the character test: an amount is read from a file, not
// typed, so the editing keys that a keystroke filter lets through are no digits.
std::optional<LineFault> amountFault(const QString& amount, int number, const QString& type) {
    if ((number == 2 || number == 3) && type == kResults) {
        if (amount.isEmpty()) {
            return std::nullopt;
        }
        return LineFault::OpeningOnResults;
    }
    if (amount.isEmpty()) {
        return std::nullopt;
    }
    std::optional<LineFault> fault;
    bool hasPoint = false;
    for (const QChar c : amount) {
        if (c == u'.') {
            hasPoint = true;
        } else if (c < u'0' || c > u'9') {
            fault = LineFault::NotNumeric;
        }
    }
    if (vb::Val(amount) < 0) {
        fault = LineFault::Negative;
    }
    if (hasPoint) {
        fault = LineFault::Decimals;
    } else if (amount.size() > kMostDigits) {
        fault = LineFault::TooLong;
    }
    return fault;
}

// One line of the file after its checks: the seven fields (trimmed, upper
// case) of an accepted line, or the account code and the fault of a refused one.
struct CheckedLine {
    QStringList fields;
    QString type;
    std::optional<LineFault> fault;
};

CheckedLine checkLine(db::Database& db, const QString& line) {
    CheckedLine checked;
    QString rest = line;
    bool hasAmounts = true;
    for (int number = 1; number <= kBalanceFields; ++number) {
        const qsizetype bar = rest.indexOf(u'|');
        const QString field = vb::Trim(vb::UCase(rest.left(bar)));
        rest = rest.mid(bar + 1);
        if (rest == kNoAmounts) {
            hasAmounts = false;
        }
        std::optional<LineFault> fault;
        if (number == 1) {
            const std::optional<QString> type = accountType(db, field);
            if (type) {
                checked.type = *type;
            } else {
                fault = LineFault::UnknownAccount;
            }
        } else {
            fault = amountFault(field, number, checked.type);
        }
        if (!hasAmounts) {
            fault = LineFault::NoAmounts;
        }
        if (fault) {
            checked.fault = fault;
            checked.fields = QStringList{number == 1 ? field : checked.fields.at(0)};
            return checked;
        }
        checked.fields << field;
    }
    return checked;
}

// The amount of a field as a money value: its leading number, 0 when empty.
vb::Currency valueOf(const QString& field) {
    return vb::Currency::fromDouble(vb::Val(field));
}

// The error file cannot be written where the report folder says.
Error reportPathError() {
    return Error(76, QStringLiteral("No se encontró la ruta de acceso"));
}

using Columns = std::vector<std::pair<QString, QString>>;

// The debit or credit balance of debits D against credits H, written into the
// pair of columns named.
void addBalance(Columns& columns, vb::Currency d, vb::Currency h, const QString& debit,
                const QString& credit) {
    const vb::Currency zero;
    columns.emplace_back(debit, (d > h ? d - h : zero).toText());
    columns.emplace_back(credit, (d > h ? zero : h - d).toText());
}

// The columns an accepted line writes: the amounts as read and the ones they
// give. An account of another type writes none.
Columns storedColumns(const QStringList& f, const QString& type) {
    Columns columns;
    const vb::Currency transfers = valueOf(f.at(5)) - valueOf(f.at(6));
    if (type == kBalanceSheet) {
        columns = {
            {QStringLiteral("saldos_ini_d"), f.at(1)}, {QStringLiteral("saldos_ini_h"), f.at(2)},
            {QStringLiteral("mov_ejerci_d"), f.at(3)}, {QStringLiteral("mov_ejerci_h"), f.at(4)},
            {QStringLiteral("tran_cance_d"), f.at(5)}, {QStringLiteral("tran_cance_h"), f.at(6)}};
        const vb::Currency d = valueOf(f.at(1)) + valueOf(f.at(3));
        const vb::Currency h = valueOf(f.at(2)) + valueOf(f.at(4));
        columns.emplace_back(QStringLiteral("suma_mayor_d"), d.toText());
        columns.emplace_back(QStringLiteral("suma_mayor_h"), h.toText());
        addBalance(columns, d, h, QStringLiteral("saldo_deudor"), QStringLiteral("saldo_acreed"));
        const vb::Currency x = d - h + transfers;
        addBalance(columns, x, vb::Currency(), QStringLiteral("cuenta_bal_a"),
                   QStringLiteral("cuenta_bal_p"));
    } else if (type == kResults) {
        columns = {
            {QStringLiteral("mov_ejerci_d"), f.at(3)}, {QStringLiteral("mov_ejerci_h"), f.at(4)},
            {QStringLiteral("tran_cance_d"), f.at(5)}, {QStringLiteral("tran_cance_h"), f.at(6)},
            {QStringLiteral("suma_mayor_d"), f.at(3)}, {QStringLiteral("suma_mayor_h"), f.at(4)}};
        const vb::Currency d = valueOf(f.at(3));
        const vb::Currency h = valueOf(f.at(4));
        addBalance(columns, d, h, QStringLiteral("saldo_deudor"), QStringLiteral("saldo_acreed"));
        const vb::Currency x = d - h + transfers;
        addBalance(columns, x, vb::Currency(), QStringLiteral("result_nat_p"),
                   QStringLiteral("result_nat_g"));
    }
    return columns;
}

// Writes an accepted line into the first working row of its account (a later
// line for the account overwrites an earlier one). The working table has no
// key, so an update cannot meet a duplicate key.
void storeLine(db::Database& db, const CheckedLine& line) {
    const Columns columns = storedColumns(line.fields, line.type);
    if (columns.empty()) {
        return;
    }
    const QString& code = line.fields.at(0);
    db::Query row = db.query(QStringLiteral("SELECT rowid, codigo FROM TMPFMBWBALANCE "
                                            "WHERE codigo = ? ORDER BY rowid LIMIT 1"),
                             {code});
    if (!row.next() || row.text(1) != code) {
        return;
    }
    const qint64 rowid = row.integer(0);
    QStringList sets;
    db::Params values;
    for (const auto& [column, value] : columns) {
        sets << column + QStringLiteral(" = ?");
        values.push_back(value);
    }
    values.push_back(rowid);
    db.execute(QStringLiteral("UPDATE TMPFMBWBALANCE SET %1 WHERE rowid = ?")
                   .arg(sets.join(QStringLiteral(", "))),
               values);
}

// Empties the working trial balance and seeds one row per account of the
// chart, 891 included, with the description's first 80 characters trimmed.
void reseedWorkingBalance(db::Database& db) {
    db.execute(QStringLiteral("DELETE FROM TMPFMBWBALANCE"));
    db.execute(QStringLiteral("INSERT INTO TMPFMBWBALANCE (codigo, descrip) "
                              "SELECT codigo, trim(substr(ifnull(descrip, ''), 1, 80)) "
                              "FROM FMBWBALCUEN ORDER BY rowid"));
}

// The error file's header, written before its first error line.
QStringList reportHeader(const BalanceContext& context) {
    return {QStringLiteral("KVR Renta 2006"),
            QStringLiteral("ERRORES DE IMPORTACION - BALANCE DE COMPROBACION"),
            QStringLiteral("Fecha : ") + todayText(context.clock),
            QStringLiteral("Hora  : ") + timeText(context.clock),
            QStringLiteral("CONTRIBUYENTE:  ") + context.ruc + QStringLiteral(" - ") +
                context.razonSocial,
            QString(),
            QStringLiteral("Cuenta   Descripcion del Error"),
            QString()};
}

// The error file of the run among the run's files, written when a line was
// refused; raises the failure, with the file's cause, when it cannot be
// written. A run without refused lines leaves no error file: an earlier one
// of the name goes with the run, unless it is one this user may not remove
// (another user's, in a folder closed to this one), which stays.
void stageReport(RunFiles& files, const QString& path, const QStringList& lines) {
    if (lines.isEmpty()) {
        if (QFileInfo::exists(path) && !mayNotChange(path) &&
            QFileInfo(QFileInfo(path).absolutePath()).isWritable()) {
            files.removeWhenPlaced(path);
        }
        return;
    }
    TextFileWriter writer(path, TextFileWriter::Mode::Whole);
    for (const QString& line : lines) {
        if (!writer.writeLine(line)) {
            throw writeFailure(writer);
        }
    }
    std::unique_ptr<WholeFileWriter> file = writer.takeUnplaced();
    if (!file) {
        throw writeFailure(writer);
    }
    if (const std::optional<Error> failure = files.add(std::move(file))) {
        throw *failure;
    }
}

void showNoFolder(Messages& messages) {
    messages.inform(QStringLiteral("Seleccionar directorio donde se encuentran\nlos archivos a "
                                   "transferir"),
                    QStringLiteral("Mensaje"), Icon::Information);
}

// Before the message of a run that stored nothing: the labels show it.
void showNothingStored(const BalanceContext& context) {
    if (context.showNothingStored) {
        context.showNothingStored();
    }
}

void showRunFailure(Messages& messages, const Error& e) {
    const QString title = QStringLiteral("Error");
    switch (e.number()) {
    // The import file not found. A database file not found (3024) is told
    // with its own description below: here it is always the database moved
    // away or replaced while the run wrote, never the file to transfer.
    case err::FileNotFound:
    case kObjectNotFound:
        messages.critical(QStringLiteral("En la ruta indicada, no se encuentra el archivo a "
                                         "transferir, verifique la ruta"),
                          title);
        return;
    case err::DatabaseLocked:
        messages.critical(
            QStringLiteral("El archivo se encuentra abierto!!\nIntente nuevamente por favor."),
            title);
        return;
    default:
        messages.critical(
            QStringLiteral("Error Tecnico: %1 %2").arg(e.number()).arg(e.description()), title);
    }
}

// The checks of the whole file, one reading each; false (after its message)
// when it is refused.
bool fileAccepted(const BalanceContext& context, TextLineReader& reader) {
    QString line;
    while (reader.next(line)) {
        if (!fieldCountOk(line)) {
            showNothingStored(context);
            context.messages.critical(
                QStringLiteral("El archivo de importación no tiene el número de campos correctos"),
                context.caption);
            return false;
        }
    }
    raiseReadFault(reader);
    reader.rewind();
    while (reader.next(line)) {
        if (!lineEndOk(line)) {
            showNothingStored(context);
            context.messages.critical(
                QStringLiteral("Cada línea del archivo debe terminar con el separador |"),
                QStringLiteral("Error en archivo a cargar"));
            return false;
        }
    }
    raiseReadFault(reader);
    reader.rewind();
    return true;
}

// The run on the file at `importPath`. A
// failure of the reading or of the transaction raises its Error after the
// transaction and the error file of the run are undone.
BalanceRun importFile(const BalanceContext& context, const QString& importPath) {
    BalanceRun run;
    // The field count, the line ends, then the lines themselves.
    TextLineReader reader(importPath, importReading(3, context.progress));
    raiseReadFault(reader);
    if (!fileAccepted(context, reader)) {
        run.outcome = ImportOutcome::Refused;
        return run;
    }
    const std::optional<QString> errorPath = paths::confinedFile(
        paths::withFinalSeparator(context.reportFolder), balanceErrorFileName(context));
    {
        // The rows and the error file stand or fall together: the file is
        // placed just before the commit, and a run that fails leaves the
        // earlier error file of the name as it was.
        ReportRegistration landing(context.db);
        if (!errorPath) {
            throw reportPathError();
        }
        reseedWorkingBalance(context.db);
        QStringList report;
        QString line;
        while (reader.next(line)) {
            const CheckedLine checked = checkLine(context.db, line);
            if (checked.fault) {
                ++run.rejected;
                if (report.isEmpty()) {
                    report = reportHeader(context);
                }
                report << checked.fields.at(0) + QString(6, u' ') + faultMessage(*checked.fault);
            } else {
                storeLine(context.db, checked);
                ++run.transferred;
            }
            if (context.onLine) {
                context.onLine(run.transferred, run.rejected);
            }
        }
        raiseReadFault(reader);
        stageReport(landing.files(), *errorPath, report);
        try {
            landing.commit();
        } catch (const Error&) {
            // Told as failed, also when the commit went into a database then
            // found moved or replaced: no error file of the run stays.
            landing.files().putBack();
            throw;
        }
    }
    run.outcome = ImportOutcome::Completed;
    if (run.rejected > 0) {
        run.errorFile = *errorPath;
        context.messages.critical(QStringLiteral("El archivo ") + importPath +
                                      QStringLiteral(" tiene errores. Verifique los errores en: ") +
                                      run.errorFile,
                                  context.caption);
    } else if (run.transferred > 0) {
        context.messages.inform(QStringLiteral("La importación fue satisfactoria."),
                                context.caption, Icon::Exclamation);
    }
    return run;
}

} // namespace

QString balanceFileBase(const BalanceContext& context) {
    return context.formulario + context.ruc + context.periodo;
}

QString balanceImportFileName(const BalanceContext& context) {
    return balanceFileBase(context) + QStringLiteral(".TXT");
}

QString balanceErrorFileName(const BalanceContext& context) {
    return balanceFileBase(context) + QStringLiteral(".Err");
}

QString balanceTransferredCaption(long n) {
    return QString::number(n) + QStringLiteral(" Transferidos");
}

QString balanceRejectedCaption(long n) {
    return QString::number(n) + QStringLiteral(" Rechazados");
}

BalanceRun importTrialBalance(const BalanceContext& context, const QString& folder) {
    if (folder.isEmpty()) {
        showNoFolder(context.messages);
        return {};
    }
    const QString importPath = importFileIn(folder, balanceImportFileName(context));
    if (importPath.isEmpty()) {
        showRunFailure(context.messages, Error(err::FileNotFound));
        return {};
    }
    try {
        return importFile(context, importPath);
    } catch (const Error& e) {
        showNothingStored(context);
        showRunFailure(context.messages, e);
    } catch (const std::bad_alloc&) {
        showNothingStored(context);
        showRunFailure(context.messages, Error(err::OutOfMemory));
    }
    return BalanceRun{ImportOutcome::Failed, 0, 0, {}};
}

} // namespace kvr::importing
