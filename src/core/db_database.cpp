#include "db_database.h"

#include "db_open_failure.h"
#include "db_sql_functions.h"
#include "db_write_watch.h"
#include "error.h"
#include "file_identity.h"
#include "interrupted_commit.h"
#include "journal_file.h"
#include "no_room.h"
#include "vb_number.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <sqlite3.h>
#include <sys/statvfs.h>

namespace kvr::db {

namespace {

// Messages raised by the generated triggers: "KVR<number>:<table>.<column>".
const QRegularExpression& triggerMessage() {
    static const QRegularExpression re(QStringLiteral("^KVR(\\d+):(.*)$"));
    return re;
}

QString describeColumnFailure(int number, const QString& column) {
    switch (number) {
    case err::ZeroLength:
        return QStringLiteral("El campo '%1' no puede ser una cadena de longitud cero.")
            .arg(column);
    case err::FieldTooSmall:
        return QStringLiteral("El campo '%1' es demasiado pequeño para aceptar la cantidad de "
                              "datos que intentó agregar.")
            .arg(column);
    case err::NullInKey:
        return QStringLiteral("El índice o la clave principal no pueden contener un valor nulo "
                              "('%1').")
            .arg(column);
    case err::NumericOverflow:
        return QStringLiteral("Desbordamiento del campo numérico '%1'.").arg(column);
    default:
        return standardDescription(number) + QStringLiteral(" (") + column + u')';
    }
}

Error errorFor(int resultCode, const QString& message, int systemError) {
    const int primary = resultCode & 0xFF;
    if (const auto m = triggerMessage().match(message); m.hasMatch()) {
        const int number = m.captured(1).toInt();
        return Error(number, describeColumnFailure(number, m.captured(2)));
    }
    if (resultCode == SQLITE_CONSTRAINT_UNIQUE || resultCode == SQLITE_CONSTRAINT_PRIMARYKEY) {
        return Error(err::DuplicateKey);
    }
    if (resultCode == SQLITE_CONSTRAINT_NOTNULL) {
        return Error(err::NullInKey);
    }
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(err::RecordLocked);
    case SQLITE_READONLY:
        return Error(err::ReadOnly);
    case SQLITE_NOTADB:
        return Error(err::NotADatabase);
    case SQLITE_CORRUPT:
        // A damaged page met by a statement: the command fails and says so.
        return Error(err::DatabaseDamaged);
    case SQLITE_CANTOPEN:
        return Error(err::FileMissing);
    case SQLITE_FULL:
    case SQLITE_IOERR:
        // The disk, told as at the open: no room left (a full disk, a quota,
        // a file-size limit) as 3026, any other failure to read or write as 3043.
        return openFailure(resultCode, systemError);
    default:
        break;
    }
    static const QRegularExpression noTable(QStringLiteral("^no such table: (.*)$"));
    if (const auto m = noTable.match(message); m.hasMatch()) {
        return Error(err::TableMissing,
                     QStringLiteral("No se encuentra la tabla o consulta de entrada '%1'.")
                         .arg(m.captured(1)));
    }
    if (message.startsWith(QStringLiteral("no such column"))) {
        return Error(err::UnknownName, standardDescription(err::UnknownName) + u' ' +
                                           message.section(u':', 1).trimmed());
    }
    if (message.startsWith(QStringLiteral("no such index"))) {
        return Error(err::ConstraintMissing);
    }
    static const QRegularExpression exists(QStringLiteral("^table (.*) already exists$"));
    if (const auto m = exists.match(message); m.hasMatch()) {
        return Error(err::TableExists,
                     QStringLiteral("La tabla '%1' ya existe.").arg(m.captured(1)));
    }
    if (message.contains(QStringLiteral("syntax error")) ||
        message.contains(QStringLiteral("incomplete input"))) {
        return Error(err::SyntaxError, standardDescription(err::SyntaxError) + u' ' + message);
    }
    return Error(err::EngineFailure, standardDescription(err::EngineFailure) + u' ' + message);
}

// The system's error of a call that failed: the one SQLite kept, or the one
// seen right after the call (SQLite keeps none for a write the system
// refused past a file-size limit or a quota); a lack of room either way wins.
int failedCallError(int kept, int seen) {
    if (noRoomLeft(seen) || kept == 0) {
        return seen;
    }
    return kept;
}

// A file that starts as a database does but cannot be read as one: the
// user's way out is the last copy of it.
Error damagedDatabase(const QString& path) {
    return Error(err::DatabaseDamaged,
                 QStringLiteral("La base de datos '%1' está dañada: no pasa la verificación de "
                                "integridad. Restáurela desde una copia de seguridad.")
                     .arg(path));
}

// A database SQLite could open for reading only: one on a disk (or a folder
// mounted) for reading only is told as such (3027), since the user's way
// out is another disk; one whose permissions refuse this user, as the
// engine told it (3051). Where the journal of a save cut short stands
// beside the file, that save is undone only where the disk can be written:
// the way out keeps both files together, since the file copied alone would
// be the half save.
Error readOnlyDatabase(const QString& path, JournalStanding journal) {
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(path).constData(), &disk) != 0 ||
        (disk.f_flag & ST_RDONLY) == 0) {
        return Error(err::DatabaseLocked);
    }
    if (journal == JournalStanding::OwnFile) {
        return Error(err::ReadOnly,
                     QStringLiteral("La base de datos %1 está en un disco o una carpeta de solo "
                                    "lectura, y junto a ella quedó el diario %2 de una grabación "
                                    "que se interrumpió: esa grabación solo se deshace donde se "
                                    "pueda escribir, y hasta entonces la base de datos guarda "
                                    "media grabación. Pida que ese disco se monte para escritura, "
                                    "o copie la carpeta entera, con la base de datos y su diario "
                                    "juntos, a un disco en que se pueda escribir, y vuelva a "
                                    "intentarlo allí. No copie la base de datos sola.")
                         .arg(path, journalOf(path)));
    }
    return Error(err::ReadOnly,
                 QStringLiteral("La base de datos %1 está en un disco o una carpeta de solo "
                                "lectura: no se puede grabar nada en ella. Cópiela a un disco "
                                "en que se pueda escribir, o pida que ese disco se monte para "
                                "escritura, y vuelva a intentarlo.")
                     .arg(path));
}

