#include "frm_tip_prn_r.h"

#include "busy_cursor.h"
#include "chooser_window.h"
#include "dialog_owner.h"
#include "frm_impx_pag.h"
#include "grid_columns.h"
#include "help_key.h"
#include "item_view.h"
#include "window_placement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kvr {

FrmTipPrnR::FrmTipPrnR(AppServices& services, Session& session, StatusPanels& panels,
                       QWidget* parent)
    : QDialog(parent), DetailForm(FrmTipPrnRModel::protocol()), services_(services),
      session_(session), panels_(panels) {
    setObjectName(QStringLiteral("FrmTipPrnR"));
    // F1 opens the help at the topic of the returns listed.
    onHelpKey(*this, [this] {
        showHelp(services_, session_, model_ ? model_->helpContext() : 0, windowTitle());
    });
    auto* layout = new QVBoxLayout(this); // the dialog owns its widgets
    layout->addWidget(
        new QLabel(QStringLiteral("Seleccione la Declaración que desea imprimir :"), this));
    frame_ = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame_);
    grid_ = new QTableView(frame_);
    grid_->setObjectName(QStringLiteral("grdContrib"));
    setUpItemView(*grid_);
    grid_->verticalHeader()->hide();
    grid_->installEventFilter(this);
    frameLayout->addWidget(grid_);
    layout->addWidget(frame_);
    conAnexos_ = new QCheckBox(QStringLiteral("Con Anexos"), this);
    conAnexos_->setObjectName(QStringLiteral("ChkAnexo"));
    layout->addWidget(conAnexos_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QStringList captions{QStringLiteral("&Preliminar"), QStringLiteral("&Imprimir"),
                               QStringLiteral("&Salir")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions.at(i), this);
        button->setObjectName(QStringLiteral("CmdImprimir_%1").arg(i));
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (i == 0) {
                preliminar();
            } else if (i == 1) {
                imprimir();
            } else {
                salir();
            }
        });
    }
    layout->addLayout(buttons);
    connect(grid_, &QTableView::doubleClicked, this, [this] { preliminar(); });
}

void FrmTipPrnR::load() {
    const bool bHistorico = flag(QStringLiteral("bHistorico"));
    model_ = std::make_unique<FrmTipPrnRModel>(services_, session_, panels_, bHistorico);
    setWindowTitle(model_->caption());
    frame_->setTitle(model_->frameCaption());
    model_->load();
    grid_->setModel(&model_->list());
    // The working returns' list shows RUC, name, period and form; the sent
    // returns' list also the order number, send date, control number and
    // correlative. The name takes the room the others leave.
    if (!bHistorico) {
        for (int c = 4; c < 8; ++c) {
            grid_->setColumnHidden(c, true);
        }
    }
    fitColumnsToRoom(*grid_, [](int column) { return column == kChooserNameColumn; });
    grid_->setEnabled(model_->list().rowCount() > 0);
    if (model_->list().rowCount() > 0) {
        grid_->selectRow(0);
        model_->rowChanged(0);
    }
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (isEnabled()) {
                    model_->rowChanged(current.row());
                }
            });
    resizeInTwips(this, bHistorico ? 9195 : 7000, 4530);
}

void FrmTipPrnR::showModal() {
    load();
    exec();
}

void FrmTipPrnR::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    widenForColumns(*this, *grid_);
    pCentraForm(mainWindowOf(services_), this);
}

int FrmTipPrnR::currentRow() const {
    if (!model_ || model_->list().rowCount() == 0) {
        return -1;
    }
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void FrmTipPrnR::preliminar() {
    const int row = currentRow();
    const QString file = row < 0 ? QString() : model_->prepare(row, conAnexos_->isChecked());
    if (file.isEmpty()) {
        return;
    }
    frmImpxPag range(services_, session_, this);
    {
        const BusyCursor hourglass;
        range.setReport(session_.print.giPaginas, file);
    }
    range.exec();
    grid_->selectRow(row);
    focusCurrentRow(*grid_);
}

void FrmTipPrnR::imprimir() {
    const int row = currentRow();
    if (row >= 0) {
        model_->imprimir(row, conAnexos_->isChecked());
    }
}

void FrmTipPrnR::salir() {
    if (model_) {
        model_->salir();
    }
    accept();
}

bool FrmTipPrnR::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            preliminar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kvr
