#pragma once

#include "app_services.h"
#include "return_form_link.h"
#include "session.h"
#include "spool_replay.h"

#include <QDialog>
#include <QImage>

class QScrollArea;

namespace kvr {

class PreviewPageWidget;

// The spool viewer: replays a report file of the RPT folder page by page on
// screen ("PresPrevia") or on the printer (any other mode). The page range of
// the print job applies when the job says so.
class frmPreview : public QDialog, public ReportViewer {
    Q_OBJECT
public:
    frmPreview(AppServices& services, Session& session, QWidget* parent = nullptr);
    ~frmPreview() override;

    // Previews the file of member sRut and shows the viewer modally.
    void showModal() override;
    void pDesencripta(const QString& sNombreArchivo, const QString& sTipo) override;
    // 0 shows the first page, -1 the next, -2 the previous.
    void pMostrar(int nroHoja);
    // Prints the file again (the toolbar's Imprimir).
    void imprimir();

    int iNumHojas() const { return static_cast<int>(pages_.boxes.size()); }
    int iNroHoja() const { return iNroHoja_; }
    // The page box as shown on screen (for tests).
    QImage renderBox(int box) const;

private:
    PageRange range() const;
    // Reads the file and shows or prints it; false when that failed (the
    // failure is shown).
    bool replay(const QString& sNombreArchivo, const QString& sTipo);
    // The members sObject and iNroHoja follow the reading and the paging.
    void setObject(const QString& mode);
    void setPage(int page);
    AppServices& services_;
    Session& session_;
    int iNroHoja_ = 0;
    PreviewPages pages_;
    PreviewPageWidget* page_ = nullptr; // owned by the scroll area
    QScrollArea* scroll_ = nullptr;     // owned by the dialog
};

// Registers the viewer as "frmPreview" for pVerReporte.
void registerPreview(AppServices& services, Session& session);

} // namespace kvr