Error unrecognisedFormat(const QString& path) {
    return Error(err::NotADatabase,
                 QStringLiteral("Formato de base de datos '%1' no reconocido.").arg(path));
}

// Refuses, before SQLite sees it, a file that does not start with the header
// of an SQLite 3 database: SQLite would take an empty file for a new database
// and write one into it, and would report other files only at the first read.
// A file we may not read is refused as the engine refused a permission
// (3051); one that fails to open otherwise, as a disk failure. So is a file
// beside which a commit cut short left a journal written for another file,
// or one that does not tell: SQLite would play it back into this one at its
// first read. What the journal beside the file, if any, tells of it.
JournalStanding checkHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(file.error() == QFileDevice::PermissionsError ? err::DatabaseLocked
                                                                  : err::DiskIo);
    }
    static const QByteArray magic("SQLite format 3", 16); // with its final NUL
    constexpr qint64 kHeaderSize = 100;
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize || !header.startsWith(magic)) {
        throw unrecognisedFormat(path);
    }
    const JournalStanding standing = journalStanding(path, file.handle());
    if (isRefused(standing)) {
        throw refusedJournalError(path, standing);
    }
    return standing;
}

// Runs one statement of the probe of an opened database; a failure is
// reported as the open reports it. The file's header was found to be a
// database's, so a file SQLite cannot read as one is damaged, not of another
// format. The first column of the last row it gives, when asked for, goes to
// `result`.
void probe(sqlite3* handle, const char* sql, const QString& path, QByteArray* result = nullptr) {
    const auto keep = [](void* out, int, char** values, char**) {
        *static_cast<QByteArray*>(out) = values[0] != nullptr ? values[0] : "";
        return 0;
    };
    if (sqlite3_exec(handle, sql, result != nullptr ? +keep : nullptr, result, nullptr) ==
        SQLITE_OK) {
        return;
    }
    const Error failure =
        openFailure(sqlite3_extended_errcode(handle), sqlite3_system_errno(handle));
    if (failure.number() == err::NotADatabase) {
        throw damagedDatabase(path);
    }
    throw failure;
}

