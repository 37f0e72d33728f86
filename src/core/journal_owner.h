#pragma once

#include "file_identity.h"

#include <QString>

namespace kvr::db {

// Which file a journal beside a database's name was written for. SQLite
// plays back whatever journal stands beside the name, into whatever file
// stands there; nothing in the journal tells that file from another (a copy
// of it holds the same pages). So before anything is written into a database
// file, its identity is recorded beside it, in "<file>.identidad": a journal
// found there later was written for the file the record names, since every
// commit into the file starts after the record was made.

// The record kept beside the database file `file` (its links resolved).
QString journalOwnerRecordOf(const QString& file);

// Records that the database file `file` is `identity`, unless the record
// already says so; written whole or not at all. False when it could not be
// written: then a journal left beside the file is never played back.
bool recordJournalOwner(const QString& file, const FileIdentity& identity);

// Whether the record beside the database file `file` names `identity`:
// false when there is none, or it cannot be read.
bool isRecordedJournalOwner(const QString& file, const FileIdentity& identity);

} // namespace kvr::db
