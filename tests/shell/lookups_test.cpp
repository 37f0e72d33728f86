#include "document_types.h"
#include "error_number.h"
#include "list_fillers.h"
#include "param_lookups.h"
#include "upgraded_database.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

// One upgraded database for the suite, with the host's own rows that the
// lookups read (departments, countries, messages, users, taxpayers).
class Lookups : public testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture_ = new test::UpgradedDatabase;
        db::Database& db = fixture_->db();
        const QString param = "INSERT INTO PARAM VALUES (?, ?, ?, '')";
        db.execute(param, {"030", "16", "LORETO"});
        db.execute(param, {"976", "9589", "PERU"});
        db.execute(param, {"976", "0249", "ALEMANIA"});
        db.execute(param, {"976", "2493", "ESPAÑA"});
        db.execute(param, {"976", "0111", "ZAMBIA"});
        db.execute(param, {"919", "08", QString("SIN MARCA").leftJustified(69) + "10"});
        db.execute("INSERT INTO ERROR VALUES ('0039', 'Seleccione la ubicación')");
        db.execute("INSERT INTO CLAVES VALUES ('jefe', '0'), ('ana', '1')");
        db.execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES "
                   "(6, '20100070970', 'ana', 'UNO'), (6, '20000000001', 'luis', 'DOS'), "
                   "(6, '2000000000', 'ana', 'CORTO'), (1, '12345678', 'ana', 'DNI')");
    }
    static void TearDownTestSuite() {
        delete fixture_;
        fixture_ = nullptr;
    }
    db::Database& db = fixture_->db();
    ScriptedMessages messages;
    cUtilitarios util{messages};

private:
    static test::UpgradedDatabase* fixture_;
};

test::UpgradedDatabase* Lookups::fixture_ = nullptr;

TEST_F(Lookups, ParameterLookups) {
    EXPECT_TRUE(fExisteParametro(db, "044", " 6 "));
    EXPECT_FALSE(fExisteParametro(db, "044", "77"));
    EXPECT_EQ(fValorParametro(db, "044", "6", 12, 32), "RUC         ");
    EXPECT_EQ(fValorParametro(db, "044", "6 ", 12, 32), ""); // the code is not trimmed
    EXPECT_EQ(fValorParametro(db, "044", "0", 12, 32), "");  // "OTROS" reads empty
    EXPECT_EQ(fValorParametro(db, "976", "2493", 27, 1), "ESPAÑA");
    EXPECT_EQ(fNombreDepartamento(db, "160701"), "LORETO");
    EXPECT_EQ(fNombreProvincia(db, "160701"), "DATEM DEL MARAÑON"); // 25 characters, no flags
    EXPECT_EQ(fNombreDistrito(db, "160701"), "BARRANCA");
    EXPECT_EQ(fNombreDistrito(db, "160203"), ""); // deleted by upgrado
    EXPECT_EQ(fNombreProvincia(db, "16"), "");
    EXPECT_EQ(fMensajeError(db, 39), "Seleccione la ubicación");
    EXPECT_EQ(fMensajeError(db, 151), "");
}