// A commit writes the database file itself, through a rollback journal
// that SQLite removes once the commit is in the file: a save told as done is
// in the file, whatever is done with the file afterwards, and the journal of
// a commit cut short is found beside the file by every program. A write-ahead
// log would keep commits in a file of their own, found only under the name
// the committing program used, until a checkpoint copies them over. Leaving
// that log needs every other connection closed; one still open is told as a
// database held by another program.
void useRollbackJournal(sqlite3* handle, const QString& path) {
    QByteArray mode;
    probe(handle, "PRAGMA journal_mode=DELETE", path, &mode);
    if (mode != "delete") {
        throw Error(err::DatabaseLocked);
    }
}

// "CONT", "CONT y PARAM", "CONT, PARAM y CAB".
QString namesInText(const QStringList& names) {
    if (names.size() < 2) {
        return names.join(QString());
    }
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") +
           names.last();
}

// Refuses, reading only, a database without one of the tables it must hold:
// another program's file, which nothing may change, its journal mode included.
void checkRequiredTables(Database& db, const QStringList& required) {
    QStringList missing;
    for (const QString& table : required) {
        if (db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                     "AND name = ? COLLATE NOCASE"),
                      {table})
                .toInt() == 0) {
            missing << table;
        }
    }
    if (missing.isEmpty()) {
        return;
    }
    throw Error(err::NotADatabase,
                QStringLiteral("La base de datos '%1' no es la del KVR: le %2 %3.")
                    .arg(db.path(),
                         missing.size() == 1 ? QStringLiteral("falta la tabla")
                                             : QStringLiteral("faltan las tablas"),
                         namesInText(missing)));
}

QString textOf(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::Double) {
        return vb::CStr(value.toDouble());
    }
    return value.toString();
}

// Whether a statement writes the database's content: not a read, not the
// plan of a statement, not the control of a transaction (a BEGIN that takes the write lock at once
// counts as a write to SQLite), not a setting of the connection or a rebuild of the whole file,
// which run as they are.
bool writesTheFile(sqlite3_stmt* stmt) {
    if (sqlite3_stmt_readonly(stmt) != 0 || sqlite3_stmt_isexplain(stmt) != 0) {
        return false;
    }
    const QByteArrayView sql = QByteArrayView(sqlite3_sql(stmt)).trimmed();
    const auto startsWith = [&sql](QByteArrayView word) {
        return sql.size() >= word.size() &&
               qstrnicmp(sql.data(), word.data(), size_t(word.size())) == 0;
    };
    static constexpr QByteArrayView kRunAsTheyAre[] = {"BEGIN",     "COMMIT",  "END",    "ROLLBACK",
                                                       "SAVEPOINT", "RELEASE", "PRAGMA", "VACUUM"};
    return std::none_of(std::begin(kRunAsTheyAre), std::end(kRunAsTheyAre), startsWith);
}

} // namespace

bool sameName(QStringView a, QStringView b) {
    // Case folding maps one character to one, so names of different lengths differ.
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80) {
            return a.compare(b, Qt::CaseInsensitive) == 0;
        }
        x = (x >= u'A' && x <= u'Z') ? char16_t(x + 32) : x;
        y = (y >= u'A' && y <= u'Z') ? char16_t(y + 32) : y;
        if (x != y) {
            return false;
        }
    }
    return true;
}

