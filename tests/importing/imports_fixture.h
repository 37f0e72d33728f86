#pragma once

#include "assistants_fixture.h"
#include "register_imports.h"

namespace kvr::test {

// The assistants' fixture with the import dialogs registered beside them.
struct ImportsFixture : AssistantsFixture {
    ImportsFixture() {
        importing::registerImports(app.services.forms, servicesFactory(), presenter());
    }
};

} // namespace kvr::test
