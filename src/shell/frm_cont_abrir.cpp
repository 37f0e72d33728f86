#include "frm_cont_abrir.h"

#include "busy_cursor.h"
#include "help_key.h"
#include "window_placement.h"

#include <QIdentityProxyModel>
#include <QStyle>

namespace kvr {

namespace {

constexpr int kWidthTwips = 7635;
constexpr int kHeightTwips = 4590;
constexpr int kColumnEstado = 4;
// RUC, name, period, form, status: each wide enough for its caption and its
// values in the default font at 96 dpi, the name taking what is left of the
// grid beside a vertical scroll bar.
const std::vector<int> kColumnTwips{1440, 2790, 840, 1170, 450};

// The list as the grid shows it: the status column as a picture where its
// value has one.
class EstadoPictures : public QIdentityProxyModel {
public:
    EstadoPictures(QueryTableModel& list, const QStyle* style, QObject* parent)
        : QIdentityProxyModel(parent), list_(list),
          checkMark_(style->standardIcon(QStyle::SP_DialogApplyButton)),
          diskette_(style->standardIcon(QStyle::SP_DialogSaveButton)),
          cross_(style->standardIcon(QStyle::SP_DialogCancelButton)) {
        setSourceModel(&list);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() != kColumnEstado ||
            (role != Qt::DisplayRole && role != Qt::DecorationRole)) {
            return QIdentityProxyModel::data(index, role);
        }
        const auto picture =
            FrmContAbrirModel::estadoPicture(list_.value(index.row(), QStringLiteral("ESTADO")));
        if (picture == FrmContAbrirModel::EstadoPicture::Text) {
            return QIdentityProxyModel::data(index, role);
        }
        if (role == Qt::DisplayRole) {
            return QString();
        }
        switch (picture) {
        case FrmContAbrirModel::EstadoPicture::CheckMark:
            return checkMark_;
        case FrmContAbrirModel::EstadoPicture::Diskette:
            return diskette_;
        default:
            return cross_;
        }
    }

private:
    QueryTableModel& list_;
    QIcon checkMark_;
    QIcon diskette_;
    QIcon cross_;
};

} // namespace

FrmContAbrir::FrmContAbrir(AppServices& services, Session& session, StatusPanels& panels,
                           int iOpcion, QWidget* mainWindow)
    : QDialog(mainWindow), model_(services, session, panels, iOpcion) {
    const BusyCursor hourglass;
    setObjectName(QStringLiteral("FrmContAbrir"));
    // F1 opens the help at the chooser's topic.
    onHelpKey(*this, [this, &services, &session] {
        showHelp(services, session, FrmContAbrirModel::kHelpContextId, windowTitle());
    });
    setWindowTitle(model_.caption());
    widgets_ = buildChooserWidgets(this, FrmContAbrirModel::kFrameCaption, model_.prompt(),
                                   model_.actionCaption());
    wireChooser(
        this, widgets_, model_.list(), new EstadoPictures(model_.list(), style(), this),
        kColumnTwips, [this] { accion(); }, [this] { salir(); });
    model_.onEnabledChanged([this](bool enabled) { setEnabled(enabled); });

    resizeInTwips(this, kWidthTwips, kHeightTwips);
    // The one load of the opening; the first showing finds the list read.
    // Coming back from the return form and a delete reload it themselves.
    model_.pCargadatos();
}

void FrmContAbrir::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    pCentraForm(parentWidget(), this);
}

void FrmContAbrir::accion() {
    const BusyCursor hourglass;
    model_.accion();
}

void FrmContAbrir::salir() {
    model_.salir();
    accept();
}

} // namespace kvr
