/*
 * Maps an entry dialog's fields to and from its working row, following the dialog's declaration.
 * keyOf builds the key in two ways: loadKeyOf takes the members the opener handed over, and only
 * the columns that find the row; screenKeyOf takes the fields on screen, with every key column.
 * valuesOf gives the non-key columns to write, and fillFrom shows a found row in the fields.
 * Either one gives way to the declaration's own values or fill hook when that hook is set.
 * writtenValue turns a field's text into its stored value for each Written kind, and handedOver
 * does the same for a member's text.
 */
#include "row_mapping.h"

#include "db_types.h"
#include "return_list_entries.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr::details {

namespace {

// The text a field holds for its column: its own, or the one its column reads.
QString textOf(const EntryDialog& e, const FieldDecl& field) {
    // A read hook replaces the field's own text, so a column can be fed by something other than
    // the field that bears its name.
    return field.column.read ? field.column.read(e) : e.fieldText(field.name);
}

// Mirrors textOf: a show hook, when set, receives the text instead of the field of that name.
void show(EntryDialog& e, const FieldDecl& field, const QString& text) {
    if (field.column.show) {
        field.column.show(e, text);
    } else {
        e.setFieldText(field.name, text);
    }
}

// The stored value of a column as the field shows it.
QString shownText(Written written, const ColumnValues& row, const QString& column) {
    // An empty stored date or year is shown as the empty text of its field kind; for a Year,
    // writtenValue turns that same text back into an empty string.
    switch (written) {
    case Written::Date: {
        const QString day = columnDate(row, column);
        return day.isEmpty() ? emptyText(FieldKind::Date) : day;
    }
    case Written::Year: {
        const QString year = columnText(row, column);
        return year.isEmpty() ? emptyText(FieldKind::Year) : year;
    }
    default:
        return columnText(row, column);
    }
}

// The value of a key column handed over by a member.
QVariant handedOver(Written written, const QString& text) {
    // A Code that is no number and a Date that db::parseDate rejects both become Null, which
    // matches no row. A Number goes through writtenValue. Every other kind passes the member's
    // text unchanged, with no trimming.
    switch (written) {
    case Written::Code:
        return numericKey(text);
    case Written::Number:
        return writtenValue(written, text);
    case Written::Date: {
        const auto day = db::parseDate(text);
        return day ? QVariant(*day) : QVariant();
    }
    default:
        return text;
    }
}

// The key columns no field shows, then those of the fields: each that
// `holds`, with the value `more` or `field` gives it.
template <typename Holds, typename More, typename Field>
ColumnValues keyOf(const EntryDialog& e, const Holds& holds, const More& more, const Field& field) {
    // The columns no field shows come first, then the fields' key columns in declaration order;
    // `holds` picks, column by column, which of them take part.
    ColumnValues key;
    for (const KeyColumn& column : e.decl().moreKeyColumns) {
        if (holds(column)) {
            key.push_back({column.column, more(column)});
        }
    }
    for (const FieldDecl& f : e.decl().fields) {
        if (f.column.isKey() && holds(f.column)) {
            key.push_back({f.column.name, field(f)});
        }
    }
    return key;
}

// The row to modify is found by the key column.
bool findsTheRow(const EntryDialog& e, const RowColumn& column) {
    // A field's column finds the row only when a member hands over its value and its findsWhen
    // hook, if it has one, agrees.
    return !column.member.isEmpty() && (!column.findsWhen || column.findsWhen(e));
}

// A column no field shows finds the row just as its declaration flags it.
bool findsTheRow(const EntryDialog&, const KeyColumn& column) {
    return column.findsTheRow;
}

// Shows the stored value of the field's column (nothing for a field kept in none).
void showColumn(EntryDialog& e, const FieldDecl& field, const ColumnValues& row) {
    const RowColumn& column = field.column;
    // A block column fills its fields from the whole row through its own hook, so it needs no name
    // and is handled before the name test.
    if (column.isBlock()) {
        column.blockShow(e, row);
        return;
    }
    if (column.name.isEmpty()) {
        return;
    }
    // A key shown as handed over displays the member's text rather than the stored value, so the
    // field shows exactly what the opener passed.
    show(e, field,
         column.isKey() && column.shown == KeyShown::HandedOver
             ? e.memberText(column.member)
             : shownText(column.written, row, column.name));
}

} // namespace

// Each kind has its own conversion. Amount goes through plainAmount. A Code that is no number
// becomes Null. A Year equal to its empty text is stored as an empty string. A Number is Val's
// result cut to an int, so "12.7" is stored as 12.
QVariant writtenValue(Written written, const QString& text) {
    switch (written) {
    case Written::AsTyped:
        return text;
    case Written::Trimmed:
        return vb::Trim(text);
    case Written::Amount:
        return plainAmount(text);
    case Written::Code:
        return numericKey(text);
    case Written::Date:
        return dateValue(text);
    case Written::Year:
        return text == emptyText(FieldKind::Year) ? QString() : text;
    case Written::Number:
        return static_cast<int>(vb::Val(text));
    }
    return text;
}

