/*
 * Builds the preview dialog: a grey viewport holding one page box, two scroll bars that slide that
 * box inside the viewport, and a toolbar with page buttons, a page-number box, print and close.
 * Loading runs the return's job through a PreviewInterpreter that fills pages_, then shows page 1
 * and sets the scroll ranges; the page box paints straight from pages_, which it holds by
 * reference. Printing runs the same job again through a second interpreter aimed at a printer
 * target. Layout and scroll arithmetic are done in twips by the model functions, and each result
 * is turned into pixels at the dialog's resolution.
 */
#include "frm_vprevia.h"

#include "dialog_owner.h"
#include "error.h"
#include "filtered_line_edit.h"
#include "frm_vprevia_model.h"
#include "page_toolbar.h"
#include "painter_canvas.h"
#include "preview_interpreter.h"
#include "preview_printer_target.h"
#include "print_target.h"
#include "spool_replay.h"
#include "twips.h"
#include "utilitarios.h"
#include "window_placement.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace kvr {

namespace {

const QColor kPageColor(192, 255, 255);  // &H00FFFFC0
const QColor kFondoColor(128, 128, 128); // &H00808080
constexpr int kPrinterError = 482;
constexpr int kPrinterDriverError = 484;
// Height of the horizontal bar in twips; it is passed both as the B margin of previewLayout and as
// the bar's own height, so the layout leaves exactly the room the bar takes.
constexpr int kHsbHeight = 255;

const QString kPrintedText = QStringLiteral("La impresión del Reporte ha sido finalizada.");
const QString kPrintedTitle =
    QStringLiteral("Reporte Formulario Renta Anual Tercera Categoría 2006");

// Shared by the on-screen box and renderPage, so an exported image matches what the box shows;
// `box` is zero-based, the page number minus 1.
void paintPage(QPainter& painter, const QSize& size, const PreviewPageSet& pages, int box) {
    paintCommands(painter, size, kPageColor, pages.box(box));
}

} // namespace

// One page box: paints the display list of the page shown.
class PreviewPageBox : public QWidget {
public:
    // The set is held by reference, so pages drawn into it later show on the box's next repaint.
    PreviewPageBox(const PreviewPageSet& pages, QWidget* parent) : QWidget(parent), pages_(pages) {}
    // update() schedules a repaint, so the new box shows without waiting for another paint event.
    void setBox(int box) {
        box_ = box;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintPage(painter, size(), pages_, box_);
    }

private:
    const PreviewPageSet& pages_;
    int box_ = 0;
};

// Built once, on the first call, and shared by every dialog and by its registration; these names
// are the keys that text(), flag(), integer() and publish() use in this file.
const FormProtocol& vPreviaProtocol() {
    static const FormProtocol protocol{{{"sRuc", MemberType::Text},
                                        {"sPeriodo", MemberType::Text},
                                        {"sRaSoc", MemberType::Text},
                                        {"sFormulario", MemberType::Text},
                                        {"bAnexo", MemberType::Boolean},
                                        {"sCorrel", MemberType::Text},
                                        {"sNOrdenR", MemberType::Text},
                                        {"sControl", MemberType::Text},
                                        {"iOpcion", MemberType::Integer},
                                        {"sCodReporte", MemberType::Text},
                                        {"bHistorico", MemberType::Boolean}},
                                       {}};
    return protocol;
}

