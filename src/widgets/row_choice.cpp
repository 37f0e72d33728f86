#include "row_choice.h"

#include "query_table_model.h"
#include "utilitarios.h"

namespace kvr {

int chosenRow(const QueryTableModel& list, const cUtilitarios& util, const RowChoiceTexts& texts) {
    const bool rows = list.rowCount() > 0;
    if (rows && list.currentRow() >= 0) {
        return list.currentRow();
    }
    const QString& text = rows ? texts.noneChosen : texts.noRows;
    if (!text.isEmpty()) {
        util.MuestraMensaje(text, QStringLiteral("Error"), 1, 1, 1);
    }
    return -1;
}

} // namespace kvr
