#include "monthly_sheet.h"

#include "busy.h"
#include "field_kit.h"
#include "session.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <algorithm>
#include <map>

namespace kvr::assistants {

namespace {

const QString kShown = QStringLiteral("#,###,###,##0");
const QString kStored = QStringLiteral("#########0");
const QString kBracketed = QStringLiteral("(###,###,###,##0)");
const QString kImport = QStringLiteral("CmdImportar");
// The widths of the months' captions and of the columns.
constexpr int kMonthTwips = 1800;
constexpr int kCellTwips = 1440;
// The year of the months after December, whatever the return's period.
const QString kNextYear = QStringLiteral("2007");

QString twoDigits(int month) {
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

QStringList cellsOf(const MonthlySheet& sheet, int month) {
    QStringList cells;
    for (const MonthlyColumn& column : sheet.columns) {
        cells << monthControl(column.array, month);
    }
    return cells;
}

bool allEmpty(const AssistantDialog& a, const QStringList& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [&a](const QString& field) { return a.text(field).isEmpty(); });
}

double sumOf(const AssistantDialog& a, const QStringList& fields) {
    double sum = 0;
    for (const QString& field : fields) {
        sum += monthlyValue(a.text(field));
    }
    return sum;
}

// A cell as TMPACTA keeps it: bare digits, or one blank for an empty cell.
QString storedCell(const QString& text) {
    return vb::Trim(text).isEmpty() ? QStringLiteral(" ") : vb::Format(text, kStored);
}

ReturnExchange& exchangeOf(const AssistantDialog& a, ReturnExchange& scratch) {
    return a.services().exchange ? *a.services().exchange : scratch;
}

// The row total of every month, then the grand total over them (over the
// fields, for a sheet without row totals). Row totals may be negative; the
// grand total never is.
void totalMonths(AssistantDialog& a, const MonthlySheet& sheet) {
    QStringList added;
    for (int month = sheet.firstMonth; month <= sheet.lastMonth; ++month) {
        const QStringList cells = cellsOf(sheet, month);
        if (sheet.rowTotals.isEmpty()) {
            added << cells;
            continue;
        }
        const QString rowTotal = monthControl(sheet.rowTotals, month);
        a.setText(rowTotal, allEmpty(a, cells) ? QString() : vb::Format(sumOf(a, cells), kShown));
        added << rowTotal;
    }
    if (!sheet.totalAlwaysShown && allEmpty(a, added)) {
        a.setText(sheet.total, QString());
        return;
    }
    a.setText(sheet.total, vb::Format(std::max(0.0, sumOf(a, added)), kShown));
}

void publishLoaded(AssistantDialog& a, const MonthlySheet& sheet) {
    const double total = monthlyValue(a.text(sheet.total));
    switch (sheet.result) {
    case MonthlyResult::AcceptedTotal:
        a.setResult(QStringLiteral("dTotal"), 0.0); // only Accept hands a total back
        break;
    case MonthlyResult::LoadedTotal:
        a.setResult(QStringLiteral("dTotal"), total);
        break;
    case MonthlyResult::RetentionText:
        a.setResult(QStringLiteral("sTotal"), vb::CStr(total));
        break;
    }
}

void publishAccepted(AssistantDialog& a, const MonthlySheet& sheet) {
    const QString shown = a.text(sheet.total);
    if (sheet.result == MonthlyResult::RetentionText) {
        a.setResult(QStringLiteral("sTotal"),
                    shown.isEmpty() ? QString() : vb::Format(shown, kBracketed));
    } else {
        a.setResult(QStringLiteral("dTotal"), monthlyValue(shown));
    }
}

// Shows the stored months of the dialog's type and empties the fields of a
// month without a row, so that after an import the sheet, its totals and
// what Accept writes are what is stored. Rows of months outside the sheet
// are not shown.
void loadMonths(AssistantDialog& a, const MonthlySheet& sheet) {
    const details::DetailServices& s = a.services();
    if (sheet.rucAtLoad) {
        ReturnExchange scratch;
        exchangeOf(a, scratch).gsRuc = a.memberText(QStringLiteral("sRuc"));
    }
    if (sheet.totalLabelFromBox) {
        a.controls().field(sheet.totalLabel.control).text =
            QStringLiteral("Total Casilla ") + a.memberText(QStringLiteral("sCasilla")) +
            QStringLiteral(" :");
    }
    std::map<QString, std::map<QString, QString>> stored; // per_pag -> column -> value
    db::Query q =
        s.db.query(QStringLiteral("SELECT * FROM TMPACTA WHERE TIPO_ASIST=?"), {sheet.kind});
    while (q.next()) {
        auto& row = stored[q.text(QStringLiteral("per_pag"))];
        for (const MonthlyColumn& column : sheet.columns) {
            row[column.column] = q.text(column.column); // a Null shows as an empty field
        }
    }
    for (int month = sheet.firstMonth; month <= sheet.lastMonth; ++month) {
        const auto row = stored.find(monthPeriod(s.periodo, month));
        for (const MonthlyColumn& column : sheet.columns) {
            const QString field = monthControl(column.array, month);
            if (row == stored.end()) {
                a.setText(field, QString());
            } else {
                a.showAmount(field, row->second.at(column.column));
            }
        }
    }
    totalMonths(a, sheet);
    publishLoaded(a, sheet);
}

// Replaces the rows of the dialog's type by one row per month that holds an
// amount; rows of the other types stay as they are.
void writeMonths(AssistantDialog& a, const MonthlySheet& sheet) {
    const details::DetailServices& s = a.services();
    QStringList names{QStringLiteral("per_pag")};
    for (const MonthlyColumn& column : sheet.columns) {
        names << column.column;
    }
    names << QStringLiteral("tipo_asist") << QStringLiteral("factor");
    const QString insert =
        QStringLiteral("INSERT INTO TMPACTA (%1) VALUES (%2)")
            .arg(names.join(QStringLiteral(", ")),
                 QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    s.db.execute(QStringLiteral("DELETE FROM TMPACTA WHERE TIPO_ASIST=?"), {sheet.kind});
    for (int month = sheet.firstMonth; month <= sheet.lastMonth; ++month) {
        const QStringList cells = cellsOf(sheet, month);
        const bool blank = std::all_of(cells.begin(), cells.end(), [&a](const QString& cell) {
            return vb::Trim(a.text(cell)).isEmpty();
        });
        if (blank) {
            continue;
        }
        db::Params values{monthPeriod(s.periodo, month)};
        for (const QString& cell : cells) {
            values.push_back(storedCell(a.text(cell)));
        }
        values.push_back(sheet.kind);
        values.push_back(1.0);
        s.db.execute(insert, values);
    }
}

// "&Importar": the import dialog replaces the rows of the dialog's type from
// an archive and tells through gbImportado whether it did; the worksheet is
// loaded again when it did, showing only the imported months. What the
// import wrote stays, whatever the dialog does afterwards.
void importMonths(AssistantDialog& a, const MonthlySheet& sheet) {
    if (a.historico()) {
        return;
    }
    const details::DetailServices& s = a.services();
    ReturnExchange scratch;
    ReturnExchange& exchange = exchangeOf(a, scratch);
    exchange.gsRuc = a.memberText(QStringLiteral("sRuc"));
    exchange.gbImportado = false;
    if (std::unique_ptr<DetailForm> import = s.forms.create(sheet.importDialog)) {
        import->showModal();
    }
    if (exchange.gbImportado) {
        BusyScope busy(s.busy);
        a.decl().load(a);
    }
    a.controls().requestFocus(a.decl().amounts.front().name);
}

std::vector<ControlDef> sheetControls(const MonthlySheet& sheet,
                                      const std::vector<AmountField>& amounts) {
    std::vector<ControlDef> controls;
    // The largest sums the totals show: a month's cells each at their
    // largest, every month so.
    const double cell = largestTyped(amounts.front().style);
    const double month = cell * static_cast<double>(sheet.columns.size());
    const double months = sheet.lastMonth - sheet.firstMonth + 1;
    auto total = [&controls](const QString& name, double largest) {
        ControlDef def = totalControl(name, vb::Format(largest, kShown));
        def.enabled = false; // never takes the focus
        controls.push_back(def);
    };
    std::size_t next = 0;
    for (int m = sheet.firstMonth; m <= sheet.lastMonth; ++m) {
        for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
            controls.push_back(amountControl(amounts.at(next++)));
        }
        if (!sheet.rowTotals.isEmpty()) {
            total(monthControl(sheet.rowTotals, m), month);
        }
    }
    total(sheet.total, months * month);
    std::vector<SheetLabel> labels{sheet.monthsHeading};
    for (const MonthlyColumn& column : sheet.columns) {
        labels.push_back(column.heading);
    }
    labels.push_back(sheet.rowTotalsHeading);
    labels.push_back(sheet.totalLabel);
    for (const SheetLabel& label : labels) {
        if (!label.control.isEmpty()) {
            controls.push_back(details::labelControl(label.control, label.text));
        }
    }
    if (!sheet.importDialog.isEmpty()) {
        controls.push_back(details::buttonControl(kImport, QStringLiteral("&Importar")));
    }
    return controls;
}

// The months as a grid: the headings over their columns, a row per month
// with its cells and row total, the total under the last column; the
// months' heading over their captions. Tab walks the months row by row.
details::DialogLayout sheetLayout(const MonthlySheet& sheet) {
    details::DialogLayout layout;
    details::DialogGrid& grid = layout.grid;
    grid.captionTwips = kMonthTwips;
    grid.corner.label = sheet.monthsHeading.control;
    std::vector<SheetLabel> headings;
    for (const MonthlyColumn& column : sheet.columns) {
        headings.push_back(column.heading);
    }
    if (!sheet.rowTotals.isEmpty()) {
        headings.push_back(sheet.rowTotalsHeading);
    }
    for (std::size_t c = 0; c < headings.size(); ++c) {
        grid.headings.push_back({headings[c].control, static_cast<int>(c)});
        grid.columnTwips.push_back(kCellTwips);
    }
    for (int month = sheet.firstMonth; month <= sheet.lastMonth; ++month) {
        QStringList cells = cellsOf(sheet, month);
        grid.focusOrder << cells;
        if (!sheet.rowTotals.isEmpty()) {
            cells << monthControl(sheet.rowTotals, month);
        }
        grid.rows.push_back({{monthLabel(month)}, cells});
    }
    details::GridRow total{{sheet.totalLabel.text, sheet.totalLabel.control}, {}};
    for (std::size_t c = 1; c < headings.size(); ++c) {
        total.cells << QString();
    }
    total.cells << sheet.total;
    grid.rows.push_back(total);
    if (!sheet.importDialog.isEmpty()) {
        layout.buttons << kImport; // before Accept and Cancel
    }
    return layout;
}

class MonthlyDialog : public AssistantDialog {
public:
    using AssistantDialog::AssistantDialog;

