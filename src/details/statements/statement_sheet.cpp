#include "statement_sheet.h"

#include <stdexcept>
#include <string>

namespace kvr::details {

std::vector<StatementLine> openingLines(const char* numberColumn, const char* numberCaption,
                                        const char* descriptionCaption, const char* termCaption) {
    using K = LineKeys;
    using S = Shown;
    using T = Stored;
    using O = Opens;
    return {
        {0, numberColumn, numberCaption, K::Number, S::Text, T::AsIs, O::Open, 15},
        {1, "des_activ_rel", descriptionCaption, K::Description, S::Text, T::AsIs, O::Open, 40},
        {2, "fec_firma_conv", "Fecha de Firma del Convenio", K::Date, S::Text, T::Date, O::Open,
         10},
        {3, "fec_vigen_conv", "Fecha de Vigencia del Convenio", K::Date, S::Text, T::Date, O::Open,
         10},
        {4, "num_plazo_dura", termCaption, K::Digits, S::Text, T::AsIs, O::Open, 2},
        {5, "mto_tot_activo", "Total Activo", K::Signed, S::Signed},
        {6, "mto_tot_pasivo", "Total Pasivo"},
        {7, "mto_tot_patrim", "Total Patrimonio", K::Signed, S::Signed, T::Signed},
        {8, "mto_vtas_netas", "Ventas Netas"},
        {9, "mto_cost_vntas", "Costo de Ventas", K::Digits, S::Parenthesised, T::Negative},
        {10, "mto_otros_ingr", "Otros Ingresos"},
        {11, "mto_rei_positi", "REI del ejercicio positivo"},
        {12, "mto_rei_negati", "REI del ejercicio negativo", K::Digits, S::Parenthesised,
         T::Negative},
        {13, "mto_otros_gast", "Otros Gastos", K::Digits, S::Parenthesised, T::Negative},
        {14, "mto_dis_le_rta", "Distribución Legal de la Renta", K::Digits, S::Parenthesised,
         T::Negative},
        {15, "mto_res_utilid", "Resultado antes de Impto (Utilidad)", K::Digits, S::Plain, T::AsIs,
         O::Closed},
        {16, "mto_res_perdid", "Resultado antes de Impto (Pérdida)", K::Digits, S::Parenthesised,
         T::Negative, O::Closed},
    };
}

const StatementLine& StatementSheet::line(int number) const {
    const auto index = static_cast<std::size_t>(number);
    // The index is the line number, so a gap or reordering in lines makes lookups throw; line(-1),
    // or line(17) on a 17-line sheet, throws out_of_range instead of returning a wrong line.
    if (number < 0 || index >= lines.size() || lines[index].line != number) {
        throw std::out_of_range("the statement has no line " + std::to_string(number));
    }
    return lines[index];
}

} // namespace kvr::details
