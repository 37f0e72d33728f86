// Section 6 of the return print-out and the donations listing that follows
// it: the answers as words, the location's names, which donations are
// listed and on which pages.
#include "printed_ruc.h"
#include "return_print_job.h"
#include "spool_format.h"
#include "test_services.h"
#include "text_file.h"
#include "upgraded_database.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace kvr::test {
namespace {

// The y of the texts of a slot of the page.
int slotY(int slot) {
    // Slot 0 is y 350, where the donations title stands on its page; each further slot adds 270,
    // so slot 27 gives 350 + 270 × 27 = 7640.
    return 350 + 270 * slot;
}

// Each test stores database rows and sets `printed` first, then calls `print`, which writes
// section 6 to a spool file and parses it back into `commands`; the lookup helpers then search
// those commands by x, y and page.
class IdentificationPage : public testing::Test {
protected:
    UpgradedDatabase database;
    db::Database& db = database.db();
    TestServices testServices;
    // Tests change this before calling `print`, since each job is built from it there.
    PrintedReturn printed{kPrintedRuc, "2006", "0QZN", false, {}};
    std::vector<spool::Command> commands;
    // Stays -1 until `print` has run once.
    int lastPage = -1; // giPagina as the section leaves it

    // Prints section 6 of a return with these stored box values.
    void print(const std::map<int, QString>& boxes) {
        const QString path = database.folder() + "page4.PRN";
        // Removing the file keeps a failed write from leaving the previous call's output to be
        // parsed.
        QFile::remove(path);
        {
            // The writer and target live in this inner block, so the file is closed before it is
            // read back below.
            SpoolWriter writer(path);
            SpoolTarget target(writer);
            ReturnPrintJob job{db, target, testServices.services.util, testServices.messages,
                               printed};
            // Only the boxes given are set; every other box keeps whatever the job starts with.
            for (const auto& [box, value] : boxes) {
                job.values.gaCasillas.set(box, value);
            }
            pImprimeHoja4(job);
            // Section 6 itself is page 3 and donations start on page 4, so 3 here means no
            // donations page was begun.
            lastPage = job.giPagina;
            EXPECT_TRUE(writer.close());
        }
        // An unreadable file yields no commands, so every later lookup finds nothing instead of
        // throwing.
        commands = spool::parse(readTextLines(path).value_or(QStringList{}));
    }

    // The text written at (x, y) on a page; nothing when there is none.
    std::optional<QString> textAt(int x, int y, int page = 3) const {
        // The first matching command wins; a later text at the same spot is never seen.
        for (const spool::Command& c : commands) {
            if (c.kind == spool::Command::Kind::Text && c.x == x && c.y == y && c.page == page) {
                return c.text;
            }
        }
        return std::nullopt;
    }
    // The texts of a page written at x.
    QStringList column(int x, int page) const {
        QStringList texts;
        for (const spool::Command& c : commands) {
            if (c.kind == spool::Command::Kind::Text && c.x == x && c.page == page) {
                texts << c.text;
            }
        }
        return texts;
    }
    int commandsOn(int page) const {
        // Page breaks are left out, so a page counts only what is drawn on it.
        return static_cast<int>(
            std::count_if(commands.begin(), commands.end(), [page](const spool::Command& c) {
                return c.kind != spool::Command::Kind::NewPage && c.page == page;
            }));
    }

    void param(const QString& numero, const QString& argumento, const QString& funcion) {
        // Each call adds one catalogue row; the location test uses "030" rows keyed by two digits
        // and a "031" row keyed by four.
        db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                   {numero, argumento, funcion});
    }
    // A donation of the return (of a sent copy when `correl` is given).
    void donation(const QString& ruc, const QVariant& name, const QString& day,
                  const QVariant& amount, const QString& correl = {}) {
        // A sent copy's donation goes to the history table with its CORREL; otherwise it goes to
        // the return's own table.
        const bool sent = !correl.isEmpty();
        db.execute(
            QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO%2, "
                           "tip_documento, num_documento, des_nom_razon, fec_donacion, "
                           "mto_donacion) VALUES (6, ?, '2006', '0QZN'%3, 6, ?, ?, ?, ?)")
                .arg(sent ? "HFQZNDONAC" : "FQZNDONAC", sent ? ", CORREL" : "", sent ? ", ?" : ""),
            sent ? db::Params{kPrintedRuc, correl, ruc, name, day, amount}
                 : db::Params{kPrintedRuc, ruc, name, day, amount});
    }
};

