/*
 * Keeps beside a database file a one-line text record of the file's identity (device, number, and
 * creation moment or "-") so that a journal found there later can be tied to that file.
 * recordJournalOwner writes the record only when the one on disk differs. isRecordedJournalOwner
 * renders the identity afresh and compares it byte for byte with what is stored.
 */
#include "journal_owner.h"

#include "text_file.h"
#include "whole_file_writer.h"

namespace kvr::db {

namespace {

// "<device> <number> <seconds>.<nanoseconds>" of the moment the file was
// made, "-" where the file system keeps none.
QByteArray recordText(const FileIdentity& identity) {
    const QByteArray born = identity.bornSeconds ? QByteArray::number(*identity.bornSeconds) + '.' +
                                                       QByteArray::number(identity.bornNanoseconds)
                                                 : QByteArray("-");
    return QByteArray::number(quint64(identity.device)) + ' ' +
           QByteArray::number(quint64(identity.inode)) + ' ' + born + '\n';
}

} // namespace

QString journalOwnerRecordOf(const QString& file) {
    return file + QStringLiteral(".identidad");
}

bool recordJournalOwner(const QString& file, const FileIdentity& identity) {
    // Checking first means an unchanged identity costs a read and no write, and a record that
    // already matches is never rewritten.
    return isRecordedJournalOwner(file, identity) ||
           writeWholeFile(journalOwnerRecordOf(file), recordText(identity));
}

bool isRecordedJournalOwner(const QString& file, const FileIdentity& identity) {
    const std::optional<QByteArray> recorded = readFileBytes(journalOwnerRecordOf(file));
    return recorded && *recorded == recordText(identity);
}

} // namespace kvr::db
