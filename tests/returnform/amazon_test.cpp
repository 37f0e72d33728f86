// The Amazon-region questions: what each answer opens, closes or empties,
// the zone and its location code with the location dialog, the rate of box
// 113 and the changed mark; and a stored return's answers on opening.
#include "detail_form.h"
#include "frm_qzn_activation.h"
#include "frm_qzn_amazon.h"
#include "frm_qzn_handlers.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "return_form_model.h"
#include "session.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertBox;

namespace {

// The five registry and fixed-asset fields that open and close as one group; fillRegistry,
// expectRegistry and the reopening check all walk this list, so a field added here is covered by
// every one of them.
const QLatin1StringView kRegistryFields[] = {ctl::TxtOfReg, ctl::TxtFicha, ctl::TxtFolio,
                                             ctl::TxtAsiento, ctl::TxtActFijAmazonia};

// What the scripted location dialog saw and does: on acceptance it leaves
// `code` in gsUbigeo, cancelled it leaves gsUbigeo alone.
struct LocationScript {
    // When accept is false, showModal leaves gsUbigeo as it found it, which is how a cancelled
    // dialog looks to the form.
    bool accept = true;
    QString code;
    // opened counts the dialogs shown. seenMode and seenCode hold what the exchange carried when
    // the dialog opened, read before any write, so a test sees what the form handed over.
    int opened = 0;
    QString seenMode;
    QString seenCode;
};

// SetUp registers this class under "frmUbigeo", so the form's click on CmdZona1 shows it. It reads
// and writes the same ReturnExchange the form uses, and reports through the shared LocationScript.
class ScriptedUbigeo : public DetailForm {
public:
    ScriptedUbigeo(ReturnExchange& exchange, LocationScript& script)
        : DetailForm(protocol()), exchange_(exchange), script_(script) {}
    // One static empty protocol, returned by reference, serves both the base constructor and
    // forms.add, and it outlives every instance.
    static const FormProtocol& protocol() {
        static const FormProtocol none;
        return none;
    }
    // Each call records the mode and code first and then writes the scripted code only on
    // acceptance. A second call therefore sees the code the first one left.
    void showModal() override {
        ++script_.opened;
        script_.seenMode = exchange_.gsModoUbigeo;
        script_.seenCode = exchange_.gsUbigeo;
        if (script_.accept) {
            exchange_.gsUbigeo = script_.code;
        }
    }

private:
    ReturnExchange& exchange_;
    LocationScript& script_;
};

// form is built from the addresses of messages, util, exchange and forms, so those members must be
// declared above it. controls and boxes are references into form, so they must come after it.
class AmazonRegion : public testing::Test {
protected:
    ScriptedMessages messages;
    cUtilitarios util{messages};
    ReturnExchange exchange;
    FormRegistry forms;
    LocationScript script;
    FrmQZNModel form =
        returnFormModel({nullptr, &messages, &util, QStringLiteral("2006"), QStringLiteral("0QZN"),
                         QString(), &exchange, nullptr, &forms});
    ControlRegistry& controls = form.controls();
    BoxStore& boxes = form.boxes();

    // The dialog is registered before the handlers are installed, so every click on CmdZona1 in
    // these tests finds it. Box 110 holds 100,000, the base the rate is applied to: with rate 30,
    // box 113 shows 30,000.
    void SetUp() override {
        forms.add("frmUbigeo", ScriptedUbigeo::protocol(),
                  [this] { return std::make_unique<ScriptedUbigeo>(exchange, script); });
        installFrmQZNHandlers(form);
        boxes.setText(110, "100,000");
        // A new return: both qualifying questions "No", as the opening leaves them.
        form.bCargando = true;
        controls.option(ctl::OptLeyAmazonia).select(0);
        controls.option(ctl::OptUbicAmazonia).select(0);
        form.bCargando = false;
        form.AlgunCambio = false;
    }

