#include "concept_assistant.h"

// The additions (box 103) and deductions (box 105) assistants: the box of
// their first concept, their captions and their concepts.
namespace kvr::assistants {

const ConceptDialog& additionsAssistant() {
    static const ConceptDialog dialog{ConceptSheet{
        QStringLiteral("FrmAnexo103"), QStringLiteral("Asistente de Cálculo de Casilla 103"),
        QStringLiteral("Tipo de Adición"), QStringLiteral("Total Adiciones :"), 520,
        additionConcepts()}};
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
