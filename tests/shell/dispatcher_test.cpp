/*
 * Tests fAbreFormulario, which looks up a key, opens the dialog the key maps to through the form
 * registry, sets its members from the call's arguments and values, and returns a result taken from
 * the dialog's members. Recording forms stand in for the dialogs: they log each dialog created and
 * each one shown, log the members set in order, and can be given member values for the result. The
 * helper open supplies a fixed RUC, the historic flag set to true and "002", so each test varies
 * only the key, the action, the values and the two texts. Errors come out as the error numbers
 * that errorNumberOf catches.
 */
#include "error_number.h"
#include "form_dispatcher.h"
#include "recording_form.h"

#include <gtest/gtest.h>

using namespace kvr;
using test::FormLog;

namespace {

class Dispatcher : public testing::Test {
protected:
    ScriptedMessages messages;
    // Built on the scripted messages, so no box is ever really shown.
    cUtilitarios util{messages};
    FormRegistry registry;
    FormLog log;

    // valor1 and valor2 default to "v1" and "v2"; a test that reads the first text, as a box or a
    // casilla, passes it explicitly.
    QVariant open(const QString& key, int accion = 1, const QVariantList& values = {},
                  const QString& valor1 = "v1", const QString& valor2 = "v2") {
        return fAbreFormulario("20100070970", accion, key, valor1, valor2, true, "002", values,
                               util, registry);
    }