frmVPrevia::frmVPrevia(AppServices& services, Session& session, PreviewRoutines routines,
                       QWidget* parent)
    : QDialog(parent), DetailForm(vPreviaProtocol()), services_(services), session_(session),
      routines_(std::move(routines)) {
    setObjectName(QStringLiteral("frmVPrevia"));
    setWindowTitle(QStringLiteral("Vista Preliminar del Impuesto a la Renta"));
    // Every widget belongs to the dialog.
    picFondo_ = new QWidget(this);
    picFondo_->setObjectName(QStringLiteral("picFondo"));
    picFondo_->setAutoFillBackground(true);
    QPalette fondo = picFondo_->palette();
    fondo.setColor(QPalette::Window, kFondoColor);
    picFondo_->setPalette(fondo);
    // The page box is a child of the viewport, not of the dialog, so moving it to negative offsets
    // scrolls it within picFondo_, which clips whatever falls outside.
    page_ = new PreviewPageBox(pages_, picFondo_);
    page_->setObjectName(QStringLiteral("picPrevia"));
    page_->resize(pixels(kPageBoxWidth), pixels(kPageBoxHeight));

    vsbPic_ = new QScrollBar(Qt::Vertical, this);
    vsbPic_->setObjectName(QStringLiteral("vsbPic"));
    // Ranges and steps are in twips and become pixels only when the box moves; pCuadre replaces
    // both maximums after loading and on each resize.
    vsbPic_->setRange(0, 10000);
    vsbPic_->setSingleStep(500);
    vsbPic_->setPageStep(500);
    hsbPrevia_ = new QScrollBar(Qt::Horizontal, this);
    hsbPrevia_->setObjectName(QStringLiteral("hsbPrevia"));
    hsbPrevia_->setRange(0, 2000);
    hsbPrevia_->setSingleStep(200);
    hsbPrevia_->setPageStep(200);
    // A bar value v puts the page's top (or left) edge at −v twips, so a higher value slides the
    // page up (or left) inside the viewport.
    connect(vsbPic_, &QScrollBar::valueChanged, this,
            [this](int value) { page_->move(page_->x(), pixels(-value)); });
    connect(hsbPrevia_, &QScrollBar::valueChanged, this,
            [this](int value) { page_->move(pixels(-value), page_->y()); });

    tlbPrevia_ = new QToolBar(this);
    tlbPrevia_->setObjectName(QStringLiteral("tlbPrevia"));
    tlbPrevia_->setIconSize(QSize(16, 16));
    // The spacer's action is buttons_[0], so the four tools become buttons 2 to 5, the numbering
    // that buttonClicked and button() use.
    spacer_ = new QWidget(tlbPrevia_);
    buttons_.push_back(tlbPrevia_->addWidget(spacer_));
    const struct {
        const char* tip;
        QStyle::StandardPixmap icon;
    } tools[] = {{"Pag Anterior", QStyle::SP_ArrowLeft},
                 {"Pag Sgt", QStyle::SP_ArrowRight},
                 {"Imprimir", QStyle::SP_DialogSaveButton},
                 {"Salir", QStyle::SP_DialogCloseButton}};
    for (const auto& tool : tools) {
        QAction* action =
            tlbPrevia_->addAction(style()->standardIcon(tool.icon), QString::fromUtf8(tool.tip));
        action->setToolTip(QString::fromUtf8(tool.tip));
        buttons_.push_back(action);
    }
    // Action i reports i + 1; index 1 is the spacer and has no case in buttonClicked.
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        buttons_[static_cast<std::size_t>(i)]->setObjectName(
            QStringLiteral("tlbPrevia_%1").arg(i + 1));
        connect(buttons_[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { buttonClicked(i + 1); });
    }
    // The page box: digits only; Enter turns to the page typed. Taking the
    // focus selects its text, so that the first digit typed replaces it.
    auto* pageBox = new FilteredLineEdit(tlbPrevia_);
    pageBox->setObjectName(QStringLiteral("txtPag"));
    pageBox->setToolTip(QStringLiteral("Número de Paginas"));
    pageBox->setFixedWidth(pixels(900));
    pageBox->setPasteBlocked(true);
    // Enter is consumed (0) once the page has turned, so it does not reach the box; every other
    // key is filtered by pageBoxKey.
    pageBox->keyPress = [this](int key) {
        if (key == kKeyEnter) {
            turnToTypedPage();
            return 0;
        }
        return pageBoxKey(key);
    };
    // The dialog watches the box for FocusIn; see eventFilter.
    pageBox->installEventFilter(this);
    tlbPrevia_->addWidget(pageBox);
    txtPag_ = pageBox;
    reachPageButtons(*tlbPrevia_, *buttons_[1], *buttons_[2]);
    movePageByKeys(*this, *picFondo_, *vsbPic_, *hsbPrevia_);

    resizeWithinScreen(*this, QSize(pixels(9510), pixels(6345)));
}