    // Law "Si", domicile "Si", the zone given, a code chosen in the dialog.
    void chooseLocation(int zone, const QString& code) {
        // The order matters. Law "Si" opens the domicile question, domicile "Si" opens the zone,
        // and only a chosen zone enables CmdZona1. Element 0 of OptZona opens the dialog in mode
        // "1" and element 1 in mode "2".
        controls.option(ctl::OptLeyAmazonia).select(1);
        controls.option(ctl::OptDomFiscal).select(1);
        controls.option(ctl::OptZona).select(zone);
        script.accept = true;
        script.code = code;
        controls.raise(ctl::CmdZona1, ControlEvent::Click);
    }

    // Every field gets "12", so a later close can be seen emptying them.
    void fillRegistry() {
        for (const QLatin1StringView name : kRegistryFields) {
            controls.setFieldText(name, "12");
        }
    }
    // An open field must be enabled and white. A closed field must be disabled, grey and empty.
    // Text is checked only when the field is closed, because an open field may keep what was
    // typed.
    void expectRegistry(bool open) {
        for (const QLatin1StringView name : kRegistryFields) {
            const Box& field = std::as_const(controls).field(name);
            EXPECT_EQ(field.enabled, open) << name;
            EXPECT_EQ(field.color, open ? BoxColor::White : BoxColor::Grey) << name;
            if (!open) {
                EXPECT_EQ(field.text, "") << name;
            }
        }
    }
    // The name must be registered, because def is dereferenced without a check. An option pair
    // counts as enabled only when both of its elements are. Labels and text fields are read as
    // fields, and every other kind, CmdZona1 included, is read as a frame.
    bool enabled(const QString& name) const {
        const ControlDef* def = std::as_const(controls).definition(name);
        if (def->kind == ControlKind::OptionPair) {
            const OptionPair& pair = std::as_const(controls).option(name);
            return pair.enabled.at(0) && pair.enabled.at(1);
        }
        if (def->kind == ControlKind::Label || def->kind == ControlKind::TextField) {
            return std::as_const(controls).field(name).enabled;
        }
        return std::as_const(controls).frame(name).enabled;
    }
};

// Unanswered option pairs read -1. With no zone the rate is 30, and 100,000 × 30 / 100 gives
// 30,000 in box 113.
TEST_F(AmazonRegion, ANewReturnStartsWithTheRegionClosed) {
    EXPECT_TRUE(enabled(ctl::Frame21));
    EXPECT_TRUE(enabled(ctl::OptUbicAmazonia));
    EXPECT_TRUE(enabled(ctl::Frame19));
    EXPECT_TRUE(enabled(ctl::OptLeyAmazonia));
    for (const QString& name : QStringList{ctl::Frame20, ctl::Frame28, ctl::Frame22, ctl::Frame23,
                                           ctl::Label1[13], ctl::OptDomFiscal, ctl::OptZona,
                                           ctl::CmdZona1, ctl::Label1[14], ctl::Label1[24]}) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    EXPECT_EQ(controls.option(ctl::OptDomFiscal).value(), -1);
    EXPECT_EQ(controls.option(ctl::OptZona).value(), -1);
    expectRegistry(false);
    EXPECT_EQ(form.gsTasa, "30");
    EXPECT_EQ(boxes.text(113), "30,000");
}

// Each qualifying question shuts and clears the other while it is "Si", and hands it back
// unanswered on "No". The registry fields open on law "Si" alone, before the domicile question is
// answered.
TEST_F(AmazonRegion, EitherQualifyingYesClosesTheOtherAndOpensTheRegion) {
    controls.option(ctl::OptLeyAmazonia).select(1);
    EXPECT_TRUE(form.AlgunCambio);
    EXPECT_FALSE(enabled(ctl::Frame21));
    EXPECT_FALSE(enabled(ctl::Label1[17]));
    EXPECT_FALSE(enabled(ctl::OptUbicAmazonia));
    EXPECT_EQ(controls.option(ctl::OptUbicAmazonia).value(), -1);
    // The domicile question is open and unanswered; the zone waits for it;
    // the registry data and fixed assets are open at once.
    EXPECT_TRUE(enabled(ctl::Frame20));
    EXPECT_TRUE(enabled(ctl::OptDomFiscal));
    EXPECT_EQ(controls.option(ctl::OptDomFiscal).value(), -1);
    EXPECT_FALSE(enabled(ctl::OptZona));
    EXPECT_FALSE(enabled(ctl::CmdZona1));
    expectRegistry(true);
    EXPECT_TRUE(enabled(ctl::Label1[20]));

    // "No" to the law: the commerce question is answerable again; "Si" to it
    // closes the law question.
    controls.option(ctl::OptLeyAmazonia).select(0);
    EXPECT_TRUE(enabled(ctl::OptUbicAmazonia));
    EXPECT_FALSE(enabled(ctl::Frame20));
    controls.option(ctl::OptUbicAmazonia).select(1);
    EXPECT_FALSE(enabled(ctl::OptLeyAmazonia));
    EXPECT_FALSE(enabled(ctl::Frame19));
    EXPECT_EQ(controls.option(ctl::OptLeyAmazonia).value(), -1);
    EXPECT_TRUE(enabled(ctl::Frame20));

    // "No" to commerce makes the law question answerable, with no answer.
    controls.option(ctl::OptUbicAmazonia).select(0);
    EXPECT_TRUE(enabled(ctl::OptLeyAmazonia));
    EXPECT_TRUE(enabled(ctl::Frame19));
    EXPECT_EQ(controls.option(ctl::OptLeyAmazonia).value(), -1);
}

// Zone element 0 gives 10 (box 113 shows 10,000) and element 1 gives 5 (5,000). Domicile "No"
// restores 30.
TEST_F(AmazonRegion, TheRateFollowsTheAnswers) {
    controls.option(ctl::OptLeyAmazonia).select(1);
    controls.option(ctl::OptDomFiscal).select(1);
    // Domicile "Si" without a zone: the general rate.
    EXPECT_EQ(boxes.text(113), "30,000");
    EXPECT_TRUE(enabled(ctl::OptZona));
    EXPECT_FALSE(enabled(ctl::CmdZona1));
    controls.option(ctl::OptZona).select(0);
    EXPECT_EQ(form.gsTasa, "10");
    EXPECT_EQ(boxes.text(113), "10,000");
    EXPECT_TRUE(enabled(ctl::CmdZona1));
    controls.option(ctl::OptZona).select(1);
    EXPECT_EQ(form.gsTasa, "5");
    EXPECT_EQ(boxes.text(113), "5,000");
    controls.option(ctl::OptDomFiscal).select(0);
    EXPECT_EQ(form.gsTasa, "30");
    EXPECT_EQ(boxes.text(113), "30,000");
}

// AlgunCambio is cleared before each step, so every assertion on it judges that step alone.
TEST_F(AmazonRegion, TheLocationCodeGoesToTheDialogAndComesBack) {
    chooseLocation(0, "160101");
    EXPECT_EQ(script.opened, 1);
    EXPECT_EQ(script.seenMode, "1");
    EXPECT_EQ(script.seenCode, "");
    EXPECT_EQ(exchange.gsUbigeo, "160101");
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "160101");

