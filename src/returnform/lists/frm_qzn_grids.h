#pragma once

#include "query_table_model.h"

#include <QString>
#include <vector>

namespace kvr {

// The columns of the lists that the return form binds when it opens a return:
// each grid's columns in their order (hidden ones keep their place, so a
// column's number is the same whichever are shown), captions, number and date
// pictures, and the display values fixed at design. The value items read from
// the parameter table are added when the list is bound.
std::vector<GridColumn> frmQznGridColumns(const QString& grid);

// What a grid draws besides its columns: the trial balance's title and
// footer row, the four panes of the mining and hydrocarbons statements;
// nothing for the other grids.
GridDesign frmQznGridDesign(const QString& grid);

// The grids that have columns declared here.
const std::vector<QString>& frmQznBoundGrids();

} // namespace kvr
