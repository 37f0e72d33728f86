// The dialogs declaro opens by name, checked three ways: the dispatcher's key
// table against the table written out below, and the members and results
// that every registered dialog declares against what its opener sets and reads.
#include "declaro_forms.h"
#include "form_dispatcher.h"
#include "return_form_link.h"
#include "test_services.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// One key of the dispatcher: the dialog it opens, the members set on it in
// order ("iAccion:byte" marks a byte member) and what is read after it closes
// ("dTotal" a number, "two labels" the captions of lblTotalGastoCosto and
// lblTotMtoRet, "" nothing, any other name a text member or text box).
struct KeyRow {
    const char* key;
    const char* dialog;
    const char* members;
    const char* result;
};

const std::vector<KeyRow> kKeyTable{
    {"DetAdicionesMH", "DetAdicionesMH", "sRuc bHistorico sCorrel sNumAnexo sNumLote_Con sTipo",
     "sTotal"},
    {"DetDeduccionesMH", "DetDeduccionesMH", "sRuc bHistorico sCorrel sNumAnexo sNumLote_Con sTipo",
     "sTotal"},
    {"frmImportarSocios", "frmImportarSocios", "sRuc sRegActuales", ""},
    {"frmOperacFinancieras", "frmOperacFinancieras",
     "sRuc iAccion bHistorico sCorrel sIndTipo sCorrContrato sTipDocumento sNumDocumento", ""},
    {"frmPerdidasExtraord", "frmPerdidasExtraord", "sRuc iAccion bHistorico sCorrel sNumPerdida",
     ""},
    {"frmDetalleSocios", "frmDetalleSocios",
     "sRuc iAccion:byte bHistorico sCorrel sTipoSocio sTipoDoc sNumDoc", ""},
    {"frmDetVehiculos", "frmDetVehiculos", "sRuc iAccion:byte bHistorico sCorrel sCategoria sPlaca",
     ""},
    {"frmAnexo123", "frmLstDetFuenteExt", "sRuc iAccion:byte bHistorico sCorrel", "sTotal"},
    {"frmAnexo136", "frmLstDetalleCredReinvers", "sRuc iAccion:byte bHistorico sCorrel sCasilla",
     "sTotal"},
    {"frmDetalleMermas", "frmDetalleMermas",
     "sRuc iAccion bHistorico sCorrel sIndInfTecnico sNumInfTecnico sTipDocumento sNumDocumento",
     ""},
    {"frmDetalleAlquileres", "frmDetalleAlquileres",
     "sRuc iAccion bHistorico sCorrel sTipoDoc sNumDoc", ""},
    {"frmDetalleDesmedros", "frmDetalleDesmedros",
     "sRuc iAccion bHistorico sCorrel sIndDestrucc sTipDocumento sNumDocumento sIndJuzPaz "
     "sNumDesmedro",
     ""},
    {"frmDetalleRegalias", "frmDetalleRegalias",
     "sRuc iAccion bHistorico sCorrel sTipDocumento sNumDocumento sFechaContrato", ""},
    {"frmDetalleFuenteExt", "frmDetalleFuenteExt", "sRuc iAccion:byte bHistorico sCorrel sCodPais",
     ""},
    {"frmDetInverAmazoniaIng", "frmDetInverAmazoniaIng",
     "sRuc iAccion:byte sCasilla bHistorico sCorrel sNumRuc", ""},
    {"frmDetalleCredReinversIng", "frmDetalleCredReinversIng",
     "sRuc iAccion:byte sCasilla bHistorico sCorrel sTipoNorma sNumNorma sAnhoNorma sArticNorma",
     ""},
    {"frmDetalleMineras", "frmDetalleMineras",
     "sRuc iAccion bHistorico sCorrel sNumAnexo sNumConcesion bActivaRei", ""},
    {"frmDetalleHidrocarburos", "frmDetalleHidrocarburos",
     "sRuc iAccion bHistorico sCorrel sNumAnexo sNumLote bActivaRei bActivaPerdOtrCont", ""},
    {"frmGastosNoDomDet", "frmGastosNoDomDet",
     "sRuc iAccion:byte bHistorico sCorrel sTipoDoc sNumeroDoc sCodServ sCodPais", ""},
    {"frmAsistGastosSujRet", "frmAsistGastosSujRet",
     "sRuc iAccion bHistorico sCorrel sTipoDoc sNumeroDoc sCodPais", "two labels"},
    {"frmNoDomic", "frmNoDomic", "sRuc iAccion bHistorico sCorrel", ""},
    {"frmImportarU41", "frmImportarU41", "sRuc", ""},
    {"frmRetDistribucionUtil", "frmRetDistribucionUtil",
     "sRuc iAccion bHistorico sCorrel sTipoDoc sNumDoc sNumDistribucion", "txtNumDoc"},
    {"frasiscasillasefimp", "frmImportarCasEF", "sCasilla sRuc", ""},
    {"frasiscasillasefing", "frmAsisCasillasEFIng",
     "sRuc iAccion:byte sCasilla bHistorico sCorrel sTipoDoc sNumDoc", "txtSaldo"},
    {"frasiscasillasef", "frmAsisCasillasEF",
     "sRuc iAccion:byte sCasilla sTitulo bHistorico sCorrel", "TxtTotalImp"},
    {"frmanexo128", "FrmAnexo128", "sRuc iAccion bHistorico sCorrel", "dTotal"},
    {"frmAnexo150", "frmListDetInverAmazonia", "sRuc iAccion:byte bHistorico sCorrel", "sTotal"},
    {"frmAnexo130", "FrmAnexo130", "sRuc iAccion bHistorico sCorrel sCasilla", "sTotal"},
    {"frmAnexo126", "FrmAnexo126", "sRuc iAccion bHistorico sCorrel sCasilla", "dTotal"},
    {"frmAnexo131", "FrmAnexo131", "sRuc iAccion bHistorico sCorrel sCasilla", "dTotal"},
    {"frmAnexo127", "frmSaldoFavorEjercAnt", "sRuc iAccion bHistorico sCorrel sTotal", "sTotal"},
    {"frmAnexo103", "FrmAnexo103", "sRuc iAccion sCasilla481 sCasilla483 bHistorico sCorrel",
     "sTotal"},
    {"frmAnexo105", "FrmAnexo105", "sRuc iAccion bHistorico sCorrel", "sTotal"},
    {"frmAnexo227", "frmListDetDonaciones", "sRuc iAccion:byte bHistorico sCorrel", "sTotal"},
    {"frmDetalleDonaciones", "frmDetalleDonaciones",
     "sRuc iAccion bHistorico sCorrel sRucDonante sFecDonacion", ""},
    {"frmAnexo278", "frmListaDetEmpReorg", "sRuc iAccion:byte bHistorico sCorrel", "sTotal"},
    {"frmDetEmpresasReorg", "frmDetEmpresasReorg", "sRuc iAccion:byte bHistorico sCorrel sNumRuc",
     ""},
    {"frmAnexo108", "FrmAnexo108", "sRuc iAccion bHistorico sCorrel sValor106 sValor107", "dTotal"},
    {"frmanexo317A", "FrmAnexo317A", "sRuc iAccion bHistorico sCorrel", "sTotal"},
    {"frmanexo328B", "FrmAnexo328B", "sRuc iAccion bHistorico sCorrel", "sTotal"},
    {"frmFideicomiso", "frmFideicomiso",
     "sRuc iAccion:byte bHistorico sCorrel sTipoDocFide sNroDocFide sTipoEmpFidu sRazonFidu "
     "sTipoDocBen sNroDocBen sCodPatFide",
     ""},
    {"frmAnexo332", "frmDetalleCasilla332", "", ""},
};