    // Opened again, the dialog starts from the code; another code accepted
    // changes the return.
    form.AlgunCambio = false;
    script.code = "160102";
    controls.raise(ctl::CmdZona1, ControlEvent::Click);
    EXPECT_EQ(script.seenCode, "160101");
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "160102");
    EXPECT_EQ(exchange.gsUbigeo, "160102");
    EXPECT_TRUE(form.AlgunCambio);

    // Cancelled: the previous code stays, and nothing changed.
    form.AlgunCambio = false;
    script.accept = false;
    controls.raise(ctl::CmdZona1, ControlEvent::Click);
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "160102");
    EXPECT_EQ(exchange.gsUbigeo, "160102");
    EXPECT_FALSE(form.AlgunCambio);

    // The code shown is exchanged without its blanks.
    controls.setFieldText(ctl::TxtUbigeo, " 160103 ");
    EXPECT_EQ(exchange.gsUbigeo, "160103");

    // Zone 2 opens the dialog for zone 2.
    controls.option(ctl::OptZona).select(1);
    controls.raise(ctl::CmdZona1, ControlEvent::Click);
    EXPECT_EQ(script.seenMode, "2");
}

// A zone change empties both the shown and the exchanged code and marks the return. Going back to
// zone 0 does not restore the code. Calling OptZona_Click(0) directly while zone 0 is already
// chosen keeps a code picked under it.
TEST_F(AmazonRegion, AnotherZoneDropsTheCodeOfTheZoneBefore) {
    chooseLocation(0, "160101");
    form.AlgunCambio = false;

    controls.option(ctl::OptZona).select(1);
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "");
    EXPECT_EQ(exchange.gsUbigeo, "");
    EXPECT_TRUE(form.AlgunCambio);
    EXPECT_EQ(FrmQZNAmazon(form).sZonaActual(), "1");

    // Back to zone 1: the code does not come back.
    controls.option(ctl::OptZona).select(0);
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "");

    // A code of the same zone stays when the zone is chosen again.
    script.code = "160201";
    controls.raise(ctl::CmdZona1, ControlEvent::Click);
    FrmQZNAmazon(form).OptZona_Click(0);
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "160201");
    EXPECT_EQ(exchange.gsUbigeo, "160201");
}

