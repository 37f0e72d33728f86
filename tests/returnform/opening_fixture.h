#pragma once

#include "detail_form.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_load.h"
#include "frm_qzn_model.h"
#include "insert_row.h"
#include "recording_form.h"
#include "return_form_model.h"
#include "session.h"
#include "status_panels.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace kvr::test {

// The taxpayer whose returns the tests open, and another one whose rows the
// working tables hold before an opening.
inline const QString kRuc = QStringLiteral("20100070970");
inline const QString kOtherRuc = QStringLiteral("20000000001");

// A row of a detail family of the return (final, working or history table):
// the return's key (document type 6, the RUC, 2006, 0QZN, week 0 where the
// family has one, the correlative for a history table) and every other key
// column filled from `n` (numbers n, texts the digits of n, dates the n-th
// of March 2006), then the values given.
void insertFamilyRow(db::Database& db, const QString& table, const QString& ruc, int n,
                     const Values& values = {}, const QString& correl = QString());

// A taxpayer of the user "ana", whose taxpayer list in a new return offers it.
void insertTaxpayer(db::Database& db, const QString& ruc, const QString& name);

// A stored box of a return (DET, or HDET under a correlative).
void insertBox(db::Database& db, const QString& casilla, const QString& valor,
               const QString& ruc = kRuc, const QString& correl = QString());

// A header of the return of a taxpayer: cNumero "0" for the placeholder that
// a box assistant writes, a computed code for a saved return.
void insertHeader(db::Database& db, const QString& ruc, const QString& cNumero, int estado = 0);

// What the box assistants store for a new return: a placeholder header, a box
// row of their range, a payment on account and both schedules.
void insertAssistantRows(db::Database& db, const QString& ruc);

// Chooses the entry of `ruc` in the taxpayer list of a new return, as the
// user does (a test failure when the list has none).
void chooseTaxpayer(ControlRegistry& controls, const QString& ruc);

// The boxes of the form that the read-only view of a sent return and the
// save walk, in their order.
inline const std::vector<int> kBoxList{
    100, 101, 103, 105, 106, 107, 108, 110, 111, 113, 123, 124, 125, 126, 127, 128, 129, 130, 131,
    134, 136, 137, 138, 139, 140, 141, 142, 144, 145, 146, 150, 155, 156, 157, 158, 159, 160, 161,
    163, 164, 165, 180, 181, 201, 208, 209, 211, 212, 215, 216, 222, 224, 225, 226, 227, 228, 240,
    241, 242, 243, 275, 276, 277, 278, 279, 289, 290, 291, 300, 301, 302, 303, 304, 305, 306, 307,
    308, 310, 311, 313, 314, 315, 316, 317, 325, 326, 327, 328, 329, 330, 331, 332, 333, 335, 336,
    337, 338, 339, 340, 341, 342, 344, 345, 346, 347, 348, 349, 350, 352, 353, 354, 355, 356, 358,
    461, 462, 463, 464, 466, 467, 468, 469, 470, 471, 472, 473, 475, 476, 477, 478, 480, 484, 485,
    486, 487, 489, 490, 492, 493, 504, 505, 506, 565, 876, 877};

// A database after one upgrado run with the host's rows the opening reads
// (zones, countries, taxpayers, users), copied afresh for every world from
// one prepared for the whole program; and a return form model over it with
// scripted messages, its own exchange and status bar.
class ReturnWorld {
public:
    db::Database& db() { return *database_; }
    // The rows of a query, each row's columns joined by "|" (Null as "<null>").
    QStringList rows(const QString& sql, const db::Params& params = {});
    int count(const QString& table);

    // Opens the return as the choosers hand it over.
    bool openStored(const QString& ruc = kRuc,
                    const QString& razon = QStringLiteral("EMPRESA UNO"));
    bool openSent(const QString& correl, const QString& orderNumber, const QString& ruc = kRuc,
                  const QString& razon = QStringLiteral("EMPRESA UNO"));
    bool openNew();

    // A copy, in `dir`, of the database prepared for the whole program.
    static std::unique_ptr<db::Database> copyOfPreparedDatabase(const QTemporaryDir& dir);

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> database_{copyOfPreparedDatabase(dir_)};

public:
    ScriptedMessages messages;
    cUtilitarios util{messages};
    ReturnExchange exchange;
    StatusPanels panels;
    // The dialogs the form opens: none until a test registers its own.
    FormRegistry forms;
    // The system folder is the world's own temporary folder.
    FrmQZNModel form = returnFormModel({database_.get(), &messages, &util, QStringLiteral("2006"),
                                        QStringLiteral("0QZN"), QStringLiteral("ana"), &exchange,
                                        &panels, &forms, dir_.path() + u'/'});
    FrmQZNLoad loader{form};
    BoxStore& boxes = form.boxes();
    ControlRegistry& controls = form.controls();
};

class OpeningFixture : public testing::Test, public ReturnWorld {};

// A return form as the window has it (every handler installed) over a
// prepared database, whose dialogs the test registers as recording dialogs.
class DialogsFixture : public testing::Test {
protected:
    DialogsFixture() { installFrmQZNHandlers(form); }

    ReturnWorld world;
    db::Database& db = world.db();
    FormRegistry& registry = world.forms;
    FormLog log;
    ScriptedMessages& messages = world.messages;
    ReturnExchange& exchange = world.exchange;
    FrmQZNModel& form = world.form;
    FrmQZNLoad& loader = world.loader;
    BoxStore& boxes = world.boxes;
};

} // namespace kvr::test