QString quoted(const QString& name) {
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

// ---- Statement ----

// The idle prepared statements of one connection, by their SQL text. A
// statement in use is never here; one SQL text keeps at most one idle statement.
// When full, the statement idle the longest makes room, so the statements a
// command runs again and again stay prepared however many others ran before.
struct StatementCache {
    struct Idle {
        sqlite3_stmt* stmt = nullptr;
        quint64 keptAt = 0;
    };
    QHash<QString, Idle> idle;
    quint64 kept = 0;

    sqlite3_stmt* take(const QString& sql) { return idle.take(sql).stmt; }

    void keep(const QString& sql, sqlite3_stmt* stmt) {
        // Kept as freshly prepared: no row pending, no value bound.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (idle.contains(sql)) {
            sqlite3_finalize(stmt);
            return;
        }
        constexpr qsizetype kMostIdle = 256;
        if (idle.size() >= kMostIdle) {
            const auto oldest =
                std::min_element(idle.cbegin(), idle.cend(),
                                 [](const Idle& a, const Idle& b) { return a.keptAt < b.keptAt; });
            sqlite3_finalize(oldest->stmt);
            idle.erase(oldest);
        }
        idle.insert(sql, Idle{stmt, ++kept});
    }

    ~StatementCache() {
        for (const Idle& entry : std::as_const(idle)) {
            sqlite3_finalize(entry.stmt);
        }
    }
};

Statement::Statement(Database& db, const QString& sql) : db_(&db), sql_(sql), cache_(db.cache_) {
    stmt_ = db.cache_->take(sql);
    if (stmt_) {
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), static_cast<int>(utf8.size()),
                                      &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        db.raise(rc);
    }
}

Statement::Statement(Database& db, sqlite3_stmt* prepared) : db_(&db), stmt_(prepared) {}

Statement::~Statement() {
    if (!stmt_) {
        return;
    }
    if (const std::shared_ptr<StatementCache> cache = cache_.lock()) {
        cache->keep(sql_, stmt_);
    } else {
        sqlite3_finalize(stmt_); // its database is closing
    }
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), sql_(std::move(other.sql_)),
      cache_(std::move(other.cache_)) {}

void Statement::bind(int index, const QVariant& value) {
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt_, index, value.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::Char:
        case QMetaType::SChar:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QDate: {
            const QByteArray text = isoDate(value.toDate()).toUtf8();
            rc = sqlite3_bind_text(stmt_, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray text = isoDateTime(value.toDateTime()).toUtf8();
            rc = sqlite3_bind_text(stmt_, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(stmt_, index, bytes.constData(), static_cast<int>(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) {
        db_->raise(rc);
    }
}

void Statement::bindAll(const Params& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        bind(static_cast<int>(i) + 1, params[i]);
    }
}

bool Statement::step() {
    if (sqlite3_stmt_busy(stmt_) == 0 && writesTheFile(stmt_)) {
        if (!db_->inTransaction()) {
            Transaction own(*db_);
            db_->beforeWrite(stmt_);
            const bool row = stepOnce();
            own.commit();
            return row;
        }
        db_->beforeWrite(stmt_);
    }
    return stepOnce();
}

bool Statement::stepOnce() {
    // The system's error of a failed read or write, which SQLite does not
    // always keep: cleared first, so only this step's own failure is read.
    errno = 0;
    const int rc = sqlite3_step(stmt_);
    const int systemError = errno;
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    const int extended = sqlite3_extended_errcode(db_->handle());
    sqlite3_reset(stmt_);
    db_->raise(extended != SQLITE_OK ? extended : rc, systemError);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::resetForRebinding() {
    sqlite3_reset(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int index) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, index));
}

QString Statement::declaredType(int index) const {
    const char* declared = sqlite3_column_decltype(stmt_, index);
    return declared ? QString::fromUtf8(declared) : QString();
}

QVariant Statement::column(int index) const {
    switch (stored(index)) {
    case Stored::Integer:
        return QVariant::fromValue<qlonglong>(integer(index));
    case Stored::Real:
        return real(index);
    case Stored::Text: {
        const QByteArrayView text = utf8(index);
        return QString::fromUtf8(text.data(), text.size());
    }
    case Stored::Blob:
        return blob(index).toByteArray();
    case Stored::Null:
        break;
    }
    return {};
}

Stored Statement::stored(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
        return Stored::Integer;
    case SQLITE_FLOAT:
        return Stored::Real;
    case SQLITE_TEXT:
        return Stored::Text;
    case SQLITE_BLOB:
        return Stored::Blob;
    default:
        return Stored::Null;
    }
}

qint64 Statement::integer(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

double Statement::real(int index) const {
    return sqlite3_column_double(stmt_, index);
}

// The pointer first, then the size, as SQLite asks: the size is that of the
// form the pointer was taken in.
QByteArrayView Statement::utf8(int index) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return {data, sqlite3_column_bytes(stmt_, index)};
}

QByteArrayView Statement::blob(int index) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
    return {data, sqlite3_column_bytes(stmt_, index)};
}

