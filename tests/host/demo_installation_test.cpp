#include "db_database.h"
#include "demo_reference.h"
#include "demo_return.h"
#include "detail_dialog_window.h"
#include "detail_form.h"
#include "frm_consultas_model.h"
#include "installation.h"
#include "prepared_installation.h"
#include "session.h"
#include "test_services.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

using namespace kvr;

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// The two columns of a query, trimmed, in the order it returns them.
Rows rowsOf(db::Database& db, const QString& sql) {
    Rows out;
    db::Query query(db, sql);
    while (query.next()) {
        out.emplace_back(query.text(0).trimmed(), query.text(1).trimmed());
    }
    return out;
}

// What became of a retention entered in the retention entry's window.
struct EnteredRetention {
    QString shown;        // the retention the window showed before Grabar
    QStringList messages; // the messages that Grabar gave
    Rows stored;          // base and retention of every row stored
};

// Opens the retention entry of the demo taxpayer over `database` in its own
// window and enters, with real keys, a retention of 10,000 to a person
// named by DNI, agreed on 15/06/2006; then presses Grabar and closes the
// window, not keeping what its leave question offers to keep.
EnteredRetention enterRetention(std::unique_ptr<db::Database> database) {
    test::TestServices app;
    Session session;
    session.connection.gdbBase = std::move(database);
    details::registerDetailWindows(app.services, session);
    const std::unique_ptr<DetailForm> entry = app.services.forms.create("frmRetDistribucionUtil");
    if (!entry) {
        ADD_FAILURE() << "the retention entry is not registered";
        return {};
    }
    for (const auto& [name, value] :
         std::vector<std::pair<QString, QVariant>>{{"sRuc", host::kDemoRuc},
                                                   {"iAccion", 1},
                                                   {"bHistorico", false},
                                                   {"sCorrel", ""},
                                                   {"sTipoDoc", ""},
                                                   {"sNumDoc", ""},
                                                   {"sNumDistribucion", ""}}) {
        entry->setMember(name, value);
    }
    EnteredRetention entered;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        const auto typeInto = [window](const char* name, const QString& keys) {
            auto* field = window->findChild<QWidget*>(name);
            ASSERT_NE(field, nullptr) << name;
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Home);
            QTest::keyClicks(field, keys);
            QCoreApplication::processEvents();
        };
        typeInto("cboDocumento", "01"); // DNI, found by its code
        typeInto("txtNumDoc", "12345678");
        typeInto("TxtApePat", "PEREZ");
        typeInto("txtApeMat", "DIAZ");
        typeInto("txtNombre1", "JUAN");
        typeInto("mkeFecDistrib", "15062006");
        typeInto("txtBaseImponible", "10000");
        auto* retention = window->findChild<QLineEdit*>("mkeRetencion");
        entered.shown = retention ? retention->text() : QStringLiteral("<no field>");
        app.messages.clear();
        QTest::mouseClick(window->findChild<QPushButton*>("cmdAccion_0"), Qt::LeftButton);
        QCoreApplication::processEvents();
        for (const MessageBox& box : app.messages.shown()) {
            entered.messages << box.text;
        }
        // The close box leaves as Salir does: a refused entry is not kept.
        app.messages.script({Answer::No});
        window->close();
    });
    entry->showModal();
    entered.stored = rowsOf(session.db(), "SELECT mto_imp_base, mto_retenc FROM TMPFQZNREDUIT");
    return entered;
}

// One installation prepared as ./run prepares it (upgrado included), shared by
// the tests, with NOVRA.INI in a Windows folder of its own.
class DemoInstallation : public testing::Test {
protected:
    static void SetUpTestSuite() {
        installation_ = std::make_unique<test::PreparedInstallation>();
        ASSERT_EQ(installation_->error(), QString());
        db_ = db::Database::open(installation_->databasePath()).release();
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
        installation_.reset();
    }
    void SetUp() override { ASSERT_NE(db_, nullptr); }

    static QString folder() { return installation_->folder() + u'/'; }

    static Rows rows(const QString& sql) { return rowsOf(*db_, sql); }

    // A copy of the installation's database for a test that writes, so the
    // installation stays as prepared for the others.
    std::unique_ptr<db::Database> copyOfDatabase() {
        const QString path = copies_.filePath(QString::number(++copied_) + ".db");
        db_->execute("VACUUM INTO ?", {path});
        return db::Database::open(path);
    }

    static std::unique_ptr<test::PreparedInstallation> installation_;
    static db::Database* db_;

private:
    QTemporaryDir copies_;
    int copied_ = 0;
};

std::unique_ptr<test::PreparedInstallation> DemoInstallation::installation_;
db::Database* DemoInstallation::db_ = nullptr;

