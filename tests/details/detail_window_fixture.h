#pragma once

#include "detail_dialog_window.h"
#include "details_fixture.h"
#include "entry_frame.h"

#include <QTest>

#include <memory>

namespace kvr::test {

// The members of a new hydrocarbons lot, every line open.
inline std::vector<std::pair<QString, QVariant>> newHydrocarbonsLot() {
    return {{"sRuc", kDeclarant},  {"iAccion", 1},
            {"bHistorico", false}, {"sCorrel", ""},
            {"sNumAnexo", "0"},    {"sNumLote", ""},
            {"bActivaRei", true},  {"bActivaPerdOtrCont", true}};
}

// An entry dialog shown in its real window, active, for real keys and clicks.
class DetailWindowFixture : public DetailsFixture {
protected:
    std::unique_ptr<details::EntryDialog> dialog;
    std::unique_ptr<details::DetailDialogWindow> window;

    void openWindow(const QString& name, const std::vector<std::pair<QString, QVariant>>& members) {
        dialog = make<details::EntryDialog>(name, members);
        dialog->showModal(); // starts it; the scripted presenter shows nothing
        window = std::make_unique<details::DetailDialogWindow>(*dialog, QString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

} // namespace kvr::test