// ---- Query ----

Query::Query(Database& db, const QString& sql, const Params& params) : stmt_(db, sql) {
    stmt_.bindAll(params);
    for (int i = 0; i < stmt_.columnCount(); ++i) {
        names_ << stmt_.columnName(i);
    }
}

bool Query::next() {
    return stmt_.step();
}

int Query::indexOf(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i) {
        if (sameName(names_.at(i), name)) {
            return i;
        }
    }
    return -1;
}

QVariant Query::value(const QString& name) const {
    const int index = indexOf(name);
    if (index < 0) {
        throw Error(err::ItemNotFound,
                    standardDescription(err::ItemNotFound) + QStringLiteral(" (") + name + u')');
    }
    return stmt_.column(index);
}

QString Query::text(int index) const {
    return textOf(value(index));
}

QString Query::text(const QString& name) const {
    return textOf(value(name));
}

// ---- Database ----

Database::Database(sqlite3* handle, QString path)
    : db_(handle), path_(std::move(path)), cache_(std::make_shared<StatementCache>()) {}

Database::~Database() {
    cache_.reset(); // the idle statements finalized; one still in use finalizes itself
    sqlite3_close_v2(db_);
}

std::unique_ptr<Database> Database::openWith(const QString& path, int flags,
                                             const OpenOptions& options) {
    sqlite3* handle = nullptr;
    // A connection is used by one thread only, so it needs no lock of its
    // own: without one, reading a column costs no lock and unlock each time.
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<Database> db(new Database(handle, path));
    if (rc != SQLITE_OK) {
        if ((rc & 0xFF) == SQLITE_CANTOPEN && QFileInfo::exists(path)) {
            // The file is there but could not be opened: refused to us, or the disk failed.
            throw openFailure(sqlite3_extended_errcode(handle), sqlite3_system_errno(handle));
        }
        db->raise(rc);
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, options.busyTimeoutMs);
    // The journal a savepoint keeps (every command nests one in the save's
    // transaction) stays in memory: on disk, each row written inside a long
    // savepoint cost a write to a temporary file.
    sqlite3_exec(handle, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    registerSqlFunctions(handle);
    // Every statement prepared tells the tables it writes (WriteWatch).
    sqlite3_set_authorizer(handle, &Database::noteWrites, db.get());
    // A transaction's mark is its own: the next one marks the file anew.
    sqlite3_commit_hook(
        handle,
        [](void* connection) {
            static_cast<Database*>(connection)->mark_.reset();
            return 0;
        },
        db.get());
    sqlite3_rollback_hook(
        handle, [](void* connection) { static_cast<Database*>(connection)->mark_.reset(); },
        db.get());
    return db;
}

std::unique_ptr<Database> Database::open(const QString& path, const OpenOptions& options) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        throw Error(err::FileMissing,
                    QStringLiteral("No se pudo encontrar el archivo '%1'.").arg(path));
    }
    const JournalStanding journal = checkHeader(path);
    auto db = openWith(path, SQLITE_OPEN_READWRITE, options);
    if (sqlite3_db_readonly(db->handle(), "main") == 1) {
        throw readOnlyDatabase(path, journal);
    }
    // Probe: read the schema, put the journal in the file's own keeping and
    // take the write lock once, so a file held by another program is refused
    // now rather than at the first save. A damaged file, a full disk or a
    // failing one fail here too, and are told apart from a lock. Before the
    // first write, the file is checked to be the one the caller asks for.
    probe(db->handle(), "SELECT count(*) FROM sqlite_master", path);
    checkRequiredTables(*db, options.requiredTables);
    if (options.quickCheck) {
        db->checkIntact();
    }
    db->identity_ = fileIdentityAt(path);
    useRollbackJournal(db->handle(), path);
    probe(db->handle(), "BEGIN IMMEDIATE; ROLLBACK;", path);
    return db;
}