// The dialogs the openers show, and the members they set.
const std::vector<KeyRow> kOpenedDialogs{
    {"", "FrmQZN", "iAccion sRuc sRazon bHistorico sCorrel sNumControl", ""},
    {"", "FrmTipPrnR", "bHistorico", ""},
    {"", "frmPreview", "sRut", ""},
    // The return's own preview: opened by the program vprevia.
    {"", "frmVPrevia", "sRuc sPeriodo sFormulario sRaSoc bHistorico sCorrel sControl sCodReporte",
     ""},
    {"", "frmUbigeo", "", ""}, // the location dialog of the return form: gsUbigeo in and out
    // The return form's inconsistency list: gsArchivo in, gsRespuesta out.
    {"", "FrmConsist", "", ""},
    {"", "frmDetalleBalance", "", ""}, // the trial-balance editor: gsCodCuenta in
    // The payments imports of the payment assistants: gsRuc in, gbImportado
    // out, through the session's exchange.
    {"", "FrmImportar", "", ""},
    {"", "frmImportAnticipo", "", ""},
    // The trial-balance import of the return form's trial-balance list: the
    // return's taxpayer.
    {"", "frmTransferencia", "sRuc sRazon", ""},
    // The two older dialogs that no caller opens, registered by class name:
    // the foreign-investment rows (their key in the members) and the
    // prior-year loss (what it shows in the session's exchange).
    {"", "frmInverExtranjero",
     "sRuc iAccion:byte bHistorico sCorrel sEmpresa sPais sVinculo sOperacion", ""},
    {"", "frmPerdidaEjercAnt", "", ""},
};

