#pragma once

#include "mdi_frm_model.h"

namespace kvr::test {

// The main window's openers of a test that never runs its commands.
class NoOpeners : public ShellOpeners {
public:
    void pAbreDeclaracion(int, const QVariantList&) override {}
    void abreContAbrir(int) override {}
    void abreContAbrirEnv() override {}
    void pAbreTipoImpresion(bool) override {}
    void abreConsultas() override {}
    void abreAcercade() override {}
    void mostrarAyuda(const QString&) override {}
};

} // namespace kvr::test
