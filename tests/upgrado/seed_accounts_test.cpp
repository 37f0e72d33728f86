#include "seed_data.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <utility>

using kvr::upgrado::Account;
using kvr::upgrado::chartOfAccounts;
using kvr::upgrado::reportNames;

namespace {

const Account* findAccount(const std::vector<Account>& chart, const QString& codigo) {
    for (const Account& account : chart) {
        if (account.codigo == codigo) {
            return &account;
        }
    }
    return nullptr;
}

TEST(ChartOfAccounts, CodesAreUniqueAscendingDigitsOfTheExpectedLengths) {
    const std::vector<Account> chart = chartOfAccounts();
    ASSERT_EQ(chart.size(), 296u);

    QSet<QString> seen;
    std::map<qsizetype, int> perLength;
    for (std::size_t i = 0; i < chart.size(); ++i) {
        const QString& codigo = chart[i].codigo;
        EXPECT_FALSE(seen.contains(codigo)) << codigo;
        seen.insert(codigo);
        for (const QChar c : codigo) {
            EXPECT_TRUE(c.isDigit()) << codigo;
        }
        if (i > 0) {
            EXPECT_LT(chart[i - 1].codigo, codigo) << "at " << i;
        }
        ++perLength[codigo.size()];
    }
    EXPECT_EQ(seen.size(), 296);
    EXPECT_EQ(perLength, (std::map<qsizetype, int>{{2, 1}, {3, 279}, {4, 16}}));

    // Text order, not numeric: sub-accounts come before the next three-digit code and "45"
    // follows "429".
    const auto positionOf = [&](const char* codigo) {
        for (std::size_t i = 0; i < chart.size(); ++i) {
            if (chart[i].codigo == QLatin1String(codigo)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    EXPECT_EQ(positionOf("101"), 0);
    EXPECT_EQ(positionOf("4011") + 10, positionOf("403"));
    EXPECT_EQ(positionOf("429") + 1, positionOf("45"));
    EXPECT_EQ(positionOf("45") + 1, positionOf("461"));
    EXPECT_EQ(positionOf("891"), 295);
}

TEST(ChartOfAccounts, ClassesAndKindsHaveTheirCounts) {
    const std::vector<Account> chart = chartOfAccounts();
    std::map<QChar, int> perClass;
    std::map<QString, int> perKind;
    for (const Account& account : chart) {
        ++perClass[account.codigo.at(0)];
        ++perKind[account.indica];

        const QChar first = account.codigo.at(0);
        const char* expected = account.codigo == QLatin1String("891")                     ? "9"
                               : (first >= QLatin1Char('1') && first <= QLatin1Char('5')) ? "1"
                                                                                          : "2";
        EXPECT_EQ(account.indica, QLatin1String(expected)) << account.codigo;
    }
    const std::map<QChar, int> classCounts{{QChar('1'), 27}, {QChar('2'), 10}, {QChar('3'), 67},
                                           {QChar('4'), 44}, {QChar('5'), 25}, {QChar('6'), 76},
                                           {QChar('7'), 41}, {QChar('8'), 6}};
    EXPECT_EQ(perClass, classCounts);
    const std::map<QString, int> kindCounts{{"1", 173}, {"2", 122}, {"9", 1}};
    EXPECT_EQ(perKind, kindCounts);
}

TEST(ChartOfAccounts, DescriptionsAreWrittenAsTheHostHasThem) {
    const std::vector<Account> chart = chartOfAccounts();
    const std::vector<std::pair<const char*, const char*>> cases{
        {"101", "Caja"},
        {"103", "Remesas en tránsito"},
        {"144", "Accionistas (o socios), suscripciones pendientes de cancelación"},
        {"169", "Cobranza dudosas"},
        {"329", "Otras provisiones para desvalorización de los bienes del activo fijo"},
        {"370", "Otros Intangibles - leyes de promoción"},
        {"4011", "Impuesto a la ventas"},
        {"4014", "Canones"},
        {"405", "Gobierno(s) Local(es)"},
        {"45", "Dividendos por pagar"},
        {"562", "Prima de emisíón"},
        {"643", "Cánones"},
        {"6279", "Otros (Seguridad y previsión social)"},
        {"664", "Impuestos atrasados y/o adicionales"},
        {"721", "lnmuebles, maquinaria y equipo"},
        {"762", "Enajenacion de inmuebles, maquinaria y equipo"},
        {"864", "Investigación científica y tecnológica"},
        {"881", "Impuesto a la Renta"},
        {"891", "Resultado del Ejercicio"},
    };
    for (const auto& [codigo, descrip] : cases) {
        const Account* account = findAccount(chart, QString::fromLatin1(codigo));
        ASSERT_NE(account, nullptr) << codigo;
        EXPECT_EQ(account->descrip, QString::fromUtf8(descrip)) << codigo;
    }
    EXPECT_EQ(findAccount(chart, "881")->indica, "2");
    EXPECT_EQ(findAccount(chart, "891")->indica, "9");

    for (const Account& account : chart) {
        EXPECT_FALSE(account.descrip.isEmpty()) << account.codigo;
        EXPECT_LE(account.descrip.size(), 68) << account.codigo;
        EXPECT_FALSE(account.descrip.contains(QLatin1Char('\''))) << account.codigo;
    }
}

TEST(ReportNames, TheFiveCodesAndDescriptionsInOrder) {
    const auto names = reportNames();
    const std::vector<std::pair<const char*, const char*>> expected{
        {"RPJ023", "Renta Persona Jurídica 2006 - Declaración"},
        {"RPJ024", "Reporte de Envío 2006 -  0QZN"},
        {"RPJ025", "Renta Persona Jurídica 2006 - Declaración y anexos"},
        {"RPJ026", "0QZN - Errores Import. Detalle Casillas Est.Finan."},
        {"RPJ027", "0QZN - Errores Importacion de Detalle Socios."},
    };
    ASSERT_EQ(names.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(names[i].codRep, QString::fromLatin1(expected[i].first)) << i;
        EXPECT_EQ(names[i].descRep, QString::fromUtf8(expected[i].second)) << i;
    }
}

} // namespace
