#pragma once

#include "details_fixture.h"
#include "register_assistants.h"

namespace kvr::test {

// The detail fixture with the box assistants registered beside the detail
// dialogs (an assistant opens the credit list of its "Otros" concept).
struct AssistantsFixture : DetailsFixture {
    AssistantsFixture() {
        assistants::registerAssistants(app.services.forms, servicesFactory(), presenter());
    }

    // A row of the credit list of a concept's "Otros" (box 546 or 554).
    void addCredit(const QString& casilla, const QString& numero, const QString& monto) {
        db().execute("INSERT INTO TMPFMBWCREDITOS (tip_doc_d, doc_id_d, periodo, formulario, "
                     "casilla, tip_norma, num_norma, anho_norma, art_norma, mto_credito, cnumero) "
                     "VALUES (6, ?, '2006', '0QZN', ?, 1, ?, '2006', '1', ?, '000000')",
                     {QString(kDeclarant), casilla, numero, monto});
    }

    // The return headers (CAB) as "Doc_id_d|cNumero".
    QStringList headers() {
        QStringList rows;
        db::Query q = db().query("SELECT Doc_id_d, cNumero FROM CAB");
        while (q.next()) {
            rows << q.text(0) + "|" + q.text(1);
        }
        return rows;
    }
};

} // namespace kvr::test
