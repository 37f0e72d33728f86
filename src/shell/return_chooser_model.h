#pragma once

#include "app_services.h"
#include "chooser_enabled.h"
#include "error.h"
#include "query_table_model.h"
#include "session.h"
#include "status_panels.h"

#include <functional>
#include <optional>

namespace kvr {

// The texts of a chooser in one mode: the window's caption, the prompt
// Label1 and the action button CmdOpciones(0).
struct ChooserCaptions {
    QString caption;
    QString prompt;
    QString action;
};

// What tells one return chooser from another. Every chooser lists the
// taxpayer's RUC, name, period and form first, by RUC; `columns` and `fields`
// are what follows them, `thenBy` the order within a RUC.
struct ReturnChooserKind {
    int helpContextId = 0;
    QString frameCaption;
    // The header table of the list query (see chooserQuery), after the
    // taxpayer's columns.
    QString header;
    std::vector<GridColumn> columns;
    QString fields;
    QString thenBy;
    ChooserCaptions opening; // mode 1 and any mode but 3
    QString removalCaption;  // mode 3
    // The box that shows every failure: the list's load, the return form's
    // opening and the delete.
    MessageBox (*errorBox)(const Error& e) = nullptr;
    // pAbreDeclaracion's aDatos for a row.
    QVariantList (*returnData)(const QueryTableModel& list, int row) = nullptr;
    // Whether the services name the chooser as the open sent-return chooser
    // while the return form it opened is shown (the form reads its row).
    bool namedWhileOpen = false;
    // The question asked before a row is deleted, and the delete.
    QString (*question)(const QueryTableModel& list, int row) = nullptr;
    void (*remove)(Session& session, const QueryTableModel& list, int row) = nullptr;
    // The grid stays disabled when the opening lists nothing.
    bool emptyGridDisabled = false;
};

// A field of a listed row as text without the blanks around it.
QString trimmedField(const QueryTableModel& list, int row, const QString& field);

// The rules of a return chooser: the returns of the period and form that
// the user may see, read by the kind's query; the status bar following the
// current row; and the action of the mode: 1 opens the current row in the
// return form, 3 deletes it after a confirmation.
class ReturnChooserModel {
public:
    // `mode` is the chooser's for its whole life; without one, the session's
    // giModo gives the texts as it stands at the opening and the action as it
    // stands at every press.
    ReturnChooserModel(AppServices& services, Session& session, StatusPanels& panels,
                       ReturnChooserKind kind, std::optional<int> mode);
    ReturnChooserModel(const ReturnChooserModel&) = delete;
    ReturnChooserModel& operator=(const ReturnChooserModel&) = delete;

    const ReturnChooserKind& kind() const { return kind_; }
    QString caption() const { return captions().caption; }
    QString prompt() const { return captions().prompt; }
    QString actionCaption() const { return captions().action; }

    // The list (the kind's columns) and its current row.
    QueryTableModel& list() { return list_; }
    const QueryTableModel& list() const { return list_; }

    // The load of the opening, with the cursor on the saved row position.
    void open();
    bool gridEnabled() const { return gridEnabled_; }
    // The list loaded again (coming back from the return form) and the
    // cursor back on the saved row position. A failure is shown and leaves
    // the list as it was.
    void reload();

    // CmdOpciones(0) and a double-click on the grid, on the current row.
    void accion();
    // "&Salir" (CmdOpciones(1)), before the dialog closes: the status bar
    // no longer names a taxpayer.
    void salir();

    // The text the column of the order number ("norden") shows in the
    // current row; "" when nothing is listed or the list has no such column.
    QString nordenActual() const;

    // 0-based position of the row last handed to the return form.
    int savedRow() const { return savedRow_; }

    // False while the return form opened from here is shown; the status bar
    // follows row changes only while it is true.
    bool enabled() const { return enabled_.value(); }
    void onEnabledChanged(std::function<void(bool)> handler) {
        enabled_.onChanged(std::move(handler));
    }

private:
    ChooserCaptions captions() const;
    int actionMode() const;
    void rowChanged(int row);
    void openReturn(int row);
    void remove(int row);
    // Loads the list; the cursor goes to the row at that position when there
    // is one. False after a failure (shown).
    bool load(int position);

    AppServices& services_;
    Session& session_;
    StatusPanels& panels_;
    const ReturnChooserKind kind_;
    const QString fields_;
    const QString orderBy_;
    const std::optional<int> mode_;
    const int openingMode_;
    QueryTableModel list_;
    int savedRow_ = 0;
    ChooserEnabled enabled_;
    bool gridEnabled_ = true;
};

} // namespace kvr
