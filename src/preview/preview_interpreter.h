#pragma once

#include "clock.h"
#include "db_database.h"
#include "drawing_target.h"
#include "preview_command.h"
#include "report_registration.h"

#include <QString>
#include <memory>
#include <optional>

// The preview's drawing-command interpreter (pImpritext). In the screen pass
// ("Picprevia") every command draws on the page set and nothing is written;
// in a print run ("IMPRIMIR") it draws on the printer's current sheet and
// echoes each command as a line of the run's spool file, which "Cabecera"
// registers and opens and "Fin" puts in place before it commits the
// registration (ReportRegistration): the SPOOL row never lands without its
// file.
namespace kvr {

class PrintOutput;

class PreviewInterpreter final : public CommandSink {
public:
    // What a print run needs to register and write its spool file.
    struct SpoolSettings {
        db::Database& db;
        const Clock& clock;
        QString sCodReporte;
        QString sRuc;
        QString usuario; // who registers the file
        QString folder;  // the report folder
    };

    // The screen pass: draws on `pages`.
    explicit PreviewInterpreter(DrawingTarget& pages);
    // A print run: draws on `printer` and writes the spool file.
    PreviewInterpreter(DrawingTarget& printer, SpoolSettings spool);
    ~PreviewInterpreter() override;

    // "Picprevia" or "IMPRIMIR".
    QString sModoImpresion() const;
    // Carries out one command; the verb is compared exactly, any other verb
    // is ignored. An argument that does not convert to its type raises the
    // conversion error (13, or 6 for a number outside 16 bits).
    void pImpritext(const PreviewCommand& command) override;

    // Where the commands draw: the page set, or in a print run the printer
    // and the spool file together (a drawing with no spool file open raises
    // Error 52). Other drawers of the run (the schedules) draw here too.
    DrawingTarget& output();

    // The registered spool file ("" before "Cabecera") and its full path.
    const QString& spoolName() const { return spoolName_; }
    QString spoolPath() const;
    bool spoolOpen() const;
    // Ends a run that stopped early: the spool file still open is dropped,
    // and a registration not yet committed is rolled back with the file it
    // placed. A registration that landed keeps its file.
    void dropSpool();

private:
    void cabecera(const PreviewCommand& command);
    void fin();
    DrawingTarget& drawing_;
    std::optional<SpoolSettings> spool_;
    std::unique_ptr<PrintOutput> print_;
    // The run's registration, from "Cabecera" on.
    std::unique_ptr<ReportRegistration> registration_;
    QString spoolName_;
};

// The argument conversions of the commands: element `index` (from 1) of the
// command as a 16-bit Integer, a String or a Boolean. A missing element
// raises Error 9; one that does not convert the conversion error.
int commandInteger(const PreviewCommand& command, int index);
QString commandText(const PreviewCommand& command, int index);
bool commandBoolean(const PreviewCommand& command, int index);

} // namespace kvr
