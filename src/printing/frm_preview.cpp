#include "frm_preview.h"

#include "busy_cursor.h"
#include "dialog_owner.h"
#include "page_toolbar.h"
#include "painter_canvas.h"
#include "print_entry.h"
#include "print_target.h"
#include "twips.h"
#include "window_placement.h"

#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace kvr {

namespace {

constexpr int kBoxWidthTwips = 18000;
constexpr int kBoxHeightTwips = 15000;
constexpr unsigned int kDesignBackColor = 0x00FFFFC0;

// An "&H" colour: BGR, or with the top bit a system colour (the window colour is white).
QColor colorOf(unsigned int value) {
    if (value & 0x80000000u) {
        return Qt::white;
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void paintBox(QPainter& painter, const QSize& size, const PreviewPages& pages, int box) {
    const bool first = box == 0 && pages.hasColor;
    const bool exists = box >= 0 && box < static_cast<int>(pages.boxes.size());
    paintCommands(painter, size, colorOf(first ? pages.color : kDesignBackColor),
                  exists
                      ? std::span<const spool::Command>(pages.boxes[static_cast<std::size_t>(box)])
                      : std::span<const spool::Command>());
}

} // namespace

// The page box on screen: paints the commands of the box shown.
class PreviewPageWidget : public QWidget {
public:
    PreviewPageWidget(const PreviewPages& pages, const int& box, QWidget* parent)
        : QWidget(parent), pages_(pages), box_(box) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintBox(painter, size(), pages_, box_);
    }

private:
    const PreviewPages& pages_;
    const int& box_;
};

frmPreview::frmPreview(AppServices& services, Session& session, QWidget* parent)
    : QDialog(parent), ReportViewer(reportViewerProtocol()), services_(services),
      session_(session) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Presentación Preliminar"));
    pages_.boxes.resize(1);
    auto* layout = new QVBoxLayout(this); // the dialog owns its widgets
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tlbPrevia"));
    toolbar->addAction(QString())->setObjectName(QStringLiteral("tlbPrevia_1"));
    QAction* previous = toolbar->addAction(QStringLiteral("Pag Anterior"));
    QAction* next = toolbar->addAction(QStringLiteral("Pag Sgt"));
    QAction* print = toolbar->addAction(QStringLiteral("Imprimir"));
    QAction* close = toolbar->addAction(QStringLiteral("Salir"));
    previous->setObjectName(QStringLiteral("tlbPrevia_2"));
    next->setObjectName(QStringLiteral("tlbPrevia_3"));
    print->setObjectName(QStringLiteral("tlbPrevia_4"));
    close->setObjectName(QStringLiteral("tlbPrevia_5"));
    connect(previous, &QAction::triggered, this, [this] { pMostrar(-2); });
    connect(next, &QAction::triggered, this, [this] { pMostrar(-1); });
    connect(print, &QAction::triggered, this, &frmPreview::imprimir);
    connect(close, &QAction::triggered, this, &QDialog::accept);
    reachPageButtons(*toolbar, *previous, *next);
    layout->addWidget(toolbar);
    scroll_ = new QScrollArea(this);
    page_ = new PreviewPageWidget(pages_, iNroHoja_, scroll_);
    page_->setObjectName(QStringLiteral("picPrevia"));
    const double dpi = dotsPerInch(this);
    page_->setFixedSize(twips::toPixels(kBoxWidthTwips, dpi),
                        twips::toPixels(kBoxHeightTwips, dpi));
    scroll_->setWidget(page_);
    scroll_->setObjectName(QStringLiteral("picFondo"));
    movePageByKeys(*this, *scroll_, *scroll_->verticalScrollBar(), *scroll_->horizontalScrollBar());
    layout->addWidget(scroll_);
    // The page at its size where the screen has room for it; else it scrolls.
    resizeWithinScreen(*this, QSize(900, 700));
}

frmPreview::~frmPreview() = default;

void frmPreview::setObject(const QString& mode) {
    publish(QStringLiteral("sObject"), mode);
}

void frmPreview::setPage(int page) {
    iNroHoja_ = page;
    publish(QStringLiteral("iNroHoja"), page);
}

void frmPreview::showModal() {
    {
        const BusyCursor hourglass;
        pDesencripta(text(QStringLiteral("sRut")), QStringLiteral("PresPrevia"));
        pMostrar(0);
    }
    exec();
}

PageRange frmPreview::range() const {
    const PrintJob& job = session_.print;
    return {job.gbRangoPaginas, job.giPaginaDesde, job.giPaginaHasta};
}

void frmPreview::pDesencripta(const QString& sNombreArchivo, const QString& sTipo) {
    replay(sNombreArchivo, sTipo);
}

bool frmPreview::replay(const QString& sNombreArchivo, const QString& sTipo) {
    const QString mode = sTipo == u"PresPrevia" ? sTipo : QStringLiteral("IMPRIMIR");
    setObject(mode);
    const QString path = session_.config.gsDirRpt + u'/' + sNombreArchivo;
    const auto commands = readSpoolFile(path);
    if (!commands) {
        services_.messages.critical(QStringLiteral("Archivo Físico del Reporte no Existe."),
                                    QStringLiteral("Error al Imprimir"));
        return false;
    }
    if (mode == u"PresPrevia") {
        pages_ = layoutPreview(*commands, range());
        setPage(0);
        page_->update();
        return true;
    }
    try {
        const std::unique_ptr<PrintTarget> printer = openPrintTarget();
        if (!printer) {
            throw Error(err::PrinterError);
        }
        PrinterCanvas canvas(printer->device(), printer->begin());
        replayToPrinter(*commands, range(), canvas);
        printer->finish();
    } catch (const Error& e) {
        showPrintFailure(services_.messages, e);
        return false;
    }
    return true;
}

void frmPreview::pMostrar(int nroHoja) {
    if (nroHoja == 0) {
        setPage(0);
    } else if (nroHoja == -2 && iNroHoja_ > 0) {
        setPage(iNroHoja_ - 1);
    } else if (nroHoja == -1 && iNroHoja_ + 1 != iNumHojas()) {
        setPage(iNroHoja_ + 1);
    }
    scroll_->verticalScrollBar()->setValue(0);
    page_->update();
}

void frmPreview::imprimir() {
    // A print that failed has said why; it is never reported as printed.
    if (!replay(text(QStringLiteral("sRut")), QStringLiteral("IMPRIMIR"))) {
        return;
    }
    services_.messages.show(MessageBox{QStringLiteral("Reporte se imprimió satisfactoriamente."),
                                       windowTitle(), Buttons::Ok, Icon::Information, 0});
    if (range().active) {
        accept();
    }
}

QImage frmPreview::renderBox(int box) const {
    QImage image(page_->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintBox(painter, image.size(), pages_, box);
    return image;
}

void registerPreview(AppServices& services, Session& session) {
    services.forms.add(QStringLiteral("frmPreview"), reportViewerProtocol(), [&services, &session] {
        return std::make_unique<frmPreview>(services, session, dialogOwner(services));
    });
}

} // namespace kvr
