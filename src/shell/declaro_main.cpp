// declaro: the main program of the 0QZN return, started by the host.
#include "detail_form.h"
#include "printing_forms.h"
#include "startup.h"

int main(int argc, char** argv) {
    return kvr::declaroMain(
        argc, argv, [](kvr::Session& session, kvr::StatusPanels& panels, kvr::Messages& messages) {
            kvr::registerPrintingForms(kvr::formRegistry(), session, panels, messages);
        });
}
