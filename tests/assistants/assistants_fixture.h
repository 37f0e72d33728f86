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
};

} // namespace kvr::test