    QString caption() const override {
        const QString box = protocol().member(QStringLiteral("sCasilla"))
                                ? memberText(QStringLiteral("sCasilla"))
                                : QString();
        return AssistantDialog::caption() + box;
    }

protected:
    void start() override {
        AssistantDialog::start();
        focusIfEnabled(decl().amounts.front().name);
    }
};

} // namespace

QString monthPeriod(const QString& periodo, int month) {
    return month > 12 ? kNextYear + twoDigits(month - 12) : periodo + twoDigits(month);
}

QString monthLabel(int month) {
    return month > 12 ? twoDigits(month - 12) + QStringLiteral(" - ") + kNextYear
                      : twoDigits(month) + QStringLiteral(" - 2006");
}

QString monthControl(const QString& array, int month) {
    return array + u'_' + QString::number(month);
}

double monthlyValue(const QString& text) {
    return vb::Val(vb::Format(text, kStored));
}

AssistantDecl monthlyDecl(const MonthlySheet& sheet) {
    AssistantDecl d;
    d.cancel = QStringLiteral("cmdCerrar");
    d.helpContext = 1032;
    QStringList names;
    for (int month = sheet.firstMonth; month <= sheet.lastMonth; ++month) {
        for (const MonthlyColumn& column : sheet.columns) {
            names << monthControl(column.array, month);
        }
    }
    d.amounts = amountFields(names);
    d.controls = sheetControls(sheet, d.amounts);
    d.layout = sheetLayout(sheet);
    if (!sheet.importDialog.isEmpty()) {
        d.hiddenInHistory << kImport;
        d.moreHandlers = [sheet](AssistantDialog& a) {
            a.controls().setHandler(kImport, ControlEvent::Click,
                                    [&a, sheet] { importMonths(a, sheet); });
        };
    }
    d.load = [sheet](AssistantDialog& a) { loadMonths(a, sheet); };
    d.recalc = [sheet](AssistantDialog& a) { totalMonths(a, sheet); };
    d.write = [sheet](AssistantDialog& a) { writeMonths(a, sheet); };
    d.result = [sheet](AssistantDialog& a) { publishAccepted(a, sheet); };
    return d;
}

void registerMonthly(FormRegistry& registry, const AssistantDecl& decl,
                     const ServicesFactory& services,
                     const details::DetailDialog::Presenter& present) {
    registry.add(decl.dialog, decl.protocol, [&decl, services, present] {
        auto dialog = std::make_unique<MonthlyDialog>(decl, services());
        dialog->setPresenter(present);
        return std::unique_ptr<DetailForm>(std::move(dialog));
    });
}

} // namespace kvr::assistants
