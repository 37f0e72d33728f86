#pragma once

#include "app_services.h"
#include "query_table_model.h"
#include "session.h"
#include "status_panels.h"

namespace kvr {

// The rules of the print chooser FrmTipPrnR: the list of working (CAB) or
// sent (HCAB) returns of the period and form, the user filter, the status bar
// following the current row, and Preliminar / Imprimir, which register a
// spool file, write the print-out and hand it to the viewer.
class FrmTipPrnRModel {
public:
    FrmTipPrnRModel(AppServices& services, Session& session, StatusPanels& panels, bool bHistorico);

    // The members the chooser takes: bHistorico.
    static const FormProtocol& protocol();

    QString caption() const;
    QString frameCaption() const;
    // The help topic: that of the chooser of the returns it lists.
    int helpContext() const;
    QueryTableModel& list() { return list_; }
    void load();

    // The current row changed: its RUC and name go to the status bar.
    void rowChanged(int row);

    // Registers the file and writes the print-out of the row as one unit
    // (ReportRegistration); the file name, or "" when the list is empty or
    // the print failed (shown: no SPOOL row nor print-out left, or, when the
    // commit went into a database then found moved or replaced, both kept).
    QString prepare(int row, bool conAnexos);
    // Imprimir: the whole file goes to the printer at once.
    void imprimir(int row, bool conAnexos);
    // Salir: the status bar forgets the taxpayer.
    void salir();

private:
    AppServices& services_;
    Session& session_;
    StatusPanels& panels_;
    bool bHistorico_;
    QueryTableModel list_;
};

} // namespace kvr
