#include "report_registration.h"

#include "error.h"
#include "spool_registration.h"

#include <QFile>

namespace kvr {

ReportRegistration::ReportRegistration(db::Database& db) : db_(db) {
    if (db.inTransaction()) {
        throw Error(err::InternalError,
                    QStringLiteral("Un reporte se registró dentro de otra transacción."));
    }
    // A database moved away or replaced since it was opened would take the
    // registration wherever it went: nothing is written.
    db.checkStillAtPath();
    transaction_.emplace(db, db::Transaction::Kind::Immediate);
}

ReportRegistration::~ReportRegistration() {
    if (surelyNotLanded()) {
        removePlacedReport();
        files_.putBack();
    } else {
        files_.keep();
    }
    transaction_.reset();
}

QString ReportRegistration::registerReport(const Entry& entry, const Clock& clock) {
    name_ = fRegistraSpool(db_, entry.codRep, entry.tipDoc, entry.docId, entry.usuario, clock);
    return name_;
}

void ReportRegistration::placed(const QString& path) {
    placed_ = path;
    placedIdentity_ = fileIdentityAt(path);
}

std::optional<Error> ReportRegistration::placeFiles() {
    return files_.place();
}

void ReportRegistration::commit() {
    if (const std::optional<Error> failure = placeFiles()) {
        throw *failure;
    }
    transaction_->commit();
    files_.keep();
}

bool ReportRegistration::landed() const {
    return transaction_ && transaction_->landed();
}

bool ReportRegistration::surelyNotLanded() const {
    if (landed()) {
        return false;
    }
    if (db_.inTransaction()) {
        return true; // rolled back next
    }
    // The commit failed and the engine ended the transaction itself: the
    // database says whether the row is there; a database that cannot say
    // may hold it.
    if (name_.isEmpty()) {
        return true;
    }
    try {
        return db_.scalar(QStringLiteral("SELECT count(*) FROM SPOOL WHERE Archivo = ?"), {name_})
                   .toInt() == 0;
    } catch (const Error&) {
        return false;
    }
}

void ReportRegistration::removePlacedReport() const {
    // Only the file this run put there: one that replaced it since stays.
    if (!placed_.isEmpty() && placedIdentity_ && fileIdentityAt(placed_) == placedIdentity_) {
        QFile::remove(placed_);
    }
}

} // namespace kvr