TEST_F(Lookups, DocumentTypes) {
    EXPECT_EQ(fDescTipoDoc(db, " 6 ", 2), "RUC        ");
    EXPECT_EQ(fDescTipoDoc(db, "6", 1).trimmed(), "REG. UNICO DE CONTRIBUYENTES");
    EXPECT_EQ(fDescTipoDoc(db, "77", 2), "");
    EXPECT_TRUE(fTipoDocValido(db, "6", 0));
    EXPECT_FALSE(fTipoDocValido(db, "77", 0));

    struct Case {
        const char* type;
        const char* number;
        bool valid;
    };
    const std::vector<Case> cases{
        {"6", "20100070970", true}, {"06", "20100070970", true},  {"6", " 20100070970 ", true},
        {"6", "2010007097", false}, {"6", "201000709701", false}, {"6", "2010007097A", false},
        {"6", "", false},           {"", "20100070970", false},   {"77", "1", false},
        {"1", "12345678", true},    {"1", "1234567", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(fValidaNumDoc(db, util, c.type, c.number), c.valid) << c.type << " " << c.number;
    }

    ComboState combo;
    pLlenaTipoDocLargo(db, util, combo, kContextPartner, true);
    ASSERT_GT(combo.count(), 2);
    EXPECT_EQ(combo.items().first(), QString(75, ' '));
    for (int i = 1; i < combo.count(); ++i) {
        EXPECT_EQ(combo.items().at(i).size(), 73) << combo.items().at(i);
    }
    const auto ruc = std::find_if(combo.items().begin(), combo.items().end(),
                                  [](const QString& item) { return item.startsWith("06"); });
    ASSERT_NE(ruc, combo.items().end());
    EXPECT_EQ(*ruc,
              "06  -  " + QString("REG. UNICO DE CONTRIBUYENTES").leftJustified(60) + "11 5 1");
    EXPECT_EQ(combo.listIndex(), -1);

    pLlenaTipoDocCorto(db, util, combo, kContextRepresentative, false);
    ASSERT_GT(combo.count(), 0);
    EXPECT_NE(combo.items().first(), QString(75, ' '));

    ValueList types;
    fListaTipoDoc(db, types);
    ASSERT_NE(types.textFor(6), nullptr);
    EXPECT_EQ(*types.textFor(6), "RUC        ");
}

// Inside a read-once scope the types are read as the scope first found them,
// each on its own database; once the scope ends, PARAM is read anew.
TEST(DocumentTypesReadOnce, KeepsEachDatabasesTypesOnlyWhileItLives) {
    test::UpgradedDatabase first;
    test::UpgradedDatabase second;
    const QString drop = "DELETE FROM PARAM WHERE Numero = '044' AND Argumento = '1'";
    {
        const DocumentTypesReadOnce onFirst(first.db());
        EXPECT_TRUE(fTipoDocValido(first.db(), "1", 0));
        EXPECT_FALSE(fTipoDocValido(first.db(), "77", 0));
        first.db().execute(drop);
        first.db().execute("INSERT INTO PARAM VALUES ('044', '77', 'NUEVO', '')");
        EXPECT_TRUE(fTipoDocValido(first.db(), "1", 0));
        EXPECT_FALSE(fTipoDocValido(first.db(), "77", 0));

        // Another database is read as it stands.
        second.db().execute(drop);
        EXPECT_FALSE(fTipoDocValido(second.db(), "1", 0));
    }
    EXPECT_FALSE(fTipoDocValido(first.db(), "1", 0));
    EXPECT_TRUE(fTipoDocValido(first.db(), "77", 0));
}

TEST_F(Lookups, UsersAndTheTaxpayerList) {
    EXPECT_EQ(fTipoUsuario(db, "jefe"), "0");
    EXPECT_EQ(fTipoUsuario(db, "nadie"), "1");
    auto rucs = [&](const QString& user) {
        const TaxpayerQuery q = fSqlContribuyentes(db, user);
        db::Query rows = db.query(q.sql, q.params);
        QStringList out;
        while (rows.next()) {
            out << rows.text("DOC_ID_D");
        }
        return out;
    };
    EXPECT_EQ(rucs("jefe"), QStringList({"20000000001", "20100070970"}));
    EXPECT_EQ(rucs("ana"), QStringList({"20100070970"})); // own, 11 characters, type 6
    EXPECT_EQ(rucs("o'brien"), QStringList());            // a quote is only data
}

TEST_F(Lookups, ComboFillersAndSelectors) {
    ComboState combo;
    int clicks = 0;
    combo.onClick = [&] { ++clicks; };
    pLlenaComboParam(db, util, combo, "841", 35, 1, false, ParamOrder::ByCode);
    ASSERT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.items().first(),
              QString("Persona Natural Domiciliado").leftJustified(170) + "01");
    pSeleccionaCodigoFinal(combo, "02", 2);
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(clicks, 3); // item 0, then item 0 and item 1 of the walk
    pSeleccionaCodigoFinal(combo, "77", 2);
    EXPECT_EQ(combo.listIndex(), 4); // no match: the last item stays

    pLlenaComboParam(db, util, combo, "976", 45, 1, true, ParamOrder::ByText, "9589");
    QStringList countries;
    for (const QString& item : combo.items()) {
        countries << item.right(4);
    }
    EXPECT_EQ(countries, QStringList({"    ", "0249", "2493", "0111"})); // by name, 9589 left out
    EXPECT_EQ(combo.items().first(), QString(75, ' '));
    pSeleccionaCodigo(combo, "  ", 2);
    EXPECT_EQ(combo.listIndex(), 0);

    pLlenaComboParamLike(db, util, combo, "919", "*", 75, 1, false, ParamOrder::ByCode, true);
    for (const QString& item : combo.items()) {
        EXPECT_EQ(item.mid(12, 5), "     ");
        EXPECT_EQ(item.mid(17 + 70, 1), "1") << item; // position 71 of the cut
    }
    EXPECT_EQ(combo.count(), 8);
    pLlenaComboParamLike(db, util, combo, "919", "*", 75, 1, false, ParamOrder::ByCode, false);
    EXPECT_EQ(combo.count(), 9);
    pSeleccionaCodigo(combo, "02", 2);
    EXPECT_EQ(combo.items().at(combo.listIndex()).left(2), "02");
    pLlenaComboParamLike(db, util, combo, "919", "0%", 75, 1, false, ParamOrder::ByCode);
    EXPECT_EQ(combo.count(), 0); // "%" is no wildcard in a pattern
}

TEST_F(Lookups, GridValueListsAndSmallRoutines) {
    ValueList values;
    fListaParametro(db, values, "838", 1, 45, true);
    ASSERT_EQ(values.items().size(), 2u);
    EXPECT_EQ(values.items()[0].value.toDouble(), 1);
    EXPECT_EQ(values.items()[0].text.size(), 45); // untrimmed cut
    EXPECT_TRUE(values.items()[0].text.startsWith("Profesional Independiente"));
    fAgregaSiNo(values, 9999);
    fAgregaSiNo(values, 0);
    EXPECT_EQ(*values.textFor(9999), "SI");
    EXPECT_EQ(*values.textFor(0), "NO");

    EXPECT_EQ(fUltimaPosicion("a|b|c", "|"), 4);
    EXPECT_EQ(fUltimaPosicion("abc", "|"), 0);
    EXPECT_EQ(fUltimaPosicion("a||", "||"), 0);
    int16_t counter = 100;
    EXPECT_EQ(fIncrementa(counter, 175), "275");
    counter = 32700;
    EXPECT_EQ(test::errorNumberOf([&] { fIncrementa(counter, 175); }), err::Overflow);
    EXPECT_EQ(counter, 32700);
}

} // namespace