frmVPrevia::~frmVPrevia() = default;

// Both conversions use the dialog's own dots per inch, so the model's twips map to the screen the
// dialog is on.
double frmVPrevia::twips(int px) const {
    return twips::fromPixels(px, dotsPerInch(this));
}

int frmVPrevia::pixels(double value) const {
    return twips::toPixels(value, dotsPerInch(this));
}

// Numbered from 1 like the toolbar: button(5) is buttons_[4], the close tool, and an index outside
// 1 to 5 gives nullptr.
QAction* frmVPrevia::button(int index) const {
    if (index < 1 || index > static_cast<int>(buttons_.size())) {
        return nullptr;
    }
    return buttons_[static_cast<std::size_t>(index - 1)];
}

QWidget* frmVPrevia::shownPage() const {
    return page_;
}

// An empty sPeriodo or sFormulario falls back to the session's gsPeriodo or gsFormulario, so an
// opener that leaves them blank previews those.
PrintedReturn frmVPrevia::printedReturn() const {
    PrintedReturn printed;
    printed.ruc = text(QStringLiteral("sRuc"));
    const QString periodo = text(QStringLiteral("sPeriodo"));
    const QString formulario = text(QStringLiteral("sFormulario"));
    printed.periodo = periodo.isEmpty() ? session_.exchange.gsPeriodo : periodo;
    printed.formulario = formulario.isEmpty() ? session_.exchange.gsFormulario : formulario;
    printed.historico = flag(QStringLiteral("bHistorico"));
    printed.correl = text(QStringLiteral("sCorrel"));
    return printed;
}

// load() has to come first, because exec() blocks until the dialog closes.
void frmVPrevia::showModal() {
    load();
    exec();
}

// Places the dialog 100 twips from the top and resets the letter size and mode to the screen
// values that pImprimir changes. It then draws every page into pages_, shows page 1 and sets the
// scroll ranges. When pCargar fails, its error has already been shown and the count is whatever
// was drawn; if that is 0, pMostrar(1) hides the box.
void frmVPrevia::load() {
    move(0, pixels(100));
    iTamLetra_ = 8;
    sModoImpresion_ = QStringLiteral("Picprevia");
    PreviewInterpreter interpreter(pages_);
    pCargar(interpreter);
    // The count is the pages drawn, so every page counted has its box.
    iTotalHojas_ = pages_.pagesDrawn();
    txtPag_->setText(pageIndicator(1, iTotalHojas_));
    pMostrar(1);
    pCuadre();
}

// Builds the job from the form's members, the current letter size and the last page, then runs the
// return's routines against the database that ReturnSource opens for this printed return. Any
// exception is turned into an Error and shown. Only a successful run updates iUltimaHoja_ and,
// when index 5 of the stored box values is not empty, publishes it as sNOrdenR.
bool frmVPrevia::pCargar(PreviewInterpreter& interpreter) {
    PreviewJob job{interpreter,
                   services_.util,
                   printedReturn(),
                   text(QStringLiteral("sRaSoc")),
                   text(QStringLiteral("sControl")),
                   flag(QStringLiteral("bAnexo")),
                   {},
                   iTamLetra_,
                   iUltimaHoja_};
    try {
        const ReturnSource source(session_.db(), job.printed);
        kvr::pCargar(job, routines_, source.db(), services_.messages, interpreter.output());
    } catch (...) {
        const Error failure = escapedError(std::current_exception());
        const QString file = interpreter.spoolPath();
        // The run ends before it is told: no box waits while its
        // registration holds the database.
        interpreter.dropSpool();
        showJobError(failure, file);
        return false;
    }
    iUltimaHoja_ = job.iUltimaHoja;
    if (!job.data.sValorCasilla[5].isEmpty()) {
        publish(QStringLiteral("sNOrdenR"), job.data.sValorCasilla[5]);
    }
    return true;
}

