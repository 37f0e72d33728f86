/*
 * Holds the text and legal basis of each addition and deduction concept, in worksheet field order,
 * and joins them into a label caption. Each table is a function-local static vector built on its
 * first call and kept until the program ends, so the returned reference stays valid. An entry's
 * label index need not match its position.
 */
#include "concepts.h"

namespace kvr::assistants {

// Returns only the concept when basis is empty; otherwise it returns the concept, a separator and
// the basis. "Otros" has an empty basis, so its caption is the bare word.
QString Concept::caption() const {
    // Both strings are decoded as UTF-8, so accented letters such as those in "Artículo" arrive as
    // single characters.
    const QString shown = QString::fromUtf8(text);
    // basis is dereferenced here, so every entry must supply a string, using "" for none.
    if (*basis == '\0') {
        return shown;
    }
    // The separator is a blank when basisOnSameLine is set and a line break otherwise. In these
    // tables only the "Medios de Pago" addition sets it, so its label reads on one line.
    return shown + (basisOnSameLine ? u' ' : u'\n') + QString::fromUtf8(basis);
}

// Yields the 27 additions: field i is TxtMonto_i and, through the additions sheet's worksheet, box
// 520 + i. For example, the entry at index 4 (amortisation of intangibles) is TxtMonto_4 and box
// 524, while its label index is 8.
const std::vector<Concept>& additionConcepts() {
    // Each entry is {label, text, basis, basisOnSameLine}; an entry that leaves out the fourth
    // value keeps basisOnSameLine false.
    static const std::vector<Concept> concepts{
        {0, "Mayor depreciación como consecuencia de revaluaciones voluntarias.",
         "Base legal: inciso l) del Articulo 44 del TUO de la Ley del impuesto a la Renta"},
        {2, "Depreciaciones de activo fijo en exceso.",
         "Base Legal : Inc f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la Renta  "
         "y Artículo 22 del Reglamento"},
        {4, "Mermas y desmedros de existencias no sustentados.",
         "Base Legal : Inc f) del Artículo 37 del TUO de la Ley del Impuesto a la Renta"},
        {6, "Adiciones por arrendamiento financiero.", "Base Legal : D.Leg 299 y modificatorias"},
        {8,
         "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y "
         "otros activos intangibles similares.",
         "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
        {5, "Agregados para lo señalado en el Artídulo 63 en empresas de construcción o similares.",
         "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta"},
        {3, "Gastos Personales y de sustento del contribuyente y sus familiares.",
         "Base Legal : Inc. a) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
        {1, "El Impuesto a la Renta.",
         "Base Legal :  Inc. b) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
        {7, "Multas, recargos, intereses moratorios y sanciones.",
         "Base Legal :  Inc. c) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
        {11, "Donaciones y cualquier acto de liberalidad.",
         "Base Legal :  Inc. d) del Artículo 44 de la Ley del Imp. a la Renta"},
        {12,
         "Sumas Invertidas en adquisición de bienes o mejoras de carácter permanente cargado a "
         "gastos.",
         "Base Legal :  Inc. e) del Artículo 44 y Artículo 41 del TUO de la Ley del Impuesto a la "
         "Renta"},
        {13,
         "Las asignaciones destinadas a la constitución de reservas o provisiones cuya deducción "
         "no admite la Ley del Imp. a la Renta.",
         "Base Legal :  Inc. f) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
        {21,
         "Parte que exceda el porcentaje usual de comisiones mercantiles originadas en el "
         "exterior.",
         "Base Legal : Inc. h) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
        {22,
         "Gastos cuya documentación sustentatoria no cumpla con los requisitos y caract. "
         "establecidas en el Regl. de Comp. de Pago.",
         "Base Legal : Inc j) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
        {23, "El Impuesto General a las Ventas que grava el retiro de bienes.",
         "Base Legal : Inc k) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
        {24, "Impuesto a la Renta de Terceros asumido por el contribuyente.",
         "Base Legal : Artículo 47 del TUO de la Ley del Impuesto a la Renta"},
        {25,
         "La parte de los intereses que no excede el monto de los ingresos por intereses "
         "exonerados.",
         "Base Legal :  Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta"},
        {18, "Castigos por deudas incobrables que incumplen con los requisitos legales.",
         "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del Impuesto a la Renta   e Inc. "
         "g) del Artículo 21 del Reglamento"},
        {19, "Provisiones por  deudas de cobranza dudosa que incumplen con los requisitos legales.",
         "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. "
         "f) del Artículo 21 del Reglamento"},
        {20, "Exceso de remuneraciones al Directorio (6% de la utilidad comercial).",
         "Base Legal : Inc. m) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. "
         "l) del Artículo 21 del Reglamento"},
        {17, "Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT) .",
         "Base Legal : Inc. q) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. "
         "m)  del Artículo 21 del Reglamento"},
        {16, "Exceso de viaticos cargados a gastos.",
         "Base Legal : Inc. r) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  y  "
         "Artículo 21 del Reglamento"},
        {15, "Exceso de Gastos sustentados con boleta de venta.",
         "Base Legal : Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. ñ) del "
         "Artículo 21 del Reglamento"},
        {14, "Gastos no devengados cargados a resultados.",
         "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta"},
        {26, "Gastos de ejercicios anteriores.",
         "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta"},
        {28, "Costos y/o Gastos pagados sin utilizar Medios de Pago.",
         "Base Legal: artículo 8° de la Ley 28194", true},
        {27, "Otros", ""},
    };
    // "Otros" must stay last, because ConceptDialog::otrosField and otrosBox take the final field
    // and box as the one that shows the list's total.
    return concepts;
}

// Yields the 8 deductions, TxtMonto_0 to TxtMonto_7, which are boxes 547 to 554 under the
// deductions sheet. For example, entry 6 (staff with disabilities) is box 553.
const std::vector<Concept>& deductionConcepts() {
    // Field order again differs from label order: in field order the entries take labels 0, 2, 4,
    // 6, 8, 5, 1 and 3.
    static const std::vector<Concept> concepts{
        {0, "Depreciaciones de activo fijo.",
         "Base Legal : Inc. f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la Renta "
         "y Artículo 22 del Reglamento"},
        {2, "Deducciones por arrendamiento financiero.",
         "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC"},
        {4,
         "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y "
         "otros activos intangibles similares.",
         "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta  e Inc. "
         "a) del Artículo 25 del Reglamento"},
        {6,
         "Deducciones  para lo señalado en el Artídulo 63 en empresas de construcción o similares.",
         "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta  y Artículo 36 del "
         "Reglamento"},
        {8, "Dividendos Percibidos.", "Artículo 24-B del TUO de la Ley del Impuesto a la Renta"},
        {5, "Ingresos financieros exonerados.",
         "Base Legal : Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta"},
        {1, "Deducciones por personal con discapacidad empleado.",
         "Base Legal: Inc. z) del Artículo 37 del TUO de la Ley del Impuesto a la Renta."},
        {3, "Otros", ""},
    };
    // Returned by const reference, so every caller shares this one vector and none can change it.
    return concepts;
}

} // namespace kvr::assistants
