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

    // The return headers as "doc_id_d|cNumero".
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