// Errors 482 and 484 get a prefix: error 482 "Error de impresora" shows as "Error - Error de
// impresora". A full disk, when a file is known, adds a first line naming that file. The message
// is shown as a critical Ok box under the window's title.
void frmVPrevia::showJobError(const Error& error, const QString& file) {
    const bool printer = error.number() == kPrinterError || error.number() == kPrinterDriverError;
    QString text = printer ? QStringLiteral("Error - ") + error.description() : error.description();
    // Every other failure to write names its folder or its file already.
    if (error.number() == err::DiskFull && !file.isEmpty()) {
        text = QStringLiteral("No se pudo escribir el archivo %1.\n").arg(file) + text;
    }
    services_.messages.show(MessageBox{text, windowTitle(), Buttons::Ok, Icon::Critical, 0});
}

// Turns the box to index nroHoja − 1, puts the page at the top-left and resets both bars, whose
// handlers then move the box again. The box is hidden for any number outside 1 to pagesDrawn.
// Because move(0, 0) drops the centred left edge, the callers follow with pCuadre.
void frmVPrevia::pMostrar(int nroHoja) {
    page_->setBox(nroHoja - 1);
    page_->move(0, 0);
    page_->setVisible(nroHoja >= 1 && nroHoja <= pages_.pagesDrawn());
    iHojaActual_ = nroHoja;
    vsbPic_->setValue(0);
    hsbPrevia_->setValue(0);
}

void frmVPrevia::pCuadre() {
    const PreviewScroll s = kvr::pCuadre(kPageBoxWidth, kPageBoxHeight, twips(picFondo_->width()),
                                         twips(vsbPic_->height()));
    vsbPic_->setMaximum(s.vsbMax);
    hsbPrevia_->setMaximum(s.hsbMax);
    page_->move(pixels(s.pageLeft), page_->y());
}

// Lays the controls out from the model in twips, with the viewport and vertical bar above the
// horizontal bar. The toolbar is pinned to the bottom at its preferred height, and its top is
// clamped to 0 when the window is shorter than the bar. pCuadre then recomputes the ranges for the
// new viewport.
void frmVPrevia::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int toolbarHeight = tlbPrevia_->sizeHint().height();
    const PreviewLayout l =
        previewLayout(twips(width()), twips(height()), twips(toolbarHeight), kHsbHeight);
    picFondo_->setGeometry(0, 0, pixels(l.fondoWidth), pixels(l.fondoHeight));
    vsbPic_->setGeometry(pixels(l.vsbLeft), 0, pixels(kScrollBarWidth), pixels(l.vsbHeight));
    hsbPrevia_->setGeometry(0, pixels(l.hsbTop), pixels(l.hsbWidth), pixels(kHsbHeight));
    tlbPrevia_->setGeometry(0, std::max(0, height() - toolbarHeight), width(), toolbarHeight);
    // The placeholder pushes the buttons towards the middle of the bar.
    spacer_->setFixedWidth(
        std::max(0, tlbPrevia_->width() / 2 - 2 * tlbPrevia_->iconSize().height()));
    pCuadre();
}

void frmVPrevia::wheelEvent(QWheelEvent* event) {
    // A turn sideways (or with Shift held) moves the page across.
    const bool across = event->angleDelta().y() == 0 || event->modifiers() & Qt::ShiftModifier;
    // The chosen bar scrolls by its own step and moves the page through its valueChanged handler.
    QCoreApplication::sendEvent(across ? hsbPrevia_ : vsbPic_, event);
}

// 2 shows the previous page, 3 the next, 4 prints and 5 closes; 1 (the spacer) and any other index
// do nothing.
void frmVPrevia::buttonClicked(int index) {
    switch (index) {
    case 2:
        turnTo(iHojaActual_ - 1);
        break;
    case 3:
        turnTo(iHojaActual_ + 1);
        break;
    case 4:
        pImprimir();
        break;
    case 5:
        close();
        break;
    default:
        break;
    }
}

