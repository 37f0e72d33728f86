// The return data of the preview: the stored boxes, the named box fields,
// the order number, and the payment's bank and cheque.
#include "preview_data.h"
#include "preview_fixture.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The key columns that every stored row of the return shares. Each row string starts with its
// table name and is followed by "|"-separated column=value pairs.
const QString kKey =
    QStringLiteral("TIP_DOC_D=6|DOC_ID_D=20100066603|PERIODO=2006|FORMULARIO=0QZN");

// Builds one DET row, the working return's box values. For example, det("300", "2500") yields
// "DET|" + kKey + "|Casilla=300|i_valor=2500".
QString det(const QString& casilla, const QString& valor) {
    return "DET|" + kKey + "|Casilla=" + casilla + "|i_valor=" + valor;
}

// A working job, where historico is false, reads the DET rows. The HCAB row carries NORDEN=99, yet
// sNroOrden stays empty: only the sent-copy test below reads an order number.
TEST(PreviewData, AWorkingReturnFillsTheBoxesAndTheNamedFields) {
    PreviewFixture f;
    f.store({
        det("005", "R-77"),
        det("028", "4411234"),
        det("300", "2500"),
        det("401", "<null>"),
        det("802", "1"),
        det("803", "2"),
        det("804", "3"),
        det("807", "4"),
        det("809", "5"),
        det("810", "6"),
        det("811", "7"),
        det("814", "JUAN PEREZ"),
        det("815", "ANA"),
        det("820", "0"),
        det("860", " 9 "),
        "HCAB|" + kKey + "|CORREL=001|NORDEN=99",
    });
    const PreviewData data = pConsulta(f.db, f.job().printed);

    EXPECT_EQ(data.sValorCasilla[300], "2500");
    // A stored "<null>" value reads back as empty text, not as the literal.
    EXPECT_EQ(data.sValorCasilla[401], "");
    EXPECT_EQ(data.sNroOrden, "");
    struct Named {
        const QString& field;
        int box;
        const char* value;
    };
    // The fields are held by reference, so each one is checked together with its sValorCasilla
    // entry. Box 860's " 9 " keeps its spaces, which shows that values are not trimmed.
    const Named named[] = {
        {data.sNOrdenR, 5, "R-77"},     {data.sTelefono, 28, "4411234"},
        {data.sCasilla802, 802, "1"},   {data.sCasilla803, 803, "2"},
        {data.sCasilla804, 804, "3"},   {data.sCasilla807, 807, "4"},
        {data.sCasilla809, 809, "5"},   {data.sCasilla810, 810, "6"},
        {data.sCasilla811, 811, "7"},   {data.sCasilla814, 814, "JUAN PEREZ"},
        {data.sCasilla815, 815, "ANA"}, {data.sCasilla820, 820, "0"},
        {data.sCasilla860, 860, " 9 "},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.box);
        EXPECT_EQ(n.field, QString::fromUtf8(n.value));
        EXPECT_EQ(data.sValorCasilla[n.box], QString::fromUtf8(n.value));
    }
}

// Box texts "abc", "000", "-3" and "950" must not stop the read. "001" lands in box 1 because its
// leading zeros parse away. Box 0 stays empty even though "000" carried "2".
TEST(PreviewData, ABoxRowThatIsNoBoxIsSkipped) {
    PreviewFixture f;
    f.store({det("abc", "1"), det("000", "2"), det("-3", "3"), det("950", "4"), det("899", "5"),
             det("001", "6")});
    PreviewData data;
    // Assigning inside ASSERT_NO_THROW makes a throw from a bad box index end this test before any
    // of the index checks run.
    ASSERT_NO_THROW(data = pConsulta(f.db, f.job().printed));
    EXPECT_EQ(data.sValorCasilla[899], "5");
    EXPECT_EQ(data.sValorCasilla[1], "6");
    EXPECT_EQ(data.sValorCasilla[0], "");
}

// A sent copy with correl "002" takes the order number and box 028 only from rows whose correl is
// 002. Box 300 stays empty even though the 001 history and the working DET both hold a value for
// it.
TEST(PreviewData, ASentReturnReadsItsHistoryByCorrel) {
    PreviewFixture f;
    f.store({
        "HCAB|" + kKey + "|CORREL=002|NORDEN=750012345",
        "HCAB|" + kKey + "|CORREL=001|NORDEN=1",
        "HDET|" + kKey + "|Correl=002|Casilla=028|i_valor=999-1111",
        "HDET|" + kKey + "|Correl=001|Casilla=300|i_valor=1",
        det("300", "8"),
    });
    const PreviewData data = pConsulta(f.db, f.job(true, "002").printed);
    EXPECT_EQ(data.sNroOrden, "750012345");
    EXPECT_EQ(data.sTelefono, "999-1111");
    EXPECT_EQ(data.sValorCasilla[300], "");
}

// A blank or "<null>" bank makes fCargaPago return false and leaves both fields empty, even when a
// cheque is present. A "<null>" cheque alone still returns true with an empty cheque. The sent
// case takes bank 53 from the 002 HCAB row and ignores the CAB row.
TEST(PreviewData, ThePaymentTakesTheBankAndChequeOfTheHeaderRow) {
    struct Case {
        const char* name;
        QStringList rows;
        bool historico;
        bool result;
        const char* codBanco;
        const char* nroCheque;
    };
    const QString cab = "CAB|" + kKey;
    const QString hcab = "HCAB|" + kKey + "|CORREL=002|NORDEN=1";
    const Case cases[] = {
        {"bank and cheque", {cab + "|bcolibrad=02|nrocheque=123"}, false, true, "02", "123"},
        {"a blank bank", {cab + "|bcolibrad= |nrocheque=123"}, false, false, "", ""},
        {"no bank", {cab + "|bcolibrad=<null>|nrocheque=123"}, false, false, "", ""},
        {"a Null cheque", {cab + "|bcolibrad=02|nrocheque=<null>"}, false, true, "02", ""},
        {"no header row", {}, false, false, "", ""},
        {"sent",
         {hcab + "|bcolibrad=53|nrocheque=77", cab + "|bcolibrad=09|nrocheque=1"},
         true,
         true,
         "53",
         "77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new fixture, whose constructor empties DET, HDET, CAB and HCAB, so no
        // case's rows are left behind for the next one.
        PreviewFixture f;
        f.store(c.rows);
        PreviewData data;
        EXPECT_EQ(fCargaPago(f.db, f.job(c.historico, "002").printed, data), c.result);
        EXPECT_EQ(data.sCodBanco, QString::fromUtf8(c.codBanco));
        EXPECT_EQ(data.sNroCheque, QString::fromUtf8(c.nroCheque));
    }
}

// GetBanco finds a bank code through the PARAM row's Argumento. The expected name is only part of
// the Funcion text. An unknown code gives empty text. A code carrying quote characters must match
// no row at all.
TEST(PreviewData, ABankOutsideTheCatalogueHasNoName) {
    PreviewFixture f;
    f.store({"PARAM|Numero=004|Argumento=11|Funcion=BANCO CONTINENTAL                    "
             "CONTINENTAL 15 1 2 3 110"});
    EXPECT_EQ(GetBanco(f.db, "11"), "CONTINENTAL");
    EXPECT_EQ(GetBanco(f.db, "XX"), "");
    EXPECT_EQ(GetBanco(f.db, "11' OR '1'='1"), "");
}

} // namespace
} // namespace kvr::test
