#include "frm_impx_pag.h"

#include "button_row.h"
#include "filtered_line_edit.h"
#include "frm_impx_pag_model.h"
#include "openers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kvr {

frmImpxPag::frmImpxPag(AppServices& services, Session& session, QWidget* parent)
    : QDialog(parent), services_(services), session_(session) {
    setObjectName(QStringLiteral("frmImpxPag"));
    auto* layout = new QVBoxLayout(this); // the dialog owns its widgets
    auto* frame = new QGroupBox(QStringLiteral("Imprimir"), this);
    auto* fields = new QFormLayout(frame);
    total_ = new FilteredLineEdit(frame);
    total_->setObjectName(QStringLiteral("txtTotPaginas"));
    total_->setReadOnly(true);
    desde_ = new FilteredLineEdit(frame);
    desde_->setObjectName(QStringLiteral("txtPagDesde"));
    hasta_ = new FilteredLineEdit(frame);
    hasta_->setObjectName(QStringLiteral("txtPagHasta"));
    for (FilteredLineEdit* field : {desde_, hasta_}) {
        field->keyFilter = pageFieldKey;
    }
    fields->addRow(QStringLiteral("&Desde :"), desde_);
    fields->addRow(QStringLiteral("&Hasta :"), hasta_);
    // The notice, the page count standing in its first line and a blank line
    // after it.
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("El reporte generado contiene"), frame));
    total_->setMaximumWidth(total_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                            2 * total_->fontMetrics().averageCharWidth());
    count->addWidget(total_);
    count->addWidget(new QLabel(QStringLiteral("páginas."), frame));
    count->addStretch();
    fields->addRow(count);
    auto* notice =
        new QLabel(QStringLiteral("\n"
                                  "Si su consulta contiene más de 10 páginas puede\n"
                                  "ocasionar la caida del programa debido a la saturación de \n"
                                  "la memoria de la computadora.\n"
                                  "Se recomienda imprimir en rangos no mayores a 10 páginas."),
                   frame);
    notice->setObjectName(QStringLiteral("Text1"));
    fields->addRow(notice);
    layout->addWidget(frame);
    addButtonRow(
        layout, this,
        {{QStringLiteral("&Preliminar"), QStringLiteral("cmdAccion_0"), [this] { preliminar(); }},
         {QStringLiteral("&Cancelar"), QStringLiteral("cmdAccion_1"), [this] { reject(); }}});
    desde_->setText(QStringLiteral("1"));
    // The dialog opens in the first page, the count being only shown.
    desde_->setFocus();
}

void frmImpxPag::setReport(int pages, const QString& file) {
    setWindowTitle(QStringLiteral("Impresión de %1 páginas").arg(pages));
    total_->setText(QString::number(pages));
    file_ = file;
}

void frmImpxPag::preliminar() {
    const PageRangeCheck check = checkPageRange(desde_->text(), hasta_->text(), total_->text());
    if (!check.message.isEmpty()) {
        services_.messages.critical(check.message, windowTitle());
        return;
    }
    // The range holds for the viewing it opens only: a later viewer (another
    // report, an import's error report) shows every page again.
    session_.print.gbRangoPaginas = true;
    session_.print.giPaginaDesde = check.from;
    session_.print.giPaginaHasta = check.to;
    const auto rangeEnds = qScopeGuard([this] { session_.print.gbRangoPaginas = false; });
    pVerReporte(services_, file_, QStringLiteral("Vprevia"));
}

} // namespace kvr