TEST_F(IdentificationPage, AnswersShowTheirWords) {
    // An absent word means the row writes no answer text, only its frames.
    struct Case {
        int box;
        int slot;
        const char* stored;
        std::optional<const char*> words;
    };
    // Box 803 prints SI only for "1", so "S" reads NO. A blank box 810 or 811 still writes a text,
    // of spaces only. Box 880 writes none when blank, and reads "A" for both "0" and "2".
    const std::vector<Case> cases{
        {803, 2, "1", "SI"},      {803, 2, "0", "NO"},      {803, 2, "", "NO"},
        {803, 2, "S", "NO"},      {819, 33, "", "NO"},      {810, 14, "1", "SI"},
        {810, 14, "0", "NO"},     {810, 14, "", ""},        {809, 15, " ", "NO"},
        {811, 18, "0", "ZONA 1"}, {811, 18, "1", "ZONA 2"}, {811, 18, "", ""},
        {880, 12, "0", "A"},      {880, 12, "1", "B"},      {880, 12, "2", "A"},
        {880, 12, "  ", {}},      {880, 12, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("box %1 \"%2\"").arg(c.box).arg(c.stored).toStdString());
        print({{c.box, QString::fromLatin1(c.stored)}});
        const auto text = textAt(9000, slotY(c.slot));
        // Presence must match before the text is dereferenced.
        ASSERT_EQ(text.has_value(), c.words.has_value());
        if (c.words) {
            EXPECT_EQ(*text, QString::fromLatin1(*c.words).rightJustified(16));
        }
    }
}

TEST_F(IdentificationPage, ValuesPrintAsStoredWithTheirBoxNumber) {
    print({{223, "1234567"}, {210, "05"}, {199, ""}});
    // The box number stands at x 8550. The value at 9000 is right-justified to 16, and an empty
    // value gives 16 spaces.
    EXPECT_EQ(textAt(8550, slotY(27)), "223");
    EXPECT_EQ(textAt(9000, slotY(27)), "         1234567");
    EXPECT_EQ(textAt(9000, slotY(3)), "              05");
    EXPECT_EQ(textAt(9000, slotY(30)), QString(16, u' '));
    // The last row is the donations' information, whatever the return holds.
    EXPECT_EQ(textAt(300, slotY(34)), "Inf. Donaciones:");
    EXPECT_EQ(textAt(8550, slotY(34)), "227");
}

