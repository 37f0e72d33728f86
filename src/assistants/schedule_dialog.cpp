/*
 * Drives the grid of a fixed-asset schedule dialog from its ScheduleDecl. The constructor installs
 * a key filter and change handlers on each cell. Typing in a cell recomputes that row's final
 * balance, and its period total where the column is a charge; the final balance's change then
 * recomputes the box total. Enter walks the focus along the grid, and setPan shows the right block
 * when the walk reaches it. loadRows fills the cells from the stored rows and writeRows rewrites
 * the box rows and the class rows; both depend on the "<array>_<row>" naming built by cell().
 */
#include "schedule_dialog.h"

#include "utilitarios.h"
#include "vb_format.h"
#include "vb_text.h"

#include <cmath>

namespace kvr::assistants {

namespace {

// Pan bar values: 0 shows the left block and 45 the right block, where setPan also shows the box
// total's caption.
constexpr int kPanLeft = 0;
constexpr int kPanRight = 45;

// Table column of each row's final balance. It is read and written next to the input columns but
// lives in the TxtTotal cells, not in schedule_.columns.
const QString kFinalColumn = QStringLiteral("SaldoFin");

// A sum that is never shown below 0 (nor as "-0").
double floored(double value) {
    return value > 0 ? value : 0.0;
}

} // namespace

ScheduleDialog::ScheduleDialog(const ScheduleDecl& schedule, const AssistantDecl& decl,
                               details::DetailServices services)
    : AssistantDialog(decl, std::move(services)), schedule_(schedule) {
    // Rows run from 1 to kAssetClasses, so cell names end in _1 to _9. The final cell's Change
    // handler makes every final balance refresh the box total, whether it was computed or loaded.
    for (int row = 1; row <= kAssetClasses; ++row) {
        for (std::size_t column = 0; column < schedule_.columns.size(); ++column) {
            installCell(column, row);
        }
        controls().setHandler(finalCell(row), ControlEvent::Change, [this] { boxTotalChanged(); });
        if (schedule_.finalsTakeFocus) {
            // A final balance has no key rule of its own: Enter moves nowhere.
            const QString final = finalCell(row);
            // The name is captured by value because the filter runs long after this loop iteration
            // has ended.
            controls().setKeyFilter(final, [this, final](int key) {
                if (key == kKeyEnter) {
                    controls().requestFocus(final);
                }
                return key;
            });
        }
    }
}

QString ScheduleDialog::cell(const QString& array, int row) {
    return array + u'_' + QString::number(row);
}

void ScheduleDialog::installCell(std::size_t column, int row) {
    const ScheduleColumn& col = schedule_.columns[column];
    const QString name = cell(col.array, row);
    ControlRegistry& c = controls();
    // The frame gave every cell its focus pictures; a retirement has its own.
    if (col.kind == CellKind::Retirement) {
        // On focus the cell allows 10 typed digits and drops its parentheses. On leaving it allows
        // 15 characters, which fits the widest rest form, "(9,999,999,999)": 10 digits, 3 commas
        // and 2 parentheses.
        c.setHandler(name, ControlEvent::GotFocus, [&c, name] {
            c.field(name).maxLength = 10;
            c.setFieldText(name, retirementEditForm(c.field(name).text));
        });
        c.setHandler(name, ControlEvent::LostFocus, [&c, name] {
            c.field(name).maxLength = 15;
            c.setFieldText(name, retirementRestForm(c.field(name).text));
        });
    }

    switch (col.kind) {
    case CellKind::PeriodTotal:
        // Computed and locked: any key moves on and types nothing.
        c.setKeyFilter(name, [this, column, row](int) {
            enter(column, row);
            // Returning 0 drops the key, so nothing is typed into the computed cell.
            return 0;
        });
        break;
    case CellKind::Rate:
        c.setKeyFilter(name, [this, column, row, name](int key) {
            if (key == kKeyEnter) {
                enter(column, row);
            }
            // Enter moves the focus first, and the key is still judged by rateKey on the text as
            // it stood before the key. The maximum length changes only when the rule gives one.
            const RateKey rule = rateKey(services_.util, key, text(name));
            if (rule.maxLength) {
                controls().field(name).maxLength = *rule.maxLength;
            }
            return rule.kept;
        });
        break;
    case CellKind::Amount:
    case CellKind::WideAmount:
    case CellKind::Retirement:
        c.setKeyFilter(name, [this, column, row](int key) {
            if (key == kKeyEnter) {
                enter(column, row);
            }
            // Enter moves on and is then dropped by digitKey, so it types nothing.
            return digitKey(key);
        });
        break;
    }

    if (col.kind == CellKind::Rate) {
        // The rate enters no total: it is only kept within 100.
        c.setHandler(name, ControlEvent::Change, [this, name] {
            if (const auto capped = cappedRate(text(name))) {
                setText(name, *capped);
            }
        });
        // Returning here keeps the rate out of the Change handler below, so editing a rate never
        // recomputes a total.
        return;
    }
    // A charge column or the period-total cell also refreshes the period total, always after the
    // final balance. No fixed-assets column is a charge, so there only the final balance follows.
    const bool periodToo = col.charge || col.kind == CellKind::PeriodTotal;
    c.setHandler(name, ControlEvent::Change, [this, row, periodToo] {
        calcularTotal(row);
        if (periodToo) {
            calcularTotCarPer(row);
        }
    });
}

void ScheduleDialog::setPan(int value) {
    if (value == pan_) {
        return; // the bar did not move
    }
    pan_ = value;
    // The caption shows at any value other than 0, not only at 45.
    controls().field(totalCaption()).visible = value != 0;
}

void ScheduleDialog::enter(std::size_t column, int row) {
    const auto& columns = schedule_.columns;
    QString next;
    // The last cell of the left block pans right before moving on. With leftBlock 5, Enter in
    // column index 4 pans and focuses column index 5 of the same row.
    if (column + 1 == static_cast<std::size_t>(schedule_.leftBlock)) {
        setPan(kPanRight);
        next = cell(columns[column + 1].array, row);
    } else if (column + 1 < columns.size()) {
        next = cell(columns[column + 1].array, row);
    } else if (row < kAssetClasses) {
        setPan(kPanLeft);
        next = cell(columns.front().array, row + 1);
    } else {
        next = afterGrid();
    }
    // When afterGrid finds no control, the focus stays where it is.
    if (!next.isEmpty()) {
        controls().requestFocus(next);
    }
}

QString ScheduleDialog::afterGrid() const {
    // Names are tried in declared order, and one with no definition is skipped. A button is judged
    // by its frame state, any other control by its field state.
    for (const QString& name : schedule_.afterGrid) {
        const ControlDef* def = controls().definition(name);
        if (!def) {
            continue;
        }
        const bool shown = def->kind == ControlKind::Button
                               ? controls().frame(name).visible && controls().frame(name).enabled
                               : controls().field(name).visible && controls().field(name).enabled;
        if (shown) {
            return name;
        }
    }
    return QString();
}

void ScheduleDialog::calcularTotal(int row) {
    bool any = false;
    double total = 0;
    for (const ScheduleColumn& col : schedule_.columns) {
        if (col.kind == CellKind::Rate || col.kind == CellKind::PeriodTotal) {
            continue; // neither enters the final balance
        }
        const QString& typed = text(cell(col.array, row));
        // any becomes true once any cell that enters the balance has text. A row typed with "0"
        // therefore shows "0", while an untouched row stays blank.
        any = any || !typed.isEmpty();
        const double amount = wholeAmount(typed);
        // Retirements subtract their absolute value whatever sign they hold. E.g. opening 10,000,
        // additions 2,000 and a retirement of 15,000 give -3,000, which floored shows as "0".
        total += col.kind == CellKind::Retirement ? -std::fabs(amount) : amount;
    }
    setText(finalCell(row), any ? shownTotal(floored(total)) : QString());
}

void ScheduleDialog::calcularTotCarPer(int row) {
    QString periodTotal;
    bool any = false;
    double total = 0;
    for (const ScheduleColumn& col : schedule_.columns) {
        // The period-total cell is found by kind while the charges are summed; without such a
        // column nothing is shown. E.g. charges 200 and 50 show "250", and unlike the final
        // balance this sum is not floored.
        if (col.kind == CellKind::PeriodTotal) {
            periodTotal = cell(col.array, row);
        } else if (col.charge) {
            const QString& typed = text(cell(col.array, row));
            any = any || !typed.isEmpty();
            total += wholeAmount(typed);
        }
    }
    if (!periodTotal.isEmpty()) {
        setText(periodTotal, any ? shownTotal(total) : QString());
    }
}

void ScheduleDialog::boxTotalChanged() {
    bool any = false;
    double total = 0;
    for (int row = 1; row <= kAssetClasses; ++row) {
        // Sums the final balances as shown, reading each grouped text back through wholeAmount.
        const QString& shown = text(finalCell(row));
        any = any || !shown.isEmpty();
        total += wholeAmount(shown);
    }
    setText(boxTotalCell(), any ? shownTotal(floored(total)) : QString());
    // Only with resultFollowsTotal is "sTotal" updated at every change, and it then carries the
    // total in its grouped, shown form.
    if (schedule_.resultFollowsTotal) {
        setResult(QStringLiteral("sTotal"), text(boxTotalCell()));
    }
}

QString ScheduleDialog::plainTotal() const {
    const QString& shown = text(boxTotalCell());
    // The picture strips the grouping, e.g. "1,500" becomes "1500".
    return shown.isEmpty() ? QString() : vb::Format(shown, QStringLiteral("############0"));
}

void ScheduleDialog::loadRows() {
    // Only the classes found in the table come back, and cells of the other rows keep what they
    // held.
    const auto rows = readScheduleRows(services_.db, schedule_.table, key(), historyCorrel());
    for (const auto& entry : rows) {
        const int row = entry.first;
        const ScheduleValues& values = entry.second;
        // Stored values are keyed in lower case, so declared names such as "AdiCompMej" are
        // lowered before the lookup. A missing column loads as an empty string.
        const auto stored = [&values](const QString& column) {
            const auto it = values.find(column.toLower());
            return it == values.end() ? QString() : it->second;
        };
        for (const ScheduleColumn& col : schedule_.columns) {
            setText(cell(col.array, row), shownCell(col.kind, stored(col.column)));
        }
        // Last: the stored final balance stands until a cell of its row changes.
        setText(finalCell(row), shownCell(CellKind::Amount, stored(kFinalColumn)));
    }
}

bool ScheduleDialog::anyCellTyped() const {
    for (int row = 1; row <= kAssetClasses; ++row) {
        for (const ScheduleColumn& col : schedule_.columns) {
            // Cells are trimmed, so one holding only blanks counts as untyped. Final balances and
            // the box total are not checked here.
            if (!vb::Trim(text(cell(col.array, row))).isEmpty()) {
                return true;
            }
        }
    }
    return false;
}

void ScheduleDialog::writeRows() {
    db::Database& db = services_.db;
    // The box rows of the schedule's ranges are cleared first. Each class's final balance then
    // goes to the box at index row - 1, e.g. class 7 of schedule 317 to box 395.
    details::deleteBoxCells(db, key(), schedule_.boxRanges);
    for (int row = 1; row <= kAssetClasses; ++row) {
        details::writeBoxCell(db, key(),
                              QString::number(schedule_.boxes[static_cast<std::size_t>(row - 1)]),
                              text(finalCell(row)));
    }
    // The class rows are deleted before the check below, so an empty schedule leaves none behind.
    deleteScheduleRows(db, schedule_.table, key());
    // A schedule with nothing typed keeps no rows; one with anything typed
    // (a rate alone included) keeps all nine.
    if (text(boxTotalCell()).isEmpty() && !anyCellTyped()) {
        return;
    }
    for (int row = 1; row <= kAssetClasses; ++row) {
        ScheduleValues values;
        for (const ScheduleColumn& col : schedule_.columns) {
            // Values are keyed by the declared column names in their own case and turned back into
            // stored form by cell kind.
            values[col.column] = storedCell(col.kind, text(cell(col.array, row)));
        }
        values[kFinalColumn] = storedCell(CellKind::Amount, text(finalCell(row)));
        writeScheduleRow(db, schedule_.table, key(), row, values);
    }
}

} // namespace kvr::assistants