TEST_F(DemoInstallation, TheBankViewerListsTheBanksOfPeru) {
    // By code, as the payment's bank list: upgrado's two among the demo's.
    const Rows expected{
        {"02", "BANCO DE CREDITO DEL PERU"},
        {"03", "BANCO INTERNACIONAL DEL PERU"},
        {"07", "CITIBANK DEL PERU S.A."},
        {"09", "SCOTIABANK PERU"},
        {"11", "BBVA BANCO CONTINENTAL"},
        {"18", "BANCO DE LA NACION"},
        {"23", "BANCO DE COMERCIO"},
        {"35", "BANCO FINANCIERO DEL PERU"},
        {"38", "BANCO INTERAMERICANO DE FINANZAS"},
        {"43", "BANCO DEL TRABAJO"},
        {"49", "MIBANCO"},
        {"53", "HSBC BANK PERU S.A."},
    };
    EXPECT_EQ(rows(consultaPorModo(1).sql), expected);
}

TEST_F(DemoInstallation, TheCountryViewerListsEveryCountryByName) {
    const Rows countries = rows(consultaPorModo(2).sql);
    ASSERT_EQ(countries.size(), 221u);
    const Rows first{{"9013", "AFGANISTAN"}, {"9017", "ALBANIA"}, {"9023", "ALEMANIA"}};
    const Rows last{{"9783", "YIBUTI"}, {"9890", "ZAMBIA"}, {"9665", "ZIMBABWE"}};
    EXPECT_EQ(Rows(countries.begin(), countries.begin() + 3), first);
    EXPECT_EQ(Rows(countries.end() - 3, countries.end()), last);
    // Peru, which the country lists of the return leave out, and the three
    // countries whose services the non-domiciled expense entry treats apart.
    for (const auto& country : Rows{{"9589", "PERU"},
                                    {"9149", "CANADA"},
                                    {"9211", "CHILE"},
                                    {"9764", "SUECIA"},
                                    {"9249", "ESTADOS UNIDOS"},
                                    {"9245", "ESPAÑA"}}) {
        EXPECT_NE(std::find(countries.begin(), countries.end(), country), countries.end())
            << country.first.toStdString();
    }
}

TEST_F(DemoInstallation, TheUitViewerListsTheValuesFrom2004To2007NewestFirst) {
    const Rows expected{{"01/01/2007", "3450"},
                        {"01/01/2006", "3400"},
                        {"01/01/2005", "3300"},
                        {"01/01/2004", "3200"}};
    EXPECT_EQ(rows(consultaPorModo(3).sql), expected);
}

// The dividend retention rate is stored as the factor the retention entry
// multiplies the base by.
TEST_F(DemoInstallation, ARetentionOfTenThousandIsFourHundredTen) {
    EXPECT_EQ(rows("SELECT Argumento, Funcion FROM PARAM WHERE Numero = '916'"),
              (Rows{{"20030101", "0.041"}}));
    EXPECT_EQ(db_->scalar("SELECT Funcion FROM PARAM WHERE Numero = '916'"), QVariant(" 0.041"));
    const EnteredRetention entered = enterRetention(copyOfDatabase());
    EXPECT_EQ(entered.shown, "410.00");
    EXPECT_EQ(entered.messages, QStringList());
    EXPECT_EQ(entered.stored, (Rows{{"10000.00", "410.00"}}));
}

// Without a rate for the agreement day the entry says so and stores nothing.
TEST_F(DemoInstallation, WithoutARateTheRetentionEntryStoresNothing) {
    std::unique_ptr<db::Database> copy = copyOfDatabase();
    copy->execute("DELETE FROM PARAM WHERE Numero = '916'");
    const EnteredRetention entered = enterRetention(std::move(copy));
    EXPECT_EQ(entered.shown, "");
    EXPECT_EQ(entered.messages,
              QStringList{"No existe tasa de retención vigente para la fecha de Acuerdo."});
    EXPECT_EQ(entered.stored, Rows());
}

TEST_F(DemoInstallation, ThePriceIndexViewerListsTheMonthsOf2006) {
    const Rows expected{
        {"012006", "174.185"}, {"022006", "174.302"}, {"032006", "174.861"}, {"042006", "175.780"},
        {"052006", "176.312"}, {"062006", "176.160"}, {"072006", "175.975"}, {"082006", "176.056"},
        {"092006", "176.201"}, {"102006", "175.637"}, {"112006", "175.129"}, {"122006", "174.977"},
    };
    EXPECT_EQ(rows(consultaFactores().sql), expected);
}

TEST_F(DemoInstallation, TheHelpPageIsInPlaceAsShipped) {
    QFile installed(folder() + "0QZN/declaro.html");
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    QFile shipped(KVR_HELP_SOURCE);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), shipped.readAll());
    EXPECT_TRUE(installed.permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(host::helpPagePath(folder()), installed.fileName());
}