TEST_F(IdentificationPage, TheLocationIsDescribedByItsNames) {
    param("030", "16", "LORETO                   ");
    param("030", "21", "PUNO");
    param("031", "2112", "SAN ANTONIO DE PUTINA");
    struct Case {
        const char* code;
        const char* description;
    };
    // A description is right-justified to 40 with the padding of a stored name dropped, so LORETO
    // gets three leading spaces. An unknown code leaves every name empty around the separators,
    // and an empty or blank code gives 40 spaces.
    const std::vector<Case> cases{
        {"160701", "   LORETO - DATEM DEL MARAÑON - BARRANCA"},
        {"211210", "PUNO - SAN ANTONIO DE PUTINA - SAN PEDRO"}, // cut to 40
        {"999999", "                                    -  -"},
        {"", "                                        "},
        {"  ", "                                        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        print({{812, QString::fromUtf8(c.code)}});
        EXPECT_EQ(textAt(6700, slotY(20)), QString::fromUtf8(c.description));
    }
}

TEST_F(IdentificationPage, DonationsFollowOnlyWhenTheReturnDeductsThem) {
    donation("20100000001", "FUNDACION", "2006-03-15", "100");
    // Only exactly "1" counts; " 1" and "01" leave page 4 empty and giPagina at 3.
    for (const char* stored : {"0", "", " 1", "01"}) {
        SCOPED_TRACE(stored);
        print({{819, QString::fromLatin1(stored)}});
        EXPECT_EQ(commandsOn(4), 0);
        EXPECT_EQ(lastPage, 3);
    }
    print({{819, "1"}});
    // The donee's RUC is written with one leading space, twelve characters in all.
    EXPECT_EQ(column(250, 4), QStringList{" 20100000001"});
    EXPECT_EQ(lastPage, 4);
}

TEST_F(IdentificationPage, WithoutDonationsThePageHoldsItsHeadingsOnly) {
    print({{819, "1"}});
    // The title and its frame, six heading texts and four frames.
    EXPECT_EQ(commandsOn(4), 12);
    EXPECT_EQ(textAt(300, 350, 4), "DETALLE DE DONACIONES");
    EXPECT_EQ(lastPage, 4);
}

TEST_F(IdentificationPage, ASentReturnListsTheDonationsOfItsCopy) {
    printed.historico = true;
    printed.correl = "002";
    donation("20100000001", "DEL ENVIO", "2006-03-15", "100", "002");
    donation("20100000002", "DEL ENVIO ANTERIOR", "2006-03-15", "200", "001");
    donation("20100000003", "DE LA DECLARACION EN CURSO", "2006-03-15", "300");
    print({{819, "1"}});
    // Only the history row whose CORREL matches the copy is listed. The earlier copy's row and the
    // current return's row are both left out.
    EXPECT_EQ(column(2200, 4), QStringList{"DEL ENVIO"});
}

TEST_F(IdentificationPage, DonationsPrintAsStored) {
    // Forty characters, written whole and as a text.
    const QString name = QStringLiteral("ASOCIACION DE AYUDA SOCIAL <!bold!> 2006");
    donation("20100000001", name, "2006-12-31", "0012345.50");
    donation("20100000002", QVariant(), "2006-01-05", QVariant());
    print({{819, "1"}});
    EXPECT_EQ(column(2200, 4), (QStringList{name, ""}));
    // Dates are turned from year-month-day into day/month/year and right-justified to 12.
    EXPECT_EQ(column(7900, 4), (QStringList{"  31/12/2006", "  05/01/2006"}));
    // A missing name or amount leaves its cell empty.
    EXPECT_EQ(column(9400, 4), (QStringList{"  0012345.50", QString(12, u' ')}));
}

TEST_F(IdentificationPage, FiftyDonationsFillAPageAndMoreGoOnTheNext) {
    struct Case {
        int donations;
        int lastPage;
        int onLastPage;
    };
    // Fifty donations fill a page: 51 puts one on page 5, and 101 puts one on page 6.
    const std::vector<Case> cases{{50, 4, 50}, {51, 5, 1}, {101, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.donations);
        // Rows would pile up across cases without this delete.
        db.execute("DELETE FROM FQZNDONAC");
        for (int i = 1; i <= c.donations; ++i) {
            // The six-digit padding gives eleven-character RUCs from 20100000001 up, each
            // different.
            donation(QStringLiteral("20100%1").arg(i, 6, 10, QChar(u'0')), "DONATARIO",
                     "2006-06-30", QString::number(i));
        }
        print({{819, "1"}});
        EXPECT_EQ(lastPage, c.lastPage);
        for (int page = 4; page < c.lastPage; ++page) {
            EXPECT_EQ(column(250, page).size(), 50);
        }
        EXPECT_EQ(column(250, c.lastPage).size(), c.onLastPage);
        // Every continuation page repeats the title.
        EXPECT_EQ(textAt(300, 350, c.lastPage), "DETALLE DE DONACIONES");
        // Rows start at slot 3, so the last donation, whose amount equals the count, sits at slot
        // 2 + onLastPage. With 51 donations that is slot 3, y 1160.
        EXPECT_EQ(textAt(9400, slotY(2 + c.onLastPage), c.lastPage),
                  QString::number(c.donations).rightJustified(12));
    }
}

} // namespace
} // namespace kvr::test
