#include "registration_moments.h"

#include "db_database.h"
#include "error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <ostream>
#include <sqlite3.h>
#include <sstream>

namespace kvr::test {

namespace {

QStringList without(const QStringList& from, const QStringList& gone) {
    QStringList out;
    for (const QString& entry : from) {
        if (!gone.contains(entry)) {
            out << entry;
        }
    }
    return out;
}

} // namespace

const char* nameOf(RegistrationMoment moment) {
    switch (moment) {
    case RegistrationMoment::KilledWhileCommitting:
        return "killed while committing";
    case RegistrationMoment::ReportRefused:
        return "report refused";
    case RegistrationMoment::CommitRefused:
        return "commit refused";
    case RegistrationMoment::KilledAfterCommit:
        return "killed after the commit";
    case RegistrationMoment::PrintFailsAfterCommit:
        return "print fails after the commit";
    }
    return "";
}

std::vector<RegistrationMoment> registrationMoments(bool prints) {
    std::vector<RegistrationMoment> moments{
        RegistrationMoment::KilledWhileCommitting, RegistrationMoment::ReportRefused,
        RegistrationMoment::CommitRefused, RegistrationMoment::KilledAfterCommit};
    if (prints) {
        moments.push_back(RegistrationMoment::PrintFailsAfterCommit);
    }
    return moments;
}

std::string nameOfMoment(const testing::TestParamInfo<RegistrationMoment>& info) {
    return QString::fromLatin1(nameOf(info.param)).replace(u' ', u'_').toStdString();
}

namespace {

// The files the SPOOL rows of a database name; a journal left beside it is
// played back first, as the next program to open it does. A database that
// another connection holds for writing is waited for `waitMs` (3051 after).
QStringList spoolRows(const QString& database, int waitMs = db::OpenOptions{}.busyTimeoutMs) {
    QStringList rows;
    const std::unique_ptr<db::Database> db = db::Database::open(database, {waitMs});
    db::Query query = db->query(QStringLiteral("SELECT trim(Archivo) FROM SPOOL ORDER BY 1"));
    while (query.next()) {
        rows << query.text(0);
    }
    return rows;
}

// Messages that tell each box to `seen` before `answering` answers it.
class WatchedMessages final : public Messages {
public:
    WatchedMessages(Messages& answering, std::function<void(const MessageBox&)> seen)
        : answering_(answering), seen_(std::move(seen)) {}
    Answer show(const MessageBox& box) override {
        seen_(box);
        return answering_.show(box);
    }

private:
    Messages& answering_;
    std::function<void(const MessageBox&)> seen_;
};

} // namespace

QStringList registeredReportsIn(const QString& folder) {
    static const QRegularExpression kRegistered(QStringLiteral("^[0-9]{8}\\.PRN$"));
    return QDir(folder).entryList(QDir::Files, QDir::Name).filter(kRegistered);
}

Registered registeredIn(const QString& database, const QString& reportFolder) {
    return {registeredReportsIn(reportFolder), spoolRows(database)};
}

Registered addedTo(const Registered& before, const Registered& after) {
    return {without(after.reports, before.reports), without(after.rows, before.rows)};
}

void PrintTo(const Registered& registered, std::ostream* out) {
    *out << "reports {" << registered.reports.join(", ").toStdString() << "}, SPOOL rows {"
         << registered.rows.join(", ").toStdString() << "}";
}

Registered promisedAfter(RegistrationMoment moment, const QString& report) {
    switch (moment) {
    case RegistrationMoment::KilledWhileCommitting:
        return {{report}, {}}; // the report alone harms nothing
    case RegistrationMoment::ReportRefused:
    case RegistrationMoment::CommitRefused:
        return {};
    case RegistrationMoment::KilledAfterCommit:
    case RegistrationMoment::PrintFailsAfterCommit:
        return {{report}, {report}};
    }
    return {};
}

Registered promisedAfterPuttingBack(Moment moment, const QString& report) {
    return moment == Moment::AtCommit ? Registered{{report}, {report}} : Registered{};
}

AtRegistrationMoment::AtRegistrationMoment(RegistrationMoment moment, const QString& database,
                                           const QString& reportFolder, const QString& report,
                                           const QString& printTarget)
    : moment_(moment), database_(database), reportFolder_(reportFolder), report_(report),
      printTarget_(printTarget), journalNames_(journalNamesOf(database)),
      before_(registeredIn(database, reportFolder)) {
    switch (moment) {
    case RegistrationMoment::ReportRefused:
        came_ = QDir(reportFolder).mkdir(report);
        break;
    case RegistrationMoment::CommitRefused: {
        // A reader in the middle of its rows holds the database: the commit
        // cannot take the file for itself.
        const QByteArray name = QFile::encodeName(database);
        came_ = sqlite3_open_v2(name.constData(), &reader_, SQLITE_OPEN_READONLY, nullptr) ==
                    SQLITE_OK &&
                sqlite3_prepare_v2(reader_, "SELECT name FROM sqlite_master", -1, &reading_,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(reading_) == SQLITE_ROW;
        break;
    }
    default:
        watch_ = std::make_unique<JournalWatch>(
            [this](JournalEvent event, const QString& journal) { seen(event, journal); });
        break;
    }
}

AtRegistrationMoment::~AtRegistrationMoment() {
    watch_.reset();
    sqlite3_finalize(reading_);
    sqlite3_close(reader_);
    if (moment_ == RegistrationMoment::ReportRefused) {
        QDir(reportFolder_).rmdir(report_);
    }
    if (moment_ == RegistrationMoment::PrintFailsAfterCommit) {
        QDir().rmdir(printTarget_);
    }
}

bool AtRegistrationMoment::came() const {
    return came_;
}

void AtRegistrationMoment::seen(JournalEvent event, const QString& journal) {
    const JournalEvent at = moment_ == RegistrationMoment::KilledWhileCommitting
                                ? JournalEvent::Removing
                                : JournalEvent::Removed;
    if (came_ || event != at || !journalNames_.contains(journal)) {
        return;
    }
    came_ = true;
    if (moment_ == RegistrationMoment::PrintFailsAfterCommit) {
        // What the print writes cannot take its name.
        QDir().mkpath(printTarget_);
        return;
    }
    // The disk as a kill leaves it: the database file with its journal, if
    // any (played back when the copy is opened), and the reports in place.
    QFile::copy(database_, killedDatabase());
    if (event == JournalEvent::Removing) {
        QFile::copy(journal, killedDatabase() + QStringLiteral("-journal"));
    }
    reportsAtKill_ = registeredReportsIn(reportFolder_);
}

QString AtRegistrationMoment::killedDatabase() const {
    return killed_.filePath(QStringLiteral("killed.db"));
}

Messages& AtRegistrationMoment::watching(Messages& answering) {
    watching_ = std::make_unique<WatchedMessages>(answering, [this](const MessageBox& box) {
        whileTold_.emplace_back(box.text, addedNow());
    });
    return *watching_;
}

std::optional<Registered> AtRegistrationMoment::addedNow() const {
    try {
        return addedTo(before_, {registeredReportsIn(reportFolder_), spoolRows(database_, 0)});
    } catch (const Error&) {
        return std::nullopt; // the run still holds the database
    }
}

testing::AssertionResult AtRegistrationMoment::toldOnceSettled() const {
    const std::optional<Registered> after = addedNow();
    for (const auto& [text, then] : whileTold_) {
        if (then != after) {
            std::ostringstream out;
            out << "while \"" << text.toStdString() << "\" was shown the disk held ";
            if (then) {
                PrintTo(*then, &out);
            } else {
                out << "a database the run still held";
            }
            return testing::AssertionFailure() << out.str();
        }
    }
    return testing::AssertionSuccess();
}

Registered AtRegistrationMoment::left() const {
    const Registered now = reportsAtKill_ ? Registered{*reportsAtKill_, spoolRows(killedDatabase())}
                                          : registeredIn(database_, reportFolder_);
    return addedTo(before_, now);
}

} // namespace kvr::test
