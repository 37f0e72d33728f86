#include "command.h"
#include "displaced_database.h"
#include "error.h"
#include "error_number.h"
#include "temp_database.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

int users(db::Database& db) {
    return db.scalar("SELECT count(*) FROM CLAVES").toInt();
}

TEST(Command, ACommandLandsWholeOrNotAtAllAndAFailureIsShown) {
    test::TempDatabase fixture;
    db::Database& db = fixture.db();
    ScriptedMessages messages;
    const auto addTwo = [&](const char* second) {
        return runCommand(db, messages, "Socios", [&] {
            db.execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ana', '1')");
            db.execute(second);
        });
    };
    EXPECT_FALSE(addTwo("INSERT INTO NOEXISTE VALUES (1)"));
    EXPECT_EQ(users(db), 0); // the first insert was rolled back with the failing one
    ASSERT_EQ(messages.shown().size(), 1u);
    const MessageBox& shown = messages.shown()[0];
    EXPECT_TRUE(shown.text.startsWith("Error Número : 3078\n")) << shown.text.toStdString();
    EXPECT_EQ(shown.title, "Socios");
    EXPECT_EQ(shown.icon, Icon::Critical);
    EXPECT_EQ(shown.buttons, Buttons::Ok);

    EXPECT_TRUE(addTwo("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('luis', '0')"));
    EXPECT_EQ(users(db), 2);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(db.inTransaction());

    // Inside a command already running, a failing one undoes only its own part.
    EXPECT_TRUE(runCommand(db, messages, "Socios", [&] {
        db.execute("DELETE FROM CLAVES WHERE Usuario = 'luis'");
        EXPECT_FALSE(runCommand(
            db, messages, "Detalle", [&] { db.execute("INSERT INTO NOEXISTE VALUES (1)"); },
            Icon::None));
    }));
    EXPECT_EQ(users(db), 1);
    EXPECT_EQ(messages.shown().back().title, "Detalle");
    EXPECT_EQ(messages.shown().back().icon, Icon::None);
}

TEST(Command, ACommandWithItsOwnWordingShowsItsFailureItself) {
    test::TempDatabase fixture;
    db::Database& db = fixture.db();
    std::vector<int> failures;
    const auto show = [&](const Error& e) { failures.push_back(e.number()); };
    EXPECT_FALSE(runCommand(
        db,
        [&] {
            db.execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ana', '1')");
            throw Error(380);
        },
        show));
    EXPECT_EQ(users(db), 0); // rolled back
    EXPECT_EQ(failures, std::vector<int>{380});
    EXPECT_TRUE(runCommand(
        db, [&] { db.execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ana', '1')"); }, show));
    EXPECT_EQ(users(db), 1);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_FALSE(db.inTransaction());
}

// The database file moved away, or replaced by another file, while the
// program has it open: a command runs nothing and says where the file went
// and what to do, and so does a statement that writes outside any command.
TEST(Command, ADatabaseMovedOrReplacedRunsNothingAndIsToldAsSuch) {
    for (const test::Displacement how : {test::Displacement::Moved, test::Displacement::Replaced}) {
        SCOPED_TRACE(test::nameOf(how));
        test::TempDatabase fixture;
        db::Database& db = fixture.db();
        ScriptedMessages messages;
        test::displace(fixture.path(), how);
        const QString told = test::displacedText(fixture.path(), how);

        bool ran = false;
        EXPECT_FALSE(runCommand(db, messages, "Socios", [&] {
            ran = true;
            db.execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ana', '1')");
        }));
        EXPECT_FALSE(ran);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Error Número : 3024\n" + told);
        EXPECT_FALSE(db.inTransaction());

        try {
            db.execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ana', '1')");
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 3024);
            EXPECT_EQ(e.description(), told);
        }
        EXPECT_EQ(users(db), 0);
    }
}

// The database file moved away or replaced while a command writes. Taken
// once the command has written its first page, the command is rolled back:
// nothing lands in either file. Taken once the commit has written the file,
// the commit is in the file that went away and the command says so. Either
// way it is never told as done, whether it runs as a command of a window or
// in a transaction of its own (mendero, the host's send, the imports).
TEST(Command, ADatabaseTakenAwayDuringACommandIsNeverToldAsDone) {
    const struct {
        test::Displacement how;
        test::Moment moment;
        int inTheFileThatWent; // users in the file the command opened, afterwards
    } cases[] = {
        {test::Displacement::Moved, test::Moment::WhileWriting, 0},
        {test::Displacement::Replaced, test::Moment::WhileWriting, 0},
        {test::Displacement::Moved, test::Moment::AtCommit, 1},
        {test::Displacement::Replaced, test::Moment::AtCommit, 1},
    };
    for (const auto& c : cases) {
        for (const bool window : {true, false}) {
            SCOPED_TRACE(std::string(test::nameOf(c.how)) + ", " + test::nameOf(c.moment) +
                         (window ? ", a window's command" : ", a transaction of its own"));
            test::TempDatabase fixture;
            db::Database& db = fixture.db();
            const QString path = fixture.path();
            const QString told = test::toldText(path, c.how, c.moment);
            const auto write = [&] {
                db.execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ana', '1')");
            };
            const test::DisplacedDuringCommand displaced(path, c.how, c.moment);

            if (window) {
                ScriptedMessages messages;
                EXPECT_FALSE(runCommand(db, messages, "Socios", write));
                ASSERT_EQ(messages.shown().size(), 1u);
                EXPECT_EQ(messages.shown()[0].text, "Error Número : 3024\n" + told);
            } else {
                const std::optional<Error> failed = test::errorOf([&] {
                    db::Transaction transaction(db, db::Transaction::Kind::Immediate);
                    write();
                    transaction.commit();
                });
                ASSERT_TRUE(failed);
                EXPECT_EQ(failed->number(), 3024);
                EXPECT_EQ(failed->description(), told);
            }
            ASSERT_TRUE(displaced.displaced());
            EXPECT_FALSE(db.inTransaction());
            EXPECT_EQ(users(db), c.inTheFileThatWent);
            for (const char* beside : {"-journal", "-wal"}) {
                EXPECT_FALSE(QFileInfo::exists(path + beside)) << beside;
            }
            if (c.how == test::Displacement::Replaced) {
                EXPECT_EQ(users(*db::Database::open(path, {50})), 0);
            } else {
                EXPECT_FALSE(QFileInfo::exists(path));
            }
        }
    }
}

TEST(Command, TheFirstFailedCheckIsShownAndNamesItsField) {
    ScriptedMessages messages;
    std::vector<QString> ran;
    const auto check = [&](const char* name, bool fails) {
        return Check{[&ran, name, fails] {
                         ran.push_back(name);
                         return fails;
                     },
                     QString("Falta ") + name, QString("txt") + name};
    };
    EXPECT_EQ(firstFailedCheck({check("Ruc", false), check("Fecha", true), check("Monto", true)},
                               messages, "Vehículos"),
              std::optional<QString>("txtFecha"));
    EXPECT_EQ(ran, (std::vector<QString>{"Ruc", "Fecha"})); // the rest do not run
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"Falta Fecha", "Vehículos", Buttons::Ok, Icon::Critical, 0}));
    EXPECT_EQ(firstFailedCheck({check("Ruc", false)}, messages, "Vehículos"), std::nullopt);
    EXPECT_EQ(messages.shown().size(), 1u);
}

} // namespace
