#include "frm_cont_abrir.h"

#include <QIdentityProxyModel>
#include <QStyle>

namespace kvr {

namespace {

constexpr int kColumnEstado = 4;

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

ChooserLook look() {
    return {QStringLiteral("FrmContAbrir"), 7635, 4590,
            [](QueryTableModel& list, QDialog& dialog) -> QAbstractItemModel* {
                return new EstadoPictures(list, dialog.style(), &dialog);
            },
            true};
}

} // namespace

FrmContAbrir::FrmContAbrir(AppServices& services, Session& session, StatusPanels& panels,
                           int iOpcion, QWidget* mainWindow)
    : ReturnChooserWindow(services, session,
                          std::make_unique<FrmContAbrirModel>(services, session, panels, iOpcion),
                          look(), mainWindow) {}

} // namespace kvr
