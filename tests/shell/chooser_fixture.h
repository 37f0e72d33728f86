#pragma once

#include "db_schema.h"
#include "error.h"
#include "messages.h"
#include "recording_form.h"
#include "return_deletion.h"
#include "session.h"
#include "status_panels.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <gtest/gtest.h>

namespace kvr::test {

// Two taxpayers of the user "ana" and "beto", with working returns of 2006
// (and one of 2005) and sent copies, each with a row in every table that
// holds a return. Beto's RUC and both names carry trailing blanks, as host
// data may.
inline const QString kRucAna = QStringLiteral("20100070970");
inline const QString kRucBeto = QStringLiteral("20131312955 ");
inline const QString kRucSinCont = QStringLiteral("20999999991"); // CONT type 1 only

class ChooserFixture : public testing::Test {
protected:
    UpgradedDatabase fixture;
    Session session;
    StatusPanels panels;
    TestServices testServices;
    AppServices& services = testServices.services;
    ScriptedMessages& messages = testServices.messages;
    FormRegistry& registry = services.forms;
    FormLog log;

    // The sent-return chooser whose copy the return form is showing.
    const ReturnChooserModel* gfrmContAbrirEnv() const { return services.openSentChooser; }

    void SetUp() override {
        session.connection.gdbBase = db::Database::open(fixture.path(), {200});
        session.connection.gsUsuario = QStringLiteral("ana");
        db::Database& db = *session.connection.gdbBase;
        db.execute(QStringLiteral("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ana', '1'), "
                                  "('beto', '2'), ('jefe', '0')"));
        const QString cont =
            QStringLiteral("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES "
                           "(?, ?, ?, ?)");
        db.execute(cont, {6, kRucAna, "ana", "ANDINA S.A.  "});
        db.execute(cont, {6, kRucBeto, "beto", "BOREAL S.R.L. "});
        db.execute(cont, {1, kRucSinCont, "ana", "SIN RUC"});

        const QString cab = QStringLiteral(
            "INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, estado, cNumero) "
            "VALUES (6, ?, ?, '0QZN', ?, '0')");
        db.execute(cab, {kRucAna, "2006", 0});
        db.execute(cab, {kRucBeto, "2006", 9});
        db.execute(cab, {kRucAna, "2005", 0});
        db.execute(cab, {kRucSinCont, "2006", 0});
        for (const auto& [ruc, periodo] : workingReturns()) {
            for (const QString& table : finalReturnTables()) {
                if (table != u"CAB") {
                    addRow(table, ruc, periodo);
                }
            }
        }

        const QString hcab = QStringLiteral(
            "INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, NORDEN, "
            "FEC_ENV, CONTROL) VALUES (6, ?, '2006', '0QZN', ?, ?, ?, ?)");
        db.execute(hcab, {kRucAna, "001", 12345.0, "2007-03-01", " C-0001 "});
        db.execute(hcab, {kRucAna, "002", QVariant(), "2007-04-10", "C-0002"});
        db.execute(hcab, {kRucBeto, "001", 0.0, "2007-02-01", "C-0003"});
        for (const auto& [ruc, correl] : sentCopies()) {
            for (const QString& table : historyReturnTables()) {
                if (table != u"HCAB") {
                    addRow(table, ruc, QStringLiteral("2006"), correl);
                }
            }
        }
    }

    static std::vector<std::pair<QString, QString>> workingReturns() {
        return {{kRucAna, "2006"}, {kRucBeto, "2006"}, {kRucAna, "2005"}};
    }
    static std::vector<std::pair<QString, QString>> sentCopies() {
        return {{kRucAna, "001"}, {kRucAna, "002"}, {kRucBeto, "001"}};
    }

    // One row of a return (or of a sent copy) in a table: the key columns
    // filled, every other column left Null.
    void addRow(const QString& table, const QString& ruc, const QString& periodo,
                const QString& correl = {}) {
        db::Database& db = *session.connection.gdbBase;
        QStringList names;
        db::Params values;
        QStringList key = db::keyColumns(db, table);
        key << QStringLiteral("TIP_DOC_D") << QStringLiteral("DOC_ID_D")
            << QStringLiteral("PERIODO") << QStringLiteral("FORMULARIO");
        if (!correl.isEmpty()) {
            key << QStringLiteral("CORREL");
        }
        for (const db::ColumnInfo& c : db::columnsOf(db, table)) {
            if (!key.contains(c.name, Qt::CaseInsensitive)) {
                continue;
            }
            names << db::quoted(c.name);
            const QString name = c.name.toUpper();
            if (name == u"TIP_DOC_D") {
                values.push_back(6);
            } else if (name == u"DOC_ID_D") {
                values.push_back(ruc);
            } else if (name == u"PERIODO") {
                values.push_back(periodo);
            } else if (name == u"FORMULARIO") {
                values.push_back(QStringLiteral("0QZN"));
            } else if (name == u"CORREL") {
                values.push_back(correl);
            } else if (c.type == db::ColumnType::Date) {
                values.push_back(QStringLiteral("2006-12-31"));
            } else if (db::isTextType(c.type)) {
                values.push_back(QStringLiteral("1"));
            } else {
                values.push_back(1);
            }
        }
        db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(db::quoted(table), names.join(u','),
                            QStringList(names.size(), QStringLiteral("?")).join(u',')),
                   values);
    }

    // Rows of a return (correl empty) or of a sent copy in a table.
    int count(const QString& table, const QString& ruc, const QString& periodo,
              const QString& correl = {}) {
        QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE TIP_DOC_D = 6 AND "
                                     "DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = '0QZN'")
                          .arg(db::quoted(table));
        db::Params params{ruc, periodo};
        if (!correl.isEmpty()) {
            sql += QStringLiteral(" AND CORREL = ?");
            params.push_back(correl);
        }
        return session.connection.gdbBase->scalar(sql, params).toInt();
    }

    // The tables of `tables` that hold that many rows of the return or copy.
    QStringList tablesHolding(const QStringList& tables, int rows, const QString& ruc,
                              const QString& periodo, const QString& correl = {}) {
        QStringList out;
        for (const QString& table : tables) {
            if (count(table, ruc, periodo, correl) == rows) {
                out << table;
            }
        }
        return out;
    }

    void failDeletesOn(const QString& table) {
        session.connection.gdbBase->executeScript(
            QStringLiteral("CREATE TRIGGER test_refuse_delete BEFORE DELETE ON %1 BEGIN SELECT "
                           "RAISE(ABORT, 'x'); END")
                .arg(db::quoted(table)));
    }

    // The working-return chooser's box for a statement refused by failDeletesOn.
    static MessageBox refusedDeleteBox() {
        return MessageBox{QStringLiteral("Error Número : 3000\n") +
                              standardDescription(err::EngineFailure) + QStringLiteral(" x"),
                          QStringLiteral("Error"), Buttons::Ok, Icon::None, 0};
    }
};

} // namespace kvr::test