// The indicator is always rewritten, so a rejected or typed-over value reverts to "current/total":
// with 5 pages, turnTo(6) keeps page 5 and shows "5/5".
void frmVPrevia::turnTo(int page) {
    // A page that is not one of the report's leaves the page shown.
    if (page >= 1 && page <= iTotalHojas_ && page != iHojaActual_) {
        pMostrar(page);
        pCuadre();
    }
    txtPag_->setText(pageIndicator(iHojaActual_, iTotalHojas_));
}

void frmVPrevia::turnToTypedPage() {
    // typedPage returns 0 for text outside 1 to total, and turnTo rejects 0; selecting all
    // afterwards lets the next digits replace the entry.
    turnTo(typedPage(txtPag_->text(), iTotalHojas_));
    txtPag_->selectAll();
}

bool frmVPrevia::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPag_ && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, txtPag_, &QLineEdit::selectAll);
    }
    // The base result is returned, so the focus event still reaches the box.
    return QDialog::eventFilter(watched, event);
}

// The print letter size and mode stay set after printing until load() resets them.
void frmVPrevia::pImprimir() {
    iTamLetra_ = 8;
    sModoImpresion_ = QStringLiteral("IMPRIMIR");
    // A failed run keeps the window open, whatever iOpcion asks.
    if (printRun() && integer(QStringLiteral("iOpcion")) == 2) {
        close();
    }
}

// Opens the print target first; a missing target, or a begin() that throws, is shown as an error
// and nothing is run. The job then runs through an interpreter that writes to the printer canvas,
// given the database, clock, report code, RUC, user and report directory. finish() ends the job,
// and its errors are shown with the PDF path.
bool frmVPrevia::printRun() {
    const std::unique_ptr<PrintTarget> printer = openPrintTarget();
    QPainter* painter = nullptr;
    try {
        if (!printer) {
            throw Error(kPrinterError, QStringLiteral("Error de impresora"));
        }
        painter = &printer->begin();
    } catch (const Error& e) {
        // printer is null when the throw above was taken, and then no file is named.
        showJobError(e, printer ? printer->pdfPath() : QString());
        return false;
    }
    PrinterCanvas canvas(printer->device(), *painter);
    PreviewPrinterTarget target(canvas);
    PreviewInterpreter interpreter(
        target,
        {session_.db(), services_.clock, text(QStringLiteral("sCodReporte")),
         text(QStringLiteral("sRuc")), session_.connection.gsUsuario, session_.config.gsDirRpt});
    // A run that fails before its spool file and its SPOOL row stand leaves
    // neither; the printer's job is dropped with the target (a PDF file
    // stays as it was).
    if (!pCargar(interpreter)) {
        return false;
    }
    // A print that fails once they stand keeps both, as every print does.
    try {
        printer->finish();
    } catch (const Error& e) {
        showJobError(e, printer->pdfPath());
        return false;
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    services_.messages.show(
        MessageBox{kPrintedText, kPrintedTitle, Buttons::Ok, Icon::Information, 0});
    return true;
}

// Paints into an image the size of the on-screen box with the same routine, whether or not the box
// is visible; nroHoja counts from 1.
QImage frmVPrevia::renderPage(int nroHoja) const {
    QImage image(page_->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintPage(painter, image.size(), pages_, nroHoja - 1);
    return image;
}

void registerVPrevia(AppServices& services, Session& session) {
    // The factory captures services and session by reference, so both must outlive every dialog it
    // builds; each call makes a new dialog with the return routines, parented by dialogOwner.
    services.forms.add(QStringLiteral("frmVPrevia"), vPreviaProtocol(), [&services, &session] {
        return std::make_unique<frmVPrevia>(services, session, returnRoutines(),
                                            dialogOwner(services));
    });
}

} // namespace kvr
