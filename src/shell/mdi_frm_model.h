#pragma once

#include "session.h"
#include "status_panels.h"

#include <QString>
#include <QVariantList>

namespace kvr {

// What the main window's commands open. The window provides the dialogs it
// has; a command whose dialog is not part of the program yet opens nothing.
class ShellOpeners {
public:
    virtual ~ShellOpeners() = default;
    // The return form: action 0 for a new return (values empty).
    virtual void pAbreDeclaracion(int accion, const QVariantList& values) = 0;
    // The working-return chooser with iOpcion 1 (modify) or 3 (delete).
    virtual void abreContAbrir(int iOpcion) = 0;
    // The sent-return chooser; it reads giModo (1 register, 3 delete).
    virtual void abreContAbrirEnv() = 0;
    // The print chooser for working (false) or sent (true) returns.
    virtual void pAbreTipoImpresion(bool enviadas) = 0;
    // The reference viewer; it reads giModo (1 banks, 2 countries, 3 UIT).
    virtual void abreConsultas() = 0;
    virtual void abreAcercade() = 0;
    // Shows the contents of the help file gsHelpFile.
    virtual void mostrarAyuda(const QString& helpFile) = 0;
};

// The rules of the main window MDIFrm: its load and its commands, which set
// the session's modes, clear the name panel and open their dialogs.
class MDIFrmModel {
public:
    static const QString kCaption;

    MDIFrmModel(Session& session, StatusPanels& panels, ShellOpeners& openers)
        : session_(session), panels_(panels), openers_(openers) {}

    // The load after the window is shown: form and period, configuration,
    // database and its lock (refused while another program holds it), help
    // file and status bar. False when the program must end
    // (the failure was already shown).
    bool load(Messages& messages, const QString& iniPath, const db::OpenOptions& options = {});

    void nueva();
    void modificar();
    void eliminar();
    void imprimir();
    void registrarNumeroOrden();
    void eliminarEnviada();
    void imprimirEnviadas();
    void bancos();
    void paises();
    void uit();
    void contenido(); // the help's contents (menu and toolbar button 10)
    void acercade();

    // Pointer moves: over the client area or the background the name panel is
    // cleared; over the toolbar too, except over buttons 1, 2, 3, 4, 6 and 8
    // (button is the 1-based index under the pointer, 0 for none).
    void pointerOverBackground();
    void pointerOverToolbar(int button);

    // Exit and closing: the database and its lock are released.
    void release();

private:
    void clearName() { panels_.setRazon(QString()); }
    Session& session_;
    StatusPanels& panels_;
    ShellOpeners& openers_;
};

} // namespace kvr