std::unique_ptr<Database> Database::create(const QString& path, const OpenOptions& options) {
    // An existing file is checked as at an open: a journal left beside it
    // must be its own.
    if (QFileInfo(path).size() > 0) {
        checkHeader(path);
    }
    auto db = openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options);
    db->identity_ = fileIdentityAt(path);
    useRollbackJournal(db->handle(), path);
    return db;
}

std::unique_ptr<Database> Database::snapshot() {
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
    if (bytes == nullptr) {
        const int rc = sqlite3_errcode(db_);
        if (rc != SQLITE_OK) {
            raise(rc);
        }
        throw Error(err::OutOfMemory);
    }
    std::unique_ptr<Database> copy;
    try {
        copy = openWith(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, {});
    } catch (...) {
        sqlite3_free(bytes);
        throw;
    }
    const int rc =
        sqlite3_deserialize(copy->handle(), "main", bytes, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK) {
        copy->raise(rc); // the bytes are freed by SQLite on failure too
    }
    copy->path_ = path_;
    copy->inMemory_ = true;
    return copy;
}

Database::Whereabouts Database::whereabouts() const {
    if (inMemory_) {
        return Whereabouts::AtPath;
    }
    const std::optional<FileIdentity> atPath = fileIdentityAt(path_);
    if (!atPath) {
        return Whereabouts::Moved;
    }
    return identity_ && atPath == identity_ ? Whereabouts::AtPath : Whereabouts::Replaced;
}

void Database::checkStillAtPath() const {
    if (!isStillAtPath()) {
        throw notAtPathError();
    }
}

void Database::checkCommittedAtPath() const {
    if (!isStillAtPath()) {
        throw committedAwayError();
    }
}

Error Database::notAtPathError() const {
    if (whereabouts() == Whereabouts::Moved) {
        return Error(err::FileMissing,
                     QStringLiteral("La base de datos %1 ya no está en esa ruta: fue movida, "
                                    "renombrada o borrada mientras el programa la tenía abierta. "
                                    "No se grabó nada. Devuelva el archivo a su lugar y vuelva a "
                                    "intentarlo.")
                         .arg(path_));
    }
    // Its name now leads to another file: the one this program wrote in can
    // no longer be reached by it, so the way out is the file now there.
    return Error(err::FileMissing,
                 QStringLiteral("La base de datos %1 fue reemplazada por otro archivo mientras el "
                                "programa la tenía abierta. No se grabó nada, y lo que no se "
                                "grabó ya no se puede grabar. Salga del programa y vuelva a "
                                "entrar para trabajar con el archivo que ahora está en esa ruta.")
                     .arg(path_));
}

