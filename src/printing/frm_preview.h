#pragma once

#include "detail_form.h"
#include "messages.h"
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
class frmPreview : public QDialog, public DetailForm {
    Q_OBJECT
public:
    frmPreview(Session& session, Messages& messages, QWidget* parent = nullptr);
    ~frmPreview() override;

    // DetailForm: members sRut, iNroHoja, sObject; method pDesencripta.
    void setMember(const QString& name, const QVariant& value) override;
    QVariant member(const QString& name) const override;
    void showModal() override;
    void invoke(const QString& method, const QVariantList& arguments) override;

    void pDesencripta(const QString& sNombreArchivo, const QString& sTipo);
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
    Session& session_;
    Messages& messages_;
    QString sRut_;
    QString sObject_;
    int iNroHoja_ = 0;
    PreviewPages pages_;
    PreviewPageWidget* page_ = nullptr; // owned by the scroll area
    QScrollArea* scroll_ = nullptr;     // owned by the dialog
};

// Registers the viewer as "frmPreview" for pVerReporte.
void registerPreview(FormRegistry& registry, Session& session, Messages& messages);

} // namespace kvr
