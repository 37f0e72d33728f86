#include "return_chooser_model.h"

#include "chooser_query.h"
#include "command.h"
#include "openers.h"
#include "vb_text.h"

#include <algorithm>

namespace kvr {

namespace {

constexpr int kOpen = 1;
constexpr int kRemove = 3;

std::vector<GridColumn> listColumns(const std::vector<GridColumn>& following) {
    std::vector<GridColumn> columns{
        {QStringLiteral("Doc_id_d"), QStringLiteral("RUC"), {}, {}},
        {QStringLiteral("Nombre"), QStringLiteral("Razón Social"), {}, {}},
        {QStringLiteral("Periodo"), QStringLiteral("Periodo"), {}, {}},
        {QStringLiteral("Formulario"), QStringLiteral("Formulario"), {}, {}}};
    columns.insert(columns.end(), following.begin(), following.end());
    return columns;
}

} // namespace

QString trimmedField(const QueryTableModel& list, int row, const QString& field) {
    return vb::Trim(list.value(row, field).toString());
}

ReturnChooserModel::ReturnChooserModel(AppServices& services, Session& session,
                                       StatusPanels& panels, ReturnChooserKind kind,
                                       std::optional<int> mode)
    : services_(services), session_(session), panels_(panels), kind_(std::move(kind)),
      fields_(QStringLiteral("A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, ") + kind_.fields),
      orderBy_(QStringLiteral("A.DOC_ID_D ASC") +
               (kind_.thenBy.isEmpty() ? QString() : QStringLiteral(", ") + kind_.thenBy)),
      mode_(mode), openingMode_(mode.value_or(session.exchange.giModo)) {
    list_.setColumns(listColumns(kind_.columns));
    QObject::connect(&list_, &QueryTableModel::currentRowChanged, &list_,
                     [this](int row) { rowChanged(row); });
}

ChooserCaptions ReturnChooserModel::captions() const {
    if (openingMode_ == kRemove) {
        return {kind_.removalCaption,
                QStringLiteral("Seleccione la Declaración que desea eliminar :"),
                QStringLiteral("&Eliminar")};
    }
    return kind_.opening;
}

int ReturnChooserModel::actionMode() const {
    return mode_.value_or(session_.exchange.giModo);
}

bool ReturnChooserModel::load(int position) {
    try {
        const TaxpayerQuery query = chooserQuery(session_, fields_, kind_.header, orderBy_);
        list_.load(*session_.connection.gdbBase, query.sql, query.params);
    } catch (const Error& e) {
        services_.messages.show(kind_.errorBox(e));
        return false;
    }
    if (list_.rowCount() > 0) {
        // A position past the end (the list got shorter) takes the last row.
        list_.setCurrentRow(std::min(position, list_.rowCount() - 1));
    }
    return true;
}

void ReturnChooserModel::open() {
    load(savedRow_);
    gridEnabled_ = !kind_.emptyGridDisabled || list_.rowCount() > 0;
}

void ReturnChooserModel::reload() {
    load(savedRow_);
}

void ReturnChooserModel::rowChanged(int row) {
    if (!enabled_.value() || row < 0) {
        return;
    }
    panels_.pBarraEstado(trimmedField(list_, row, QStringLiteral("DOC_ID_D")),
                         trimmedField(list_, row, QStringLiteral("NOMBRE")),
                         session_.exchange.gsPeriodo, session_.exchange.gsFormulario);
}

QString ReturnChooserModel::nordenActual() const {
    const int row = list_.currentRow();
    const int column = list_.columnIndex(QStringLiteral("norden"));
    return row < 0 || column < 0 ? QString() : list_.displayText(row, column);
}

void ReturnChooserModel::accion() {
    const int row = list_.currentRow();
    if (row < 0) {
        return; // nothing listed: no action and no question
    }
    const int mode = actionMode();
    if (mode == kOpen) {
        openReturn(row);
    } else if (mode == kRemove) {
        remove(row);
    }
}

void ReturnChooserModel::openReturn(int row) {
    const QVariantList aDatos = kind_.returnData(list_, row);
    // From the hand-over until the return form has closed, however it closes:
    // the chooser is disabled (and, when the kind says so, named in the
    // services so that the return form can read its current row).
    savedRow_ = row;
    try {
        const DisabledScope disabled(enabled_);
        const WhileShown<const ReturnChooserModel> named(
            services_.openSentChooser, kind_.namedWhileOpen ? this : services_.openSentChooser);
        pAbreDeclaracion(services_, 1, aDatos);
    } catch (const Error& e) {
        services_.messages.show(kind_.errorBox(e));
        return;
    }
    reload(); // the activation on coming back
}

void ReturnChooserModel::remove(int row) {
    const MessageBox question{kind_.question(list_, row), caption(), Buttons::YesNo, Icon::Question,
                              1};
    if (services_.messages.show(question) != Answer::Yes) {
        return;
    }
    if (!runCommand(
            session_.db(), [&] { kind_.remove(session_, list_, row); },
            [this](const Error& e) { services_.messages.show(kind_.errorBox(e)); })) {
        return; // nothing was deleted; the list stays as it was
    }
    load(0);
}

void ReturnChooserModel::salir() {
    panels_.pBarraEstado(QString(), QString(), session_.exchange.gsPeriodo,
                         session_.exchange.gsFormulario);
}

} // namespace kvr