Error Database::committedAwayError() const {
    if (whereabouts() == Whereabouts::Moved) {
        // Put back, the file holds the commit: the user looks before doing
        // again what may already be there (a copy sent twice).
        return Error(err::FileMissing,
                     QStringLiteral("La base de datos %1 ya no está en esa ruta: fue movida, "
                                    "renombrada o borrada mientras se grababa. Lo grabado quedó "
                                    "en ese archivo y no en esa ruta. Devuelva el archivo a su "
                                    "lugar y compruebe lo grabado antes de volver a intentarlo.")
                         .arg(path_));
    }
    return Error(err::FileMissing,
                 QStringLiteral("La base de datos %1 fue reemplazada por otro archivo mientras se "
                                "grababa. Lo grabado quedó en el archivo reemplazado y no en el "
                                "que ahora está en esa ruta. Salga del programa y vuelva a entrar "
                                "para trabajar con el archivo que ahora está en esa ruta.")
                     .arg(path_));
}

Error Database::failure(int resultCode, const QString& message, int systemError) const {
    // SQLite refuses to write into a file whose name no longer leads to it,
    // and a commit whose journal the file's folder cannot take: both are
    // told with their cause rather than as a read-only database.
    if (resultCode == SQLITE_READONLY_DBMOVED) {
        return notAtPathError();
    }
    if (resultCode == SQLITE_READONLY_DIRECTORY) {
        return Error(err::ReadOnly,
                     QStringLiteral("No se puede escribir en la carpeta %1, donde está la base de "
                                    "datos %2: cada grabación crea allí su diario. Pida permiso "
                                    "de escritura en esa carpeta y vuelva a intentarlo.")
                         .arg(QFileInfo(path_).absolutePath(), path_));
    }
    return errorFor(resultCode, message, systemError);
}

void Database::raise(int resultCode, int systemError) const {
    throw failure(resultCode, QString::fromUtf8(sqlite3_errmsg(db_)),
                  failedCallError(sqlite3_system_errno(db_), systemError));
}

void Database::checkIntact() {
    // The quick check walks every page of every table and index; it leaves
    // out only the agreement of an index with its table. A page damaged
    // beyond reading fails the check itself, and is told the same way.
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> check(raw, &sqlite3_finalize);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
            if (result != nullptr && qstrcmp(result, "ok") == 0) {
                check.reset();
                intactAtVersion_ = dataVersion();
                return;
            }
        }
    }
    const int extended = sqlite3_extended_errcode(db_);
    const int primary = extended & 0xFF;
    if (rc == SQLITE_ROW || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        throw damagedDatabase(path_);
    }
    throw openFailure(extended, sqlite3_system_errno(db_));
}

int Database::execute(const QString& sql, const Params& params) {
    Statement stmt(*this, sql);
    stmt.bindAll(params);
    while (stmt.step()) {
    }
    return sqlite3_changes(db_);
}

void Database::executeScript(const QString& sql) {
    // Statement by statement, each prepared once the ones before it ran (a
    // script may make the table its next statement writes in), and each run
    // as a statement of its own is, its writes marked as theirs.
    const QByteArray utf8 = sql.toUtf8();
    const char* next = utf8.constData();
    while (next != nullptr && *next != '\0') {
        sqlite3_stmt* prepared = nullptr;
        const int rc = sqlite3_prepare_v2(db_, next, -1, &prepared, &next);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(prepared);
            raise(rc);
        }
        if (prepared == nullptr) {
            continue; // only blanks or a comment
        }
        Statement statement(*this, prepared);
        while (statement.step()) {
        }
    }
}

void Database::beforeWrite(sqlite3_stmt* stmt) {
    markBeforeWrite();
    if (!watches_.empty()) {
        const QStringList written = tablesWrittenBy(stmt);
        // A step may end its own watch or another: each of the watches as they stand now.
        for (WriteWatch* watch : std::vector<WriteWatch*>(watches_)) {
            if (std::find(watches_.begin(), watches_.end(), watch) != watches_.end()) {
                watch->beforeWriting(written);
            }
        }
    }
}