// A member's type by its name: iAccion a 16-bit integer unless marked byte,
// the flags bHistorico, bActivaRei and bActivaPerdOtrCont, the numbers
// sValor106 and sValor107; every other member is text.
MemberDecl memberOf(const QString& written) {
    const QStringList parts = written.split(u':');
    const QString& name = parts.first();
    if (name == u"iAccion") {
        return {name, parts.size() > 1 ? MemberType::Byte : MemberType::Integer};
    }
    if (name == u"bHistorico" || name == u"bActivaRei" || name == u"bActivaPerdOtrCont") {
        return {name, MemberType::Boolean};
    }
    if (name == u"sValor106" || name == u"sValor107") {
        return {name, MemberType::Double};
    }
    return {name, MemberType::Text};
}

std::vector<MemberDecl> membersOf(const KeyRow& row) {
    std::vector<MemberDecl> members;
    for (const QString& written :
         QString::fromLatin1(row.members).split(u' ', Qt::SkipEmptyParts)) {
        members.push_back(memberOf(written));
    }
    return members;
}

DispatchResult resultOf(const KeyRow& row) {
    const QString result = QString::fromLatin1(row.result);
    if (result.isEmpty()) {
        return DispatchResult::None;
    }
    if (result == u"two labels") {
        return DispatchResult::TwoLabels;
    }
    return result == u"dTotal" ? DispatchResult::Double : DispatchResult::Text;
}

std::vector<MemberDecl> resultsOf(const KeyRow& row) {
    switch (resultOf(row)) {
    case DispatchResult::None:
        return {};
    case DispatchResult::TwoLabels:
        return {{"lblTotalGastoCosto", MemberType::Text}, {"lblTotMtoRet", MemberType::Text}};
    case DispatchResult::Double:
        return {{row.result, MemberType::Double}};
    case DispatchResult::Text:
        return {{row.result, MemberType::Text}};
    }
    return {};
}

QString describe(const std::vector<MemberDecl>& members) {
    QStringList out;
    for (const MemberDecl& m : members) {
        out << m.name + u':' + QString::number(static_cast<int>(m.type));
    }
    return out.join(u' ');
}