// The demo's return was stored by the return form's save, complete, and sent
// once: the working rows stay, and copy 001 holds the same rows.
TEST_F(DemoInstallation, HoldsASavedCompleteReturnAndItsSentCopy) {
    EXPECT_EQ(rows("SELECT DOC_ID_D, estado FROM CAB"), (Rows{{"20100070970", "0"}}));
    const Rows header = rows("SELECT fec_pro, cNumero FROM CAB");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].second.size(), 6) << "the save stamps its control code";
    EXPECT_EQ(rows("SELECT CORREL, CONTROL FROM HCAB"), (Rows{{"001", "00000001"}}));
    EXPECT_EQ(rows("SELECT NORDEN, Efectivo FROM HCAB"), (Rows{{"1", "0"}}));
    // The partner the save copied to its final table travelled with the copy.
    EXPECT_EQ(rows("SELECT nro_doc_socio, porcentaje FROM FMBWSOCIOS"),
              (Rows{{"10203040", "100"}}));
    EXPECT_EQ(rows("SELECT nro_doc_socio, porcentaje FROM HFMBWSOCIOS WHERE correl = '001'"),
              (Rows{{"10203040", "100"}}));
    // Every stored box is in the copy, with box 806 of the order number.
    EXPECT_EQ(rows("SELECT count(*), 0 FROM DET WHERE Casilla <> '806'"),
              rows("SELECT count(*), 0 FROM HDET WHERE Correl = '001' AND Casilla <> '806'"));
    EXPECT_EQ(rows("SELECT Casilla, idcasilla FROM HDET WHERE Casilla = '806'"),
              (Rows{{"806", "01"}}));
}

// The help context numbers that declaro's windows, tabs and dialogs set.
constexpr int kHelpContexts[] = {
    1019, // reference viewers: banks, countries, UIT
    1022, // working-return chooser
    1023, // sent-return chooser
    1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043,
    1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056,
};

TEST(HelpPage, HasASectionForEveryHelpContext) {
    const QByteArray bytes = host::helpPage();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString page = utf8.decode(bytes);
    ASSERT_FALSE(utf8.hasError());
    EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(page.contains("<html lang=\"es\">"));

    QSet<QString> sections;
    const QRegularExpression section("<section id=\"(\\d+)\">");
    for (auto it = section.globalMatch(page); it.hasNext();) {
        sections.insert(it.next().captured(1));
    }
    for (int context : kHelpContexts) {
        const QString id = QString::number(context);
        EXPECT_TRUE(sections.contains(id)) << context;
        // The contents list links to it.
        EXPECT_TRUE(page.contains("href=\"#" + id + "\"")) << context;
    }
    EXPECT_EQ(sections.size(), std::ssize(kHelpContexts)); // no section without a context
}

// The demo's rows stay apart from upgrado's (banks "09" and "53", the UIT of
// 2004 to 2006): each row has one writer.
TEST(DemoReferenceRows, LeaveUpgradosRowsToUpgrado) {
    const QSet<QString> upgrados{"004/09", "004/53", "404/20040101", "404/20050101",
                                 "404/20060101"};
    QSet<QString> keys;
    for (const host::DemoParamRow& row : host::demoReferenceRows()) {
        const QString key = row.numero + '/' + row.argumento;
        EXPECT_FALSE(upgrados.contains(key)) << key.toStdString();
        EXPECT_FALSE(keys.contains(key)) << key.toStdString(); // one row per key
        keys.insert(key);
    }
}

TEST(DemoReferenceRows, CountriesFitTheNarrowestReader) {
    // Four-digit codes; names whole in the 27 characters of the print-outs,
    // each name once.
    QSet<QString> names;
    const QRegularExpression code("^9\\d{3}$");
    for (const host::DemoParamRow& row : host::demoReferenceRows()) {
        if (row.numero != "976") {
            continue;
        }
        EXPECT_TRUE(code.match(row.argumento).hasMatch()) << row.argumento.toStdString();
        EXPECT_LE(row.funcion.size(), 27) << row.funcion.toStdString();
        EXPECT_FALSE(names.contains(row.funcion)) << row.funcion.toStdString();
        names.insert(row.funcion);
    }
}

TEST(DemoReferenceRows, ABankHasItsLongNameAt1AndItsShortNameAt38) {
    const auto rows = host::demoReferenceRows();
    const auto bank = std::find_if(rows.begin(), rows.end(), [](const host::DemoParamRow& row) {
        return row.numero == "004" && row.argumento == "38";
    });
    ASSERT_NE(bank, rows.end());
    EXPECT_EQ(bank->funcion, "BANCO INTERAMERICANO DE FINANZAS     BANBIF      15 1 2 3 110");
    EXPECT_EQ(bank->correl, "");
}

} // namespace