int Database::noteWrites(void* connection, int action, const char* table, const char*, const char*,
                         const char*) {
    QStringList* noting = static_cast<Database*>(connection)->noting_;
    if (noting != nullptr && table != nullptr &&
        (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE)) {
        const QString name = QString::fromUtf8(table);
        if (!noting->contains(name, Qt::CaseInsensitive)) {
            noting->append(name);
        }
    }
    return SQLITE_OK;
}

const QStringList& Database::tablesWrittenBy(sqlite3_stmt* stmt) {
    const QByteArray sql(sqlite3_sql(stmt));
    if (const auto known = writtenBy_.constFind(sql); known != writtenBy_.cend()) {
        return *known;
    }
    // Prepared once more for SQLite to tell its tables: a statement keeps
    // no list of them.
    QStringList written;
    noting_ = &written;
    sqlite3_stmt* again = nullptr;
    const int rc =
        sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()), &again, nullptr);
    noting_ = nullptr;
    sqlite3_finalize(again);
    if (rc != SQLITE_OK) {
        raise(rc);
    }
    return *writtenBy_.insert(sql, written);
}

void Database::markBeforeWrite() {
    if (mark_) {
        if (!markMayBeUndone_) {
            return;
        }
        markMayBeUndone_ = false;
        if (markSeenBy(db_) == mark_) {
            return;
        }
    }
    if (const int rc = markTransaction(db_); rc != SQLITE_OK) {
        raise(rc);
    }
    mark_ = markSeenBy(db_);
}

Query Database::query(const QString& sql, const Params& params) {
    return Query(*this, sql, params);
}

QVariant Database::scalar(const QString& sql, const Params& params) {
    Query q(*this, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

void Database::checkIntactSinceOthersWrote() {
    if (!intactAtVersion_ || *intactAtVersion_ != dataVersion()) {
        checkIntact();
    }
}

qint64 Database::dataVersion() {
    Statement version(*this, QStringLiteral("PRAGMA data_version"));
    return version.step() ? version.integer(0) : -1;
}

int Database::schemaVersion() {
    Statement version(*this, QStringLiteral("PRAGMA schema_version"));
    return version.step() ? static_cast<int>(version.integer(0)) : 0;
}

bool Database::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

// ---- Transaction ----

Transaction::Transaction(Database& db, Kind kind) : db_(db) {
    if (db.inTransaction()) {
        savepoint_ = db.nextSavepointName();
        db.executeScript(QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        db.executeScript(kind == Kind::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                                 : QStringLiteral("BEGIN"));
    }
}

Transaction::~Transaction() {
    if (!active_) {
        return;
    }
    try {
        if (savepoint_.isEmpty()) {
            db_.executeScript(QStringLiteral("ROLLBACK"));
        } else {
            db_.markMayBeUndone_ = true;
            db_.executeScript(QStringLiteral("ROLLBACK TO ") + savepoint_ +
                              QStringLiteral("; RELEASE ") + savepoint_);
        }
    } catch (const Error&) {
        // A rollback that fails leaves nothing more to undo here.
    }
}

void Transaction::commit() {
    if (!active_) {
        return;
    }
    if (!savepoint_.isEmpty()) {
        db_.executeScript(QStringLiteral("RELEASE ") + savepoint_);
        active_ = false;
        return;
    }
    // SQLite commits into the file it opened wherever it went, and checks
    // the path only when a transaction makes its journal: a file taken away
    // after the command's first write would take the commit with it. Refused
    // here, the transaction is rolled back as it is destroyed.
    db_.checkStillAtPath();
    db_.executeScript(QStringLiteral("COMMIT"));
    active_ = false;
    landed_ = true;
    // Taken away while the commit wrote: the commit went with the file.
    db_.checkCommittedAtPath();
}

} // namespace kvr::db
