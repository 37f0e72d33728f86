#pragma once

#include "app_services.h"
#include "detail_form.h"
#include "error.h"
#include "preview_print_job.h"
#include "preview_targets.h"
#include "session.h"

#include <QDialog>
#include <QImage>

class QAction;
class QLineEdit;
class QScrollBar;
class QToolBar;

namespace kvr {

class PreviewInterpreter;
class PreviewPageBox;

// The self-contained preview of a return ("Vista Preliminar del Impuesto a
// la Renta"): its opener sets the members, then loading draws every page
// through the interpreter onto the page set and shows page 1; the toolbar
// pages back and forth, prints (the same job again on the printer, with its
// spool file) and closes.
class frmVPrevia : public QDialog, public DetailForm {
    Q_OBJECT
public:
    frmVPrevia(AppServices& services, Session& session, PreviewRoutines routines = returnRoutines(),
               QWidget* parent = nullptr);
    ~frmVPrevia() override;

    // Form_Load, then the window shown modally.
    void showModal() override;
    // Form_Load: the screen pass of the job, then page 1.
    void load();
    // Shows page `nroHoja` (from 1).
    void pMostrar(int nroHoja);
    // The scroll ranges and the horizontal place of the page shown.
    void pCuadre();
    // Prints the return: the job again on the printer with its spool file.
    void pImprimir();

    int iTotalHojas() const { return iTotalHojas_; }
    int iHojaActual() const { return iHojaActual_; }
    const QString& sModoImpresion() const { return sModoImpresion_; }
    const PreviewPageSet& pages() const { return pages_; }
    // Page `nroHoja` (from 1) as it is painted on screen.
    QImage renderPage(int nroHoja) const;

    QToolBar* toolbar() const { return tlbPrevia_; }
    QAction* button(int index) const; // 1 to 5, as the toolbar numbers them
    QLineEdit* txtPag() const { return txtPag_; }
    QScrollBar* vsbPic() const { return vsbPic_; }
    QScrollBar* hsbPrevia() const { return hsbPrevia_; }
    QWidget* picFondo() const { return picFondo_; }
    QWidget* shownPage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A wheel turned over the page (or anywhere in the window that does not
    // take it) scrolls the page, as its scroll bars do.
    void wheelEvent(QWheelEvent* event) override;
    // The page box selects its text when it takes the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buttonClicked(int index);
    // Enter in the page box: shows the page typed, when the report has it,
    // and the page indicator again.
    // Shows that page when it is one of the report's other pages, and puts
    // the page indicator back.
    void turnTo(int page);
    void turnToTypedPage();
    PrintedReturn printedReturn() const;
    // Runs the job through the interpreter; false when it failed (the error
    // has been shown).
    bool pCargar(PreviewInterpreter& interpreter);
    bool printRun();
    // Shows a failure of the run under the window's title; `file` is the
    // file the run was writing, named when the disk had no room for it.
    void showJobError(const Error& error, const QString& file = {});
    double twips(int pixels) const;
    int pixels(double twips) const;

    AppServices& services_;
    Session& session_;
    PreviewRoutines routines_;
    PreviewPageSet pages_;
    int iTotalHojas_ = 0;
    int iHojaActual_ = 0;
    int iTamLetra_ = 8;
    int iUltimaHoja_ = 0;
    QString sModoImpresion_ = QStringLiteral("Picprevia");

    QWidget* picFondo_ = nullptr; // owned by the dialog
    PreviewPageBox* page_ = nullptr;
    QScrollBar* vsbPic_ = nullptr;
    QScrollBar* hsbPrevia_ = nullptr;
    QToolBar* tlbPrevia_ = nullptr;
    QWidget* spacer_ = nullptr;
    QLineEdit* txtPag_ = nullptr;
    std::vector<QAction*> buttons_;
};

// The members of frmVPrevia: sRuc, sPeriodo, sRaSoc, sFormulario, bAnexo,
// sCorrel, sNOrdenR, sControl, iOpcion, sCodReporte, bHistorico.
const FormProtocol& vPreviaProtocol();

// Registers the preview as "frmVPrevia" in the registry of dialogs.
void registerVPrevia(AppServices& services, Session& session);

} // namespace kvr
