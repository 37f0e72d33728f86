// The payment form of page 3 for each way the return's header row stores the
// payment: the cash mark alone, or the cheque mark with the cheque and bank
// rows, and where section 5 then begins.
#include "printed_ruc.h"
#include "return_print_job.h"
#include "same_lines.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The payment-form row, the same for every payment.
const QStringList kFormaDePago{
    "pPos|300|11960|Forma de Pago|False|8|2|", "pCuadro|150|11910|6000|12180|2|",
    "pCuadro|6000|11910|6400|12180|2|",        "pPos|6500|11960|EFECTIVO|False|8|2|",
    "pCuadro|6400|11910|8500|12180|2|",        "pCuadro|8500|11910|8900|12180|2|",
    "pPos|9000|11960|CHEQUE|False|8|2|",       "pCuadro|8900|11910|11000|12180|2|",
};

const QStringList kCash{
    "pPos|6050|11960| X |False|8|2|",
    "pPos|300|12500|5.-  ITF - IMPUESTO A LAS TRANSACCIONES FINANCIERAS|True|9|2|",
};

struct Case {
    const char* name;
    bool headerRow;
    QVariant codBanco;
    QVariant numCheque;
    QStringList expected; // after the payment-form row, to the section 5 title
};

class PaymentSection : public testing::Test {
protected:
    UpgradedDatabase database;
    db::Database& db = database.db();
    TestServices testServices;

    // The spool lines of page 3 for the return as stored.
    QStringList printPage3() {
        const QString path = database.folder() + "page3.PRN";
        {
            SpoolWriter writer(path);
            SpoolTarget target(writer);
            ReturnPrintJob job{db, target, testServices.services.util,
                               testServices.services.messages,
                               PrintedReturn{kPrintedRuc, "2006", "0QZN", false, {}}};
            pImprimeHoja3(job);
            EXPECT_TRUE(writer.close());
        }
        return readTextLines(path).value_or(QStringList{});
    }
};

TEST_F(PaymentSection, TheHeaderRowDecidesCashOrCheque) {
    const std::vector<Case> cases{
        {"no header row", false, {}, {}, kCash},
        {"bank code Null", true, QVariant(), "123", kCash},
        {"bank code of one blank", true, " ", "123", kCash},
        {"empty bank code", true, "", "123", kCash},
        {"bank outside the catalogue",
         true,
         "77",
         "4455",
         {
             "pPos|8550|11960| X |False|8|2|",
             "pPos|300|12230|Número de Cheque|False|8|2|",
             "pCuadro|150|12180|6000|12450|2|",
             "pPos|8550|12230|012|False|8|2|",
             "pCuadro|8500|12180|8900|12450|2|",
             "pPos|9000|12230|            4455|False|8|2|",
             "pCuadro|8900|12180|11000|12450|2|",
             "pPos|300|12500|Banco|False|8|2|",
             "pCuadro|150|12450|6000|12720|2|",
             "pPos|6050|12500|015|False|8|2|",
             "pCuadro|6000|12450|6400|12720|2|",
             "pPos|6500|12500|              77|False|8|2|",
             "pCuadro|6400|12450|8500|12720|2|",
             "pPos|9000|12500|                |False|8|2|",
             "pCuadro|8500|12450|11000|12720|2|",
             "pPos|300|13040|5.-  ITF - IMPUESTO A LAS TRANSACCIONES FINANCIERAS|True|9|2|",
         }},
        {"cheque number Null",
         true,
         "09",
         QVariant(),
         {
             "pPos|8550|11960| X |False|8|2|",
             "pPos|300|12230|Número de Cheque|False|8|2|",
             "pCuadro|150|12180|6000|12450|2|",
             "pPos|8550|12230|012|False|8|2|",
             "pCuadro|8500|12180|8900|12450|2|",
             "pPos|9000|12230|                |False|8|2|",
             "pCuadro|8900|12180|11000|12450|2|",
             "pPos|300|12500|Banco|False|8|2|",
             "pCuadro|150|12450|6000|12720|2|",
             "pPos|6050|12500|015|False|8|2|",
             "pCuadro|6000|12450|6400|12720|2|",
             "pPos|6500|12500|              09|False|8|2|",
             "pCuadro|6400|12450|8500|12720|2|",
             "pPos|9000|12500|      SCOTIABANK|False|8|2|",
             "pCuadro|8500|12450|11000|12720|2|",
             "pPos|300|13040|5.-  ITF - IMPUESTO A LAS TRANSACCIONES FINANCIERAS|True|9|2|",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.execute("DELETE FROM CAB");
        if (c.headerRow) {
            db.execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, bcolibrad, "
                       "nrocheque) VALUES (6, ?, '2006', '0QZN', ?, ?)",
                       {kPrintedRuc, c.codBanco, c.numCheque});
        }
        const QStringList lines = printPage3();
        const qsizetype from = lines.indexOf(kFormaDePago.first());
        const qsizetype to = lines.indexOf(c.expected.last());
        ASSERT_GE(from, 0);
        ASSERT_GT(to, from);
        expectSameLines(kFormaDePago + c.expected, lines.mid(from, to - from + 1),
                        QStringLiteral("payment"));
    }
}

} // namespace
} // namespace kvr::test