// The code is set in the exchange directly, with no zone chosen before. The zone choice then
// leaves the shown code in place.
TEST_F(AmazonRegion, ACodeShownWithoutAKnownZoneStays) {
    controls.option(ctl::OptLeyAmazonia).select(1);
    controls.option(ctl::OptDomFiscal).select(1);
    exchange.gsUbigeo = "160101";
    controls.option(ctl::OptZona).select(1);
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "160101");
}

// Domicile "No" clears the code and the zone answer and closes everything below the domicile
// question. Answering "Si" again reopens the registry fields empty, without bringing back their
// earlier values.
TEST_F(AmazonRegion, DomicileNoEmptiesTheLocationAndTheRegistryData) {
    chooseLocation(1, "160101");
    fillRegistry();
    controls.option(ctl::OptDomFiscal).select(0);
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "");
    EXPECT_EQ(exchange.gsUbigeo, "");
    EXPECT_EQ(controls.option(ctl::OptZona).value(), -1);
    EXPECT_FALSE(enabled(ctl::OptZona));
    EXPECT_FALSE(enabled(ctl::CmdZona1));
    EXPECT_FALSE(enabled(ctl::Frame22));
    EXPECT_FALSE(enabled(ctl::Label1[13]));
    // The domicile frame itself stays answerable.
    EXPECT_TRUE(enabled(ctl::Frame28));
    expectRegistry(false);

    controls.option(ctl::OptDomFiscal).select(1);
    expectRegistry(true);
    for (const QLatin1StringView name : kRegistryFields) {
        EXPECT_EQ(controls.field(name).text, "") << name;
    }
}

// Law "No" goes one level further than domicile "No". The domicile answer itself is cleared and
// its frame closed.
TEST_F(AmazonRegion, LawNoClosesAndEmptiesTheWholeRegion) {
    chooseLocation(0, "160101");
    fillRegistry();
    controls.option(ctl::OptLeyAmazonia).select(0);
    EXPECT_EQ(exchange.gsUbigeo, "");
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "");
    EXPECT_EQ(controls.option(ctl::OptDomFiscal).value(), -1);
    EXPECT_FALSE(enabled(ctl::OptDomFiscal));
    EXPECT_FALSE(enabled(ctl::Frame20));
    expectRegistry(false);
}

