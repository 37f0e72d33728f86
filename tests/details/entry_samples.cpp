#include "entry_samples.h"

namespace kvr::test {

namespace {

constexpr auto kCompany = "20100047218";

Members usual(const QVariant& accion, Members rest) {
    Members members{
        {"sRuc", kDeclarant}, {"iAccion", accion}, {"bHistorico", false}, {"sCorrel", ""}};
    members.insert(members.end(), rest.begin(), rest.end());
    return members;
}

} // namespace

const std::vector<EntrySample>& entrySamples() {
    static const std::vector<EntrySample> samples{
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
        // The donation, foreign-tax and credit entries follow.
    };
    return samples;
}

} // namespace kvr::test