TEST(DialogProtocol, TheDispatcherOpensEachKeyAsItsTableSays) {
    const std::vector<DispatchRow>& rows = dispatcherRows();
    ASSERT_EQ(rows.size(), kKeyTable.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const KeyRow& want = kKeyTable[i];
        SCOPED_TRACE(want.key);
        EXPECT_EQ(rows[i].key, QString::fromLatin1(want.key)); // comparison order
        EXPECT_EQ(rows[i].dialog, QString::fromLatin1(want.dialog));
        EXPECT_EQ(describe(rows[i].members), describe(membersOf(want))); // names, order, types
        EXPECT_EQ(rows[i].result, resultOf(want));
        if (rows[i].result == DispatchResult::Text || rows[i].result == DispatchResult::Double) {
            EXPECT_EQ(rows[i].resultMember, QString::fromLatin1(want.result));
        }
    }
}

TEST(DialogProtocol, EveryRegisteredDialogDeclaresWhatItsOpenerSetsAndReads) {
    test::TestServices fixture;
    Session session;
    StatusPanels panels;
    registerDeclaroForms(fixture.services, session, panels);
    const FormRegistry& forms = fixture.services.forms;

    QStringList known;
    for (const auto* table : {&kKeyTable, &kOpenedDialogs}) {
        for (const KeyRow& row : *table) {
            known << QString::fromLatin1(row.dialog);
            const FormProtocol* protocol = forms.protocol(QString::fromLatin1(row.dialog));
            if (!protocol) {
                continue; // not part of the program yet
            }
            SCOPED_TRACE(row.dialog);
            for (const MemberDecl& member : membersOf(row)) {
                const MemberDecl* declared = protocol->member(member.name);
                ASSERT_NE(declared, nullptr) << member.name.toStdString();
                EXPECT_EQ(declared->type, member.type) << member.name.toStdString();
            }
            for (const MemberDecl& result : resultsOf(row)) {
                const MemberDecl* declared = protocol->result(result.name);
                ASSERT_NE(declared, nullptr) << result.name.toStdString();
                EXPECT_EQ(declared->type, result.type) << result.name.toStdString();
            }
        }
    }
    for (const QString& dialog : forms.dialogs()) {
        EXPECT_TRUE(known.contains(dialog)) << dialog.toStdString() << " is opened by no one";
    }
    EXPECT_TRUE(forms.has("FrmTipPrnR"));
    EXPECT_TRUE(forms.has("frmPreview"));
    EXPECT_TRUE(forms.has("FrmQZN"));
    EXPECT_NE(forms.createAs<ReturnFormDialog>("FrmQZN"), nullptr); // with its link for dialogs
}

TEST(DialogProtocol, AnUndeclaredMemberOrAValueOfAnotherTypeIsRefused) {
    test::TestServices fixture;
    Session session;
    StatusPanels panels;
    registerDeclaroForms(fixture.services, session, panels);
    const std::unique_ptr<DetailForm> chooser = fixture.services.forms.create("FrmTipPrnR");
    ASSERT_NE(chooser, nullptr);
    EXPECT_THROW(chooser->setMember("sRuc", QString("20100070970")), ProtocolError);
    EXPECT_THROW(chooser->setMember("bHistorico", QString("1")), ProtocolError);
    EXPECT_THROW((void)chooser->member("sTotal"), ProtocolError);
    chooser->setMember("bHistorico", true);
    EXPECT_EQ(chooser->member("bHistorico"), QVariant(true));

    const FormProtocol numbers{{{"iAccion", MemberType::Byte}, {"sValor106", MemberType::Double}},
                               {{"dTotal", MemberType::Double}}};
    struct Plain : DetailForm {
        using DetailForm::DetailForm;
        void showModal() override {}
    } plain(numbers);
    EXPECT_THROW(plain.setMember("iAccion", 256), ProtocolError);    // beyond a byte
    EXPECT_THROW(plain.setMember("sValor106", 1500), ProtocolError); // a number must be a double
    EXPECT_NO_THROW(plain.setMember("iAccion", 2));
    EXPECT_NO_THROW(plain.setMember("sValor106", 1500.0));
    EXPECT_THROW(plain.setMember("dTotal", 1.0), ProtocolError); // a result, not a member
}

} // namespace
