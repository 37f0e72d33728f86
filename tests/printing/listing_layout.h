#pragma once

#include "figure_layout.h"

#include <QSet>
#include <limits>

// Where the cells of a listing stand under its heading, read from the
// drawing commands of the listing drawn twice: without rows (its heading,
// and whatever it draws after its last row) and with rows. A heading text's
// column runs between the nearest sides of the heading's frames at its left
// and at its right, on its line; every cell under it stands inside that
// column, clear of both sides, of every frame side of its own line and of
// the other texts of its line. Inks are reckoned as figure_layout.h does: at
// the paper's width on the left and the screen's on the right.
namespace kvr::test {

// A text as drawn: where, what, and its ink (none for blanks only).
struct PlacedText {
    int page = 0;
    int x = 0;
    int y = 0;
    QString text;
    std::optional<Ink> ink;
};

// The texts of drawing commands, in the order they are drawn.
inline std::vector<PlacedText> placedTexts(const QStringList& lines) {
    std::vector<PlacedText> texts;
    for (const QString& line : lines) {
        const QStringList f = line.split(u'|');
        if (f.value(0) == u"pPos" && f.size() >= 8) {
            const int page = f[6].toInt();
            const int x = f[1].toInt();
            const int y = f[2].toInt();
            texts.push_back({page, x, y, f[3], inkOf(page, x, y, f[3], f[5].toInt())});
        }
    }
    return texts;
}

inline bool sameLine(const Rule& rule, const Ink& ink) {
    return rule.page == ink.page && rule.top < ink.bottom && ink.top < rule.bottom;
}

// The sides at the left and the right of a column.
struct Column {
    double left = -std::numeric_limits<double>::infinity();
    double right = std::numeric_limits<double>::infinity();
};

// The column `ink` stands in among `rules` of its line, and the sides that
// cross or touch it.
inline Column columnOf(const std::vector<Rule>& rules, const Ink& ink, QList<int>& crossing) {
    Column column;
    for (const Rule& rule : rules) {
        if (!sameLine(rule, ink)) {
            continue;
        }
        if (rule.x < ink.left) {
            column.left = std::max<double>(column.left, rule.x);
        } else if (rule.x > ink.right) {
            column.right = std::min<double>(column.right, rule.x);
        } else if (!crossing.contains(rule.x)) {
            crossing << rule.x;
        }
    }
    return column;
}

// Where a text stands: its page index dropped, so that a heading drawn
// again on a later page is found at the same place.
inline QString placeOf(const PlacedText& t) {
    return QStringLiteral("%1|%2|%3").arg(t.x).arg(t.y).arg(t.text);
}

// Each text that a rule of its line crosses or touches.
inline QStringList crossedTexts(const std::vector<PlacedText>& drawn,
                                const std::vector<Rule>& rules) {
    QStringList faults;
    for (const PlacedText& t : drawn) {
        QList<int> crossing;
        if (t.ink) {
            columnOf(rules, *t.ink, crossing);
        }
        for (const int x : std::as_const(crossing)) {
            faults << QStringLiteral("page %1 y %2: \"%3\" crosses the rule at x %4")
                          .arg(t.page)
                          .arg(t.y)
                          .arg(t.ink->text)
                          .arg(x);
        }
    }
    return faults;
}

// The cells of `rows` rows of `perRow` cells: what the rows add to the
// listing drawn without them (`empty`), in order, but the headings drawn
// again on later pages; what follows the last row (totals, a legend) is left
// out. Fewer when fewer were drawn.
inline std::vector<PlacedText> cellsOf(const std::vector<PlacedText>& drawn,
                                       const QStringList& empty, const QStringList& headings,
                                       int rows) {
    QSet<QString> withoutRows;
    for (const PlacedText& t : placedTexts(empty)) {
        withoutRows.insert(placeOf(t));
    }
    std::vector<PlacedText> cells;
    for (const PlacedText& t : drawn) {
        if (!withoutRows.contains(placeOf(t)) && !(t.ink && headings.contains(t.ink->text))) {
            cells.push_back(t);
        }
    }
    const auto count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(headings.size());
    cells.resize(std::min(cells.size(), count));
    return cells;
}

// The faults of a listing: `empty` is the listing drawn without rows,
// `withRows` drawn with `rows` rows, each row's cells drawn in the order of
// `headings`, which names the heading text each one stands under (trimmed,
// a text the heading draws once).
inline QStringList misplacedCells(const QStringList& empty, const QStringList& withRows,
                                  const QStringList& headings, int rows) {
    const std::vector<Rule> rules = PageLayout(withRows).rules;
    const std::vector<PlacedText> drawn = placedTexts(withRows);
    QStringList faults = crossedTexts(drawn, rules);

    // Each heading's column, where it is first drawn.
    std::vector<Column> columns;
    for (const QString& name : headings) {
        const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const PlacedText& t) {
            return t.ink && t.ink->text == name;
        });
        QList<int> crossing; // told above
        columns.push_back(found == drawn.end() ? Column{} : columnOf(rules, *found->ink, crossing));
        if (found == drawn.end()) {
            faults << QStringLiteral("no heading \"%1\"").arg(name);
        }
    }

    const std::vector<PlacedText> cells = cellsOf(drawn, empty, headings, rows);
    if (cells.size() !=
        static_cast<std::size_t>(rows) * static_cast<std::size_t>(headings.size())) {
        faults << QStringLiteral("%1 cells drawn for %2 rows").arg(cells.size()).arg(rows);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].ink) {
            continue;
        }
        const Ink& ink = *cells[i].ink;
        const std::size_t k = i % static_cast<std::size_t>(headings.size());
        const QString where = QStringLiteral("page %1 y %2: \"%3\" under \"%4\"")
                                  .arg(ink.page)
                                  .arg(ink.top)
                                  .arg(ink.text, headings[k]);
        if (ink.left <= columns[k].left || columns[k].right <= ink.right) {
            faults << QStringLiteral("%1 stands outside its column %2..%3")
                          .arg(where)
                          .arg(columns[k].left)
                          .arg(columns[k].right);
        }
        for (const PlacedText& other : drawn) {
            const bool itself =
                other.page == cells[i].page && other.x == cells[i].x && other.y == cells[i].y;
            if (!itself && other.ink && other.ink->page == ink.page &&
                other.ink->top < ink.bottom && ink.top < other.ink->bottom &&
                other.ink->left <= ink.right && ink.left <= other.ink->right) {
                faults << QStringLiteral("%1 runs into \"%2\"").arg(where, other.ink->text);
            }
        }
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace kvr::test
