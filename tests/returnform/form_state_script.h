#pragma once

#include "frm_qzn_model.h"
#include "opening_fixture.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// A form state written as text, one setting a line, fields separated by "|"
// (the last field keeps any further "|" and its spaces):
//   # comment
//   base|<case>            the state of another case folder first
//   include|<file>         a state file of the golden folder (not a case) applied here
//   accion|<0 or 1>        iAccion
//   option|<pair>|<index>  the element selected (-1: none), no handler runs
//   enabled|<pair>|<index>|<0 or 1>
//   check|<name>|<value>
//   field|<name>|<text>    a text field or masked edit
//   combo|<name>|<text>    an item added to the combo and selected
//   box|<n>|<text>         a box's text (the change handling is off)
//   boxenabled|<n>|<0 or 1>
//   tab|<tabs>|<index>|<0 or 1>  the tab enabled or not
//   frame|<name>|<0 or 1>  the frame enabled or not
//   rows|<table>|<count>[|<grid>]  rows of the return in a working table, the grid's list read
//   row|<table>|<n>[-<last>][|<column>=<value>]...  rows n (to last) of the return in a
//                          working table with the values given (an empty value: Null)
//   insert|<table>[|<column>=<value>]...  one row of a table without the return's key
//   payment|<TipoPago>[|<CodBanco>|<NumCheque>]  the payment method
namespace kvr::test {

// The "<column>=<value>" fields from `from` on; an empty value is Null.
inline Values columnValues(const QStringList& fields, int from) {
    Values values;
    for (const QString& field : fields.mid(from)) {
        const qsizetype eq = field.indexOf(u'=');
        const QString value = field.mid(eq + 1);
        values[field.left(eq)] = value.isEmpty() ? QVariant() : QVariant(value);
    }
    return values;
}

inline void applyStateScript(ReturnWorld& world, const QString& goldenRoot, const QString& path,
                             const QString& caseName);

inline QString readScript(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Applies the script of `caseDir` (a folder holding state.txt) to the world's form.
inline void applyFormState(ReturnWorld& world, const QString& goldenRoot, const QString& caseName) {
    applyStateScript(world, goldenRoot, goldenRoot + u'/' + caseName + QStringLiteral("/state.txt"),
                     caseName);
}

inline void applyStateScript(ReturnWorld& world, const QString& goldenRoot, const QString& path,
                             const QString& caseName) {
    FrmQZNModel& form = world.form;
    form.boxes().setChangeHandler({});
    const QString script = readScript(path);
    for (QString line : script.split(u'\n')) {
        line.remove(u'\r');
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const QStringList f = line.split(u'|');
        const QString& kind = f.at(0);
        const auto rest = [&f](int from) { return f.mid(from).join(u'|'); };
        if (kind == u"base") {
            applyFormState(world, goldenRoot, f.at(1));
        } else if (kind == u"include") {
            applyStateScript(world, goldenRoot, goldenRoot + u'/' + f.at(1), caseName);
        } else if (kind == u"accion") {
            form.iAccion = f.at(1).toInt();
        } else if (kind == u"option") {
            const int index = f.at(2).toInt();
            if (index < 0) {
                form.controls().option(f.at(1)).clear();
            } else {
                form.controls().option(f.at(1)).preset(index);
            }
        } else if (kind == u"enabled") {
            form.controls().option(f.at(1)).enabled.at(f.at(2).toUInt()) = f.at(3) == u"1";
        } else if (kind == u"check") {
            form.controls().check(f.at(1)).preset(f.at(2).toInt());
        } else if (kind == u"field") {
            form.controls().field(f.at(1)).text = rest(2);
        } else if (kind == u"combo") {
            ComboState& combo = form.controls().combo(f.at(1));
            combo.onClick = nullptr;
            combo.addItem(rest(2));
            combo.setListIndex(combo.count() - 1);
        } else if (kind == u"box") {
            form.boxes().setText(f.at(1).toInt(), rest(2));
        } else if (kind == u"boxenabled") {
            form.boxes().box(f.at(1).toInt()).enabled = f.at(2) == u"1";
        } else if (kind == u"tab") {
            form.controls().tabs(f.at(1)).enabled[f.at(2).toInt()] = f.at(3) == u"1";
        } else if (kind == u"frame") {
            form.controls().frame(f.at(1)).enabled = f.at(2) == u"1";
        } else if (kind == u"rows") {
            for (int n = 1; n <= f.at(2).toInt(); ++n) {
                insertFamilyRow(world.db(), f.at(1), kRuc, n);
            }
            if (f.size() > 3) {
                form.list(f.at(3)).load(world.db(), QStringLiteral("SELECT * FROM ") + f.at(1));
            }
        } else if (kind == u"row") {
            const QStringList range = f.at(2).split(u'-');
            const int first = range.at(0).toInt();
            const int last = range.size() > 1 ? range.at(1).toInt() : first;
            for (int n = first; n <= last; ++n) {
                insertFamilyRow(world.db(), f.at(1), kRuc, n, columnValues(f, 3));
            }
        } else if (kind == u"insert") {
            insertRow(world.db(), f.at(1), columnValues(f, 2));
        } else if (kind == u"payment") {
            PaymentState& payment = form.payment();
            payment.TipoPago = f.at(1);
            payment.CodBanco = f.value(2);
            payment.NumCheque = f.value(3);
        } else {
            ADD_FAILURE() << "unknown setting in " << caseName.toStdString() << ": "
                          << line.toStdString();
        }
    }
}

} // namespace kvr::test
