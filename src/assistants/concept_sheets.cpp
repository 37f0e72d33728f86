#include "concept_assistant.h"

// The concepts of the additions (box 103) and deductions (box 105), in field
// order, each with the legal basis shown under it.
namespace kvr::assistants {

const ConceptDialog& additionsAssistant() {
    static const ConceptDialog dialog{ConceptSheet{
        QStringLiteral("FrmAnexo103"),
        QStringLiteral("Asistente de Cálculo de Casilla 103"),
        QStringLiteral("Tipo de Adición"),
        QStringLiteral("Total Adiciones :"),
        520,
        {
            {"Mayor depreciación como consecuencia de revaluaciones voluntarias.",
             "Base legal: inciso l) del Articulo 44 del TUO de la Ley del impuesto a la Renta"},
            {"Depreciaciones de activo fijo en exceso.",
             "Base Legal : Inc f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la "
             "Renta  y Artículo 22 del Reglamento"},
            {"Mermas y desmedros de existencias no sustentados.",
             "Base Legal : Inc f) del Artículo 37 del TUO de la Ley del Impuesto a la Renta"},
            {"Adiciones por arrendamiento financiero.", "Base Legal : D.Leg 299 y modificatorias"},
            {"La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y "
             "otros activos intangibles similares.",
             "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
            {"Agregados para lo señalado en el Artídulo 63 en empresas de construcción o "
             "similares.",
             "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta"},
            {"Gastos Personales y de sustento del contribuyente y sus familiares.",
             "Base Legal : Inc. a) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
            {"El Impuesto a la Renta.",
             "Base Legal :  Inc. b) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
            {"Multas, recargos, intereses moratorios y sanciones.",
             "Base Legal :  Inc. c) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
            {"Donaciones y cualquier acto de liberalidad.",
             "Base Legal :  Inc. d) del Artículo 44 de la Ley del Imp. a la Renta"},
            {"Sumas Invertidas en adquisición de bienes o mejoras de carácter permanente cargado a "
             "gastos.",
             "Base Legal :  Inc. e) del Artículo 44 y Artículo 41 del TUO de la Ley del Impuesto a "
             "la Renta"},
            {"Las asignaciones destinadas a la constitución de reservas o provisiones cuya "
             "deducción no admite la Ley del Imp. a la Renta.",
             "Base Legal :  Inc. f) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
            {"Parte que exceda el porcentaje usual de comisiones mercantiles originadas en el "
             "exterior.",
             "Base Legal : Inc. h) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
            {"Gastos cuya documentación sustentatoria no cumpla con los requisitos y caract. "
             "establecidas en el Regl. de Comp. de Pago.",
             "Base Legal : Inc j) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
            {"El Impuesto General a las Ventas que grava el retiro de bienes.",
             "Base Legal : Inc k) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
            {"Impuesto a la Renta de Terceros asumido por el contribuyente.",
             "Base Legal : Artículo 47 del TUO de la Ley del Impuesto a la Renta"},
            {"La parte de los intereses que no excede el monto de los ingresos por intereses "
             "exonerados.",
             "Base Legal :  Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta"},
            {"Castigos por deudas incobrables que incumplen con los requisitos legales.",
             "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del Impuesto a la Renta   e "
             "Inc. g) del Artículo 21 del Reglamento"},
            {"Provisiones por  deudas de cobranza dudosa que incumplen con los requisitos legales.",
             "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e "
             "Inc. f) del Artículo 21 del Reglamento"},
            {"Exceso de remuneraciones al Directorio (6% de la utilidad comercial).",
             "Base Legal : Inc. m) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e "
             "Inc. l) del Artículo 21 del Reglamento"},
            {"Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT) .",
             "Base Legal : Inc. q) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e "
             "Inc. m)  del Artículo 21 del Reglamento"},
            {"Exceso de viaticos cargados a gastos.",
             "Base Legal : Inc. r) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  y  "
             "Artículo 21 del Reglamento"},
            {"Exceso de Gastos sustentados con boleta de venta.",
             "Base Legal : Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. ñ) del "
             "Artículo 21 del Reglamento"},
            {"Gastos no devengados cargados a resultados.",
             "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta"},
            {"Gastos de ejercicios anteriores.",
             "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta"},
            {"Costos y/o Gastos pagados sin utilizar Medios de Pago. Base Legal: artículo 8° de la "
             "Ley 28194"},
            {"Otros"},
        }}};
    return dialog;
}

const ConceptDialog& deductionsAssistant() {
    static const ConceptDialog dialog{ConceptSheet{
        QStringLiteral("FrmAnexo105"),
        QStringLiteral("Asistente de Cálculo de Casilla 105"),
        QStringLiteral("Tipo de Deducción"),
        QStringLiteral("Total Deducciones :"),
        547,
        {
            {"Depreciaciones de activo fijo.",
             "Base Legal : Inc. f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la "
             "Renta y Artículo 22 del Reglamento"},
            {"Deducciones por arrendamiento financiero.",
             "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC"},
            {"La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y "
             "otros activos intangibles similares.",
             "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta  e "
             "Inc. a) del Artículo 25 del Reglamento"},
            {"Deducciones  para lo señalado en el Artídulo 63 en empresas de construcción o "
             "similares.",
             "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta  y Artículo 36 "
             "del Reglamento"},
            {"Dividendos Percibidos.", "Artículo 24-B del TUO de la Ley del Impuesto a la Renta"},
            {"Ingresos financieros exonerados.",
             "Base Legal : Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta"},
            {"Deducciones por personal con discapacidad empleado.",
             "Base Legal: Inc. z) del Artículo 37 del TUO de la Ley del Impuesto a la Renta."},
            {"Otros"},
        }}};
    return dialog;
}

} // namespace kvr::assistants
