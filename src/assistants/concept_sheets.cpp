#include "concept_assistant.h"

// The additions (box 103) and deductions (box 105) assistants: the box of
// their first concept, their captions and their concepts; the additions
// stand on two pages, concepts 0 to 12 and 13 to 26.
namespace kvr::assistants {

const ConceptDialog& additionsAssistant() {
    static const ConceptDialog dialog{
        ConceptSheet{QStringLiteral("FrmAnexo103"),
                     QStringLiteral("Asistente de Cálculo de Casilla 103"),
                     QStringLiteral("Tipo de Adición"),
                     QStringLiteral("Total Adiciones :"),
                     520,
                     additionConcepts(),
                     {QStringLiteral("fraAdicion01"), QStringLiteral("fraAdicion02")},
                     13}};
    return dialog;
}

const ConceptDialog& deductionsAssistant() {
    static const ConceptDialog dialog{ConceptSheet{
        QStringLiteral("FrmAnexo105"), QStringLiteral("Asistente de Cálculo de Casilla 105"),
        QStringLiteral("Tipo de Deducción"), QStringLiteral("Total Deducciones :"), 547,
        deductionConcepts()}};
    return dialog;
}

} // namespace kvr::assistants
