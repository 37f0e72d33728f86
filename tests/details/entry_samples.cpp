/*
 * Gathers one EntrySample per entry dialog into a single list for the suites that drive every
 * dialog the same way. The samples for five dialogs are built here, and those of the other
 * families come from functions defined beside their own tests. The list is built on the first call
 * to `entrySamples` and kept for the rest of the run. In each sample, the modify members carry the
 * key that the sample's `typeValid` steps write, so a test can save a new row and then open it
 * again in modify.
 */
#include "entry_samples.h"

#include "entry_test_helpers.h"

namespace kvr::test {

namespace {

// The four members every dialog takes, with the dialog's own members appended after sCorrel.
Members usual(const QVariant& accion, Members rest) {
    Members members{
        {"sRuc", kDeclarant}, {"iAccion", accion}, {"bHistorico", false}, {"sCorrel", ""}};
    members.insert(members.end(), rest.begin(), rest.end());
    return members;
}

} // namespace

namespace {

// Five samples, each listing new members, modify members, seeding, typing steps, an editable field
// and its text. The ones that take sCasilla list all their members inline because sCasilla sits
// right after iAccion, a position `usual` cannot place it in.
std::vector<EntrySample> boxListSamples() {
    return {
        {"frmDetEmpresasReorg",
         usual(1, {{"sNumRuc", ""}}),
         usual(2, {{"sNumRuc", kCompany}}),
         {},
         [](details::DetailDialog& d) {
             typeInto(d, "txtNumDoc", kCompany);
             typeInto(d, "TxtRazon", "EMPRESA UNO");
         },
         "TxtRazon",
         "X"},
        {"frmDetInverAmazoniaIng",
         {{"sRuc", kDeclarant},
          {"iAccion", 1},
          {"sCasilla", ""},
          {"bHistorico", false},
          {"sCorrel", ""},
          {"sNumRuc", ""}},
         {{"sRuc", kDeclarant},
          {"iAccion", 2},
          {"sCasilla", ""},
          {"bHistorico", false},
          {"sCorrel", ""},
          {"sNumRuc", kCompany}},
         {},
         [](details::DetailDialog& d) {
             typeInto(d, "txtNumDoc", kCompany);
             typeInto(d, "TxtRazon", "EMPRESA UNO");
             typeInto(d, "txtMontoInv", "1500");
         },
         "txtMontoInv",
         "7"},
        {"frmDetalleDonaciones",
         usual(1, {{"sRucDonante", ""}, {"sFecDonacion", ""}}),
         usual(2, {{"sRucDonante", kCompany}, {"sFecDonacion", "15/06/2006"}}),
         {},
         [](details::DetailDialog& d) {
             typeInto(d, "txtNumRUC", kCompany);
             typeInto(d, "txtNombres", "ASOCIACION UNO");
             // Eight digits fill the date mask as 15/06/2006, the same day the modify members
             // name.
             typeDate(d, "mkeFecDonacion", "15062006");
             typeInto(d, "txtMontoDonacion", "1500.50");
         },
         "txtMontoDonacion",
         "7"},
        {"frmDetalleFuenteExt", usual(1, {{"sCodPais", ""}}), usual(2, {{"sCodPais", "9249"}}),
         seedCountries,
         [](details::DetailDialog& d) {
             // 9249 is among the countries seedCountries inserts, which is why this sample seeds
             // them.
             chooseCode(d, "cboPais", "9249");
             typeInto(d, "TxtMtoImpuesto", "2500");
         },
         "TxtMtoImpuesto", "7"},
        {"frmDetalleCredReinversIng",
         {{"sRuc", kDeclarant},
          {"iAccion", 1},
          {"sCasilla", "136"},
          {"bHistorico", false},
          {"sCorrel", ""},
          {"sTipoNorma", ""},
          {"sNumNorma", ""},
          {"sAnhoNorma", ""},
          {"sArticNorma", ""}},
         {{"sRuc", kDeclarant},
          {"iAccion", 2},
          {"sCasilla", "136"},
          {"bHistorico", false},
          {"sCorrel", ""},
          {"sTipoNorma", "1"},
          {"sNumNorma", "27513"},
          {"sAnhoNorma", "0000"},
          {"sArticNorma", "00000"}},
         {},
         [](details::DetailDialog& d) {
             // Norm code "1" and number "27513" match sTipoNorma and sNumNorma in the modify
             // members. Only the amount is left to change in modify.
             chooseCode(d, "cboNorma", "1");
             typeInto(d, "txtNumero", "27513");
             typeInto(d, "TxtMtoRetenido", "800");
         },
         "TxtMtoRetenido",
         "7"},
    };
}

} // namespace

const std::vector<EntrySample>& entrySamples() {
    // A function-local static, built once on the first call and returned by reference afterwards.
    // The samples from this file come first, then each family in the listed order.
    static const std::vector<EntrySample> samples = [] {
        std::vector<EntrySample> all = boxListSamples();
        for (auto family : {retentionSamples, nonDomiciledSamples, trustAndLossSamples,
                            returnListSamples, statementDetailSamples, industryRecordSamples}) {
            // Each family function is called once, and its samples are appended in the order it
            // returns them.
            const std::vector<EntrySample> more = family();
            all.insert(all.end(), more.begin(), more.end());
        }
        return all;
    }();
    return samples;
}

} // namespace kvr::test