KeyColumn fixedColumn(const QString& column, const QVariant& value) {
    // The value is captured by copy, so the column keeps it after the caller's value is gone.
    return {column, [value](const EntryDialog&) { return value; }};
}

KeyColumn memberColumn(const QString& column, const QString& member) {
    // The member is read each time a key is built, so the key follows the member's current text.
    return {column, [member](const EntryDialog& e) { return QVariant(e.memberText(member)); }};
}

KeyColumn numberedColumn(const QString& column, const QString& member) {
    // A new row's value is the return's next correlative, read at each call. The member hands over
    // the number of an existing row, which is converted as a Number through handedOver.
    return {column,
            [column](const EntryDialog& e) { return e.rows().nextCorrelative(column); },
            member,
            {},
            Written::Number};
}

ColumnValues onlyColumns(const ColumnValues& values, const QStringList& columns) {
    ColumnValues kept;
    for (const ColumnValue& value : values) {
        // Names match in any case, and kept values stay in the order of `values`.
        if (columns.contains(value.column, Qt::CaseInsensitive)) {
            kept.push_back(value);
        }
    }
    return kept;
}

QStringList keyColumnsOf(const EntryDecl& decl) {
    QStringList columns;
    for (const KeyColumn& key : decl.moreKeyColumns) {
        columns << key.column;
    }
    for (const FieldDecl& field : decl.fields) {
        // Every column no field shows counts, but a field's key column counts only when
        // namesTheRow is set.
        if (field.column.isKey() && field.column.namesTheRow) {
            columns << field.column.name;
        }
    }
    return columns;
}

QStringList keyFieldsOf(const EntryDecl& decl) {
    QStringList fields;
    for (const FieldDecl& field : decl.fields) {
        // Unlike keyColumnsOf, this takes every field kept in a key column, whether or not it
        // names the row.
        if (field.column.isKey()) {
            fields << field.name;
        }
    }
    return fields;
}

ColumnValues loadKeyOf(const EntryDialog& e) {
    return keyOf(
        e, [&e](const auto& column) { return findsTheRow(e, column); },
        [&e](const KeyColumn& more) {
            // A column with no member always takes its own value; one with a member takes the
            // handed-over text, converted by handedOver.
            return more.member.isEmpty() ? more.value(e)
                                         : handedOver(more.written, e.memberText(more.member));
        },
        [&e](const FieldDecl& field) {
            return handedOver(field.column.written, e.memberText(field.column.member));
        });
}

ColumnValues screenKeyOf(const EntryDialog& e) {
    // Every key column counts here, and the columns no field shows take their own value even when
    // a member would hand one over.
    return keyOf(
        e, [](const auto&) { return true; }, [&e](const KeyColumn& more) { return more.value(e); },
        [&e](const FieldDecl& field) {
            return writtenValue(field.column.written, textOf(e, field));
        });
}

ColumnValues valuesOf(const EntryDialog& e) {
    const EntryDecl& decl = e.decl();
    // A values hook replaces the whole mapping below.
    if (decl.values) {
        return decl.values(e);
    }
    ColumnValues values;
    for (const FieldDecl& field : decl.fields) {
        const RowColumn& column = field.column;
        if (column.isBlock()) {
            const ColumnValues block = column.blockValues(e);
            values.insert(values.end(), block.begin(), block.end());
        } else if (!column.name.isEmpty() && !column.isKey()) {
            values.push_back({column.name, column.value
                                               ? column.value(e)
                                               : writtenValue(column.written, textOf(e, field))});
        }
    }
    return values;
}

void fillFrom(EntryDialog& e, const ColumnValues& row) {
    const EntryDecl& decl = e.decl();
    // A fill hook replaces the whole mapping below.
    if (decl.fill) {
        decl.fill(e, row);
        return;
    }
    for (const KeyColumn& key : decl.moreKeyColumns) {
        // A column no field shows appears on screen only through its show hook.
        if (key.show) {
            key.show(e, columnText(row, key.column));
        }
    }
    for (const FieldDecl& field : decl.fields) {
        if (!field.column.shownAfter.isEmpty()) {
            continue; // shown with the field it follows
        }
        showColumn(e, field, row);
        // A field with shownAfter is shown right after the field it names, whatever its own place
        // in the list.
        for (const FieldDecl& after : decl.fields) {
            if (after.column.shownAfter == field.name) {
                showColumn(e, after, row);
            }
        }
    }
}

} // namespace kvr::details