    QStringList memberNames() const {
        QStringList names;
        for (const auto& [name, value] : log.members) {
            names << name;
        }
        return names;
    }
    // Returns the first member logged with the name, or an invalid QVariant when none was set.
    QVariant memberValue(const QString& name) const {
        for (const auto& [n, value] : log.members) {
            if (n == name) {
                return value;
            }
        }
        return {};
    }
};

// All 43 keys open their own dialog exactly once; frmAnexo108 gets two numeric values because it
// converts them to numbers.
TEST_F(Dispatcher, EveryKeyOpensItsDialogOnce) {
    const QStringList keys = dispatcherKeys();
    ASSERT_EQ(keys.size(), 43);
    const QVariantList values{"a", "b", "1", "0", "e", "f", "g"};
    for (const QString& key : keys) {
        addRecordingForm(registry, log, dialogOfKey(key));
    }
    for (const QString& key : keys) {
        const int before = log.shown;
        const QVariantList elements = key == "frmAnexo108" ? QVariantList{"1", "2"} : values;
        open(key, 1, elements);
        EXPECT_EQ(log.shown, before + 1) << key;
        EXPECT_EQ(log.created.last(), dialogOfKey(key));
    }
    EXPECT_EQ(dialogOfKey("frmAnexo150"), "frmListDetInverAmazonia");
    EXPECT_EQ(dialogOfKey("frasiscasillasef"), "frmAsisCasillasEF");
}

// Keys are matched case-sensitively and without trimming; an unmatched key, or a key with no
// dialog behind it, returns an invalid QVariant and shows nothing.
TEST_F(Dispatcher, KeysCompareExactly) {
    addRecordingForm(registry, log, "FrmAnexo128", {{"dTotal", 12.0}});
    EXPECT_FALSE(open("frmAnexo128").isValid()); // capital A: no such key
    EXPECT_FALSE(open("frmanexo128 ").isValid());
    EXPECT_EQ(log.shown, 0);
    EXPECT_EQ(open("frmanexo128"), QVariant(12.0));
    EXPECT_FALSE(open("frmAnexo130").isValid()); // a dialog not part of the program: empty
}

TEST_F(Dispatcher, MembersAreSetInOrderFromTheirSources) {
    addRecordingForm(registry, log, "frmDetalleCredReinversIng");
    // valor1 "136" becomes sCasilla, and the four values fill the norm members in order after
    // sCorrel.
    open("frmDetalleCredReinversIng", 2, {"1", "27", "2004", "5"}, "136");
    EXPECT_EQ(memberNames(), QStringList({"sRuc", "iAccion", "sCasilla", "bHistorico", "sCorrel",
                                          "sTipoNorma", "sNumNorma", "sAnhoNorma", "sArticNorma"}));
    EXPECT_EQ(memberValue("sCasilla"), QVariant("136"));
    EXPECT_EQ(memberValue("iAccion").toInt(), 2);
    EXPECT_EQ(memberValue("bHistorico"), QVariant(true));
    EXPECT_EQ(memberValue("sArticNorma"), QVariant("5"));

    log.members.clear();
    addRecordingForm(registry, log, "frmDetalleHidrocarburos");
    open("frmDetalleHidrocarburos", 1, {"3", "Z-1", "1", "0"});
    // The texts "1" and "0" become true and false.
    EXPECT_EQ(memberValue("bActivaRei"), QVariant(true));
    EXPECT_EQ(memberValue("bActivaPerdOtrCont"), QVariant(false));
    EXPECT_EQ(memberValue("sNumLote"), QVariant("Z-1"));
}

// The trust key needs seven values: six raise SubscriptOutOfRange. An action of 256 raises
// Overflow, as the byte member does for frmDetalleFuenteExt.
TEST_F(Dispatcher, TheTrustKeySetsItsSevenKeyPartsAndNeedsAllSeven) {
    addRecordingForm(registry, log, "frmFideicomiso");
    open("frmFideicomiso", 1, {"06", "20100047218", "01", "FIDUCIARIA SA", "01", "12345678", "99"});
    EXPECT_EQ(log.created, QStringList({"frmFideicomiso"}));
    EXPECT_EQ(
        memberNames(),
        QStringList({"sRuc", "iAccion", "bHistorico", "sCorrel", "sTipoDocFide", "sNroDocFide",
                     "sTipoEmpFidu", "sRazonFidu", "sTipoDocBen", "sNroDocBen", "sCodPatFide"}));
    EXPECT_EQ(memberValue("sRazonFidu"), QVariant("FIDUCIARIA SA"));
    EXPECT_EQ(memberValue("sCodPatFide"), QVariant("99"));
    EXPECT_EQ(test::errorNumberOf([&] {
                  open("frmFideicomiso", 1, {"06", "20100047218", "01", "F", "01", "12345678"});
              }),
              err::SubscriptOutOfRange);
    EXPECT_EQ(test::errorNumberOf([&] { open("frmFideicomiso", 256, {}); }), err::Overflow);
}

TEST_F(Dispatcher, ConversionsAndTheirErrors) {
    addRecordingForm(registry, log, "FrmAnexo108", {{"dTotal", 7.5}});
    // The padded " 1500 " converts to 1500.0, while "abc" raises TypeMismatch.
    EXPECT_EQ(open("frmAnexo108", 1, {" 1500 ", "0"}), QVariant(7.5));
    EXPECT_EQ(memberValue("sValor106"), QVariant(1500.0));
    EXPECT_EQ(memberValue("sValor107"), QVariant(0.0));
    EXPECT_EQ(test::errorNumberOf([&] {
                  open("frmAnexo108", 1, {"abc", "0"});
              }),
              err::TypeMismatch);

    addRecordingForm(registry, log, "frmSaldoFavorEjercAnt");
    // The box text passed as valor1 becomes the total: separators are dropped, parentheses make it
    // negative, and "0" and empty both give an empty total.
    for (const auto& [box, total] : std::vector<std::pair<QString, QString>>{
             {"1,250", "1250"}, {"0", ""}, {"", ""}, {"(1,250)", "-1250"}}) {
        log.members.clear();
        EXPECT_EQ(open("frmAnexo127", 1, {}, box).toString(), total) << box;
        EXPECT_EQ(memberValue("sTotal").toString(), total);
    }

    addRecordingForm(registry, log, "frmDetalleFuenteExt");
    // A single value is one too few for this dialog; with two, an action of 300 overflows and 2 is
    // accepted.
    EXPECT_EQ(test::errorNumberOf([&] { open("frmDetalleFuenteExt", 1, {"123"}); }),
              err::SubscriptOutOfRange);
    EXPECT_EQ(test::errorNumberOf([&] {
                  open("frmDetalleFuenteExt", 300, {"", "0249"});
              }),
              err::Overflow); // a byte member
    log.members.clear();
    open("frmDetalleFuenteExt", 2, {"", "0249"});
    EXPECT_EQ(memberValue("sCodPais"), QVariant("0249"));
}

// This dialog returns its two labels, each left-justified to 30 characters, so with neither set
// the result is 60 spaces.
TEST_F(Dispatcher, ResultsByKind) {
    addRecordingForm(registry, log, "frmAsistGastosSujRet");
    const QVariant empty = open("frmAsistGastosSujRet", 1, {"6", "2010", "0249"});
    EXPECT_EQ(empty.toString(), QString(60, ' '));
    addRecordingForm(registry, log, "frmAsistGastosSujRet",
                     {{"lblTotalGastoCosto", "1,500"}, {"lblTotMtoRet", "300"}});
    const QString joined = open("frmAsistGastosSujRet", 1, {"6", "2010", "0249"}).toString();
    EXPECT_EQ(joined, QString("1,500").leftJustified(30) + QString("300").leftJustified(30));

    addRecordingForm(registry, log, "frmRetDistribucionUtil", {{"txtNumDoc", "4"}});
    EXPECT_EQ(open("frmRetDistribucionUtil", 1, {"6", "1", "2"}), QVariant("4"));
    addRecordingForm(registry, log, "frmNoDomic", {{"sTotal", "99"}});
    // frmNoDomic returns the empty text even though its dialog has an sTotal member set.
    EXPECT_EQ(open("frmNoDomic"), QVariant(QString())); // no result (the empty text), even when
                                                        // the dialog has one
    EXPECT_EQ(dispatchResultText(QVariant()), "");
    EXPECT_EQ(dispatchResultText(QVariant(1500.0)), "1500");
    EXPECT_EQ(dispatchResultText(QVariant("1,500")), "1,500");
}

// While the list dialog is shown it opens the detail dialog; the list is created first, already
// has its sRuc set, and returns its own sTotal afterwards.
TEST_F(Dispatcher, ADialogMayOpenAnotherWhileItIsShown) {
    QVariant inner;
    addRecordingForm(registry, log, "frmDetalleDonaciones");
    addRecordingForm(registry, log, "frmListDetDonaciones", {{"sTotal", "500"}},
                     [&](DetailForm& list) {
                         inner = open("frmDetalleDonaciones", 1, {"20100070970", "01/02/2006"});
                         EXPECT_EQ(list.member("sRuc"), QVariant("20100070970"));
                     });
    EXPECT_EQ(open("frmAnexo227"), QVariant("500"));
    EXPECT_EQ(log.created, QStringList({"frmListDetDonaciones", "frmDetalleDonaciones"}));
    EXPECT_EQ(inner, QVariant(QString()));
    EXPECT_EQ(log.shown, 2);
}

} // namespace
