#include "list_fillers.h"

#include "error.h"
#include "vb_number.h"
#include "vb_text.h"

#include <limits>

namespace kvr {

namespace {

// The text of a text-first item, before its code.
constexpr int kTextFirstWidth = 170;

QString itemText(const QString& cut) {
    return vb::Trim(vb::Left(cut, 15)).isEmpty() ? QString() : cut;
}

QString orderClause(ParamOrder order) {
    return order == ParamOrder::ByCode ? QStringLiteral(" ORDER BY Argumento, rowid")
                                       : QStringLiteral(" ORDER BY Func, Argumento");
}

// "*" of the original pattern becomes SQL's "%"; the other wildcards are literal.
QString likePattern(const QString& pattern) {
    QString out;
    for (const QChar c : pattern) {
        if (c == u'*') {
            out += u'%';
        } else if (c == u'%' || c == u'_' || c == u'\\') {
            out += u'\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

template <typename Matches> void selectFirstMatch(ComboState& combo, const Matches& matches) {
    if (combo.count() == 0) {
        return;
    }
    combo.setListIndex(0);
    for (int i = 0; i < combo.count(); ++i) {
        combo.setListIndex(i);
        if (matches(combo.items().at(i))) {
            return;
        }
    }
}

} // namespace

void pLlenaComboParam(db::Database& db, const cUtilitarios& util, ComboState& combo,
                      const QString& numero, int length, int start, bool blankFirst,
                      ParamOrder order, const QString& excludedCode) {
    combo.clear();
    if (blankFirst) {
        combo.addItem(QString(75, u' '));
    }
    QString sql =
        QStringLiteral("SELECT Argumento, mid(Funcion, ?, ?) AS Func FROM Param WHERE Numero = ?");
    db::Params params{start, length, numero};
    if (!excludedCode.isNull()) {
        sql += QStringLiteral(" AND Argumento <> ?");
        params.push_back(excludedCode);
    }
    db::Query q = db.query(sql + orderClause(order), params);
    while (q.next()) {
        combo.addItem(util.AjustaTexto(itemText(q.text(1)), kTextFirstWidth) + q.text(0));
    }
    // The user reads the text; the code after it is read back by the rules.
    combo.shownLength = kTextFirstWidth;
}

void pLlenaComboParamLike(db::Database& db, const cUtilitarios& util, ComboState& combo,
                          const QString& numero, const QString& pattern, int length, int start,
                          bool blankFirst, ParamOrder order, bool requireFlag71,
                          const QString& excludedCode) {
    combo.clear();
    if (blankFirst) {
        combo.addItem(QString(75, u' '));
    }
    QString sql = QStringLiteral("SELECT Argumento, mid(Funcion, ?, ?) AS Func FROM Param "
                                 "WHERE Numero = ? AND Argumento LIKE ? ESCAPE '\\'");
    if (requireFlag71) {
        sql += QStringLiteral(" AND mid(Funcion, 71, 1) = '1'");
    }
    db::Params params{start, length, numero, likePattern(pattern)};
    if (!excludedCode.isNull()) {
        sql += QStringLiteral(" AND Argumento <> ?");
        params.push_back(excludedCode);
    }
    db::Query q = db.query(sql + orderClause(order), params);
    while (q.next()) {
        combo.addItem(util.AjustaTexto(q.text(0), 12) + QString(5, u' ') + itemText(q.text(1)));
    }
}

void pSeleccionaCodigo(ComboState& combo, const QString& code, int n) {
    const QString wanted = vb::Trim(code);
    selectFirstMatch(combo,
                     [&](const QString& item) { return vb::Trim(vb::Left(item, n)) == wanted; });
}

void pSeleccionaCodigoFinal(ComboState& combo, const QString& code, int n) {
    const QString wanted = vb::Trim(code);
    selectFirstMatch(combo, [&](const QString& item) {
        return vb::Left(vb::Trim(vb::Right(item, 10)), n) == wanted;
    });
}

void fListaParametro(db::Database& db, ValueList& values, const QString& numero, int start,
                     int length, bool numericValue) {
    db::Query q = db.query(QStringLiteral("SELECT Funcion, Argumento FROM Param WHERE Numero = ? "
                                          "ORDER BY val(Argumento), Argumento"),
                           {numero});
    while (q.next()) {
        const QString argumento = q.text(1);
        values.add(numericValue ? QVariant(vb::Val(argumento)) : QVariant(argumento),
                   vb::Mid(q.text(0), start, length));
    }
}

void fAgregaSiNo(ValueList& values, int value) {
    values.add(value, value == kIndefiniteTerm ? QStringLiteral("SI") : QStringLiteral("NO"));
}

int fUltimaPosicion(const QString& text, const QString& character) {
    if (character.size() != 1) {
        return 0;
    }
    return static_cast<int>(text.lastIndexOf(character.at(0))) + 1;
}

QString fIncrementa(int16_t& counter, int step) {
    const int sum = counter + step;
    if (sum > std::numeric_limits<int16_t>::max() || sum < std::numeric_limits<int16_t>::min()) {
        throw Error(err::Overflow);
    }
    counter = static_cast<int16_t>(sum);
    return QString::number(counter);
}

} // namespace kvr