// Every answer is given while bCargando is set, and it is cleared only after all of them. The code
// set beforehand must survive, and no change mark may appear.
TEST_F(AmazonRegion, WhileLoadingAnswersNeitherDropTheCodeNorMarkTheReturn) {
    form.bCargando = true;
    exchange.gsUbigeo = "160101";
    controls.setFieldText(ctl::TxtUbigeo, "160101");
    form.sCasilla[811] = "1";
    controls.option(ctl::OptLeyAmazonia).select(1);
    controls.option(ctl::OptDomFiscal).select(1);
    controls.option(ctl::OptZona).select(1);
    form.bCargando = false;
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "160101");
    EXPECT_EQ(exchange.gsUbigeo, "160101");
    EXPECT_FALSE(form.AlgunCambio);
}

// bare shares the fixture's exchange but has a registry without "frmUbigeo". The click leaves
// gsUbigeo at 160101, and TxtUbigeo keeps the empty text the new model starts with.
TEST_F(AmazonRegion, WithoutTheLocationDialogNothingOpens) {
    FormRegistry none;
    FrmQZNModel bare =
        returnFormModel({nullptr, &messages, &util, QStringLiteral("2006"), QStringLiteral("0QZN"),
                         QString(), &exchange, nullptr, &none});
    installFrmQZNHandlers(bare);
    exchange.gsUbigeo = "160101";
    bare.controls().raise(ctl::CmdZona1, ControlEvent::Click);
    EXPECT_EQ(exchange.gsUbigeo, "160101");
    EXPECT_EQ(bare.controls().field(ctl::TxtUbigeo).text, "");
    EXPECT_FALSE(bare.AlgunCambio);
}

// --- A stored return ---------------------------------------------------------------

class AmazonOpening : public test::OpeningFixture {
protected:
    // Only the handlers are added here. The database, controls, exchange and panels come from
    // OpeningFixture.
    void SetUp() override { installFrmQZNHandlers(form); }
};

TEST_F(AmazonOpening, TheStoredRegionComesBackWhole) {
    // The boxes are stored before openStored, so the opening rebuilds the answers, the code, the
    // registry fields and the rate from them alone. Box 113, stored as 5000, is shown as 5,000
    // with rate 5.
    for (const auto& [casilla, valor] :
         std::initializer_list<std::pair<const char*, const char*>>{{"100", "100000"},
                                                                    {"810", "1"},
                                                                    {"809", ""},
                                                                    {"860", "1"},
                                                                    {"811", "1"},
                                                                    {"812", "160101"},
                                                                    {"280", "LIMA"},
                                                                    {"281", "11002"},
                                                                    {"282", "12"},
                                                                    {"283", "A-1"},
                                                                    {"223", "250000"},
                                                                    {"113", "5000"}}) {
        insertBox(db(), casilla, valor);
    }
    ASSERT_TRUE(openStored());
    EXPECT_EQ(controls.option(ctl::OptLeyAmazonia).value(), 1);
    EXPECT_EQ(controls.option(ctl::OptDomFiscal).value(), 1);
    EXPECT_EQ(controls.option(ctl::OptZona).value(), 1);
    EXPECT_TRUE(controls.frame(ctl::CmdZona1).enabled);
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "160101");
    EXPECT_EQ(exchange.gsUbigeo, "160101");
    EXPECT_EQ(controls.field(ctl::TxtOfReg).text, "LIMA");
    EXPECT_EQ(controls.field(ctl::TxtAsiento).text, "A-1");
    EXPECT_EQ(controls.field(ctl::TxtActFijAmazonia).text, "250000");
    EXPECT_TRUE(controls.field(ctl::TxtOfReg).enabled);
    EXPECT_EQ(form.gsTasa, "5");
    EXPECT_EQ(boxes.text(113), "5,000");
    EXPECT_FALSE(form.AlgunCambio);

    // The window becomes active: the code on screen is the one exchanged, so
    // nothing changes.
    FrmQZNActivation(form).Form_Activate(panels, exchange.gsUbigeo);
    EXPECT_FALSE(form.AlgunCambio);
}

} // namespace
