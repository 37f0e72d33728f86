#include "seed_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace {

using kvr::upgrado::ParamRow;
using RowsFn = std::function<std::vector<ParamRow>()>;

struct Group {
    const char* name;
    RowsFn rows;
    std::size_t count;
};

const std::vector<Group>& groups() {
    static const std::vector<Group> all{
        {"registry", kvr::upgrado::registryRows, 48},
        {"hostForm", kvr::upgrado::hostFormRows, 4},
        {"location", kvr::upgrado::locationRows, 5},
        {"newDistrict", kvr::upgrado::newDistrictRows, 6},
        {"bank", kvr::upgrado::bankRows, 2},
        {"uit", kvr::upgrado::uitRows, 3},
        {"service", kvr::upgrado::serviceRows, 24},
        {"regime", kvr::upgrado::regimeRows, 25},
        {"legalBasis", kvr::upgrado::legalBasisRows, 42},
        {"documentType", kvr::upgrado::documentTypeRows, 18},
    };
    return all;
}

std::vector<ParamRow> allRows() {
    std::vector<ParamRow> rows;
    for (const Group& g : groups()) {
        const auto stepRows = g.rows();
        rows.insert(rows.end(), stepRows.begin(), stepRows.end());
    }
    return rows;
}

// The last row written under a key, as an upsert leaves it.
ParamRow find(const QString& numero, const QString& argumento) {
    ParamRow found;
    for (const ParamRow& r : allRows()) {
        if (r.numero == numero && r.argumento == argumento) {
            found = r;
        }
    }
    return found;
}

QString cut(const QString& funcion, int start, int length) {
    return funcion.mid(start - 1, length);
}

QStringList argumentos(const std::vector<ParamRow>& rows) {
    QStringList list;
    for (const ParamRow& r : rows) {
        list << r.argumento;
    }
    return list;
}

TEST(SeedParams, RowCountsPerStep) {
    std::size_t total = 0;
    for (const Group& g : groups()) {
        EXPECT_EQ(g.rows().size(), g.count) << g.name;
        total += g.rows().size();
    }
    EXPECT_EQ(total, 177u);

    std::map<QString, int> perNumero;
    for (const ParamRow& r : allRows()) {
        ++perNumero[r.numero];
    }
    const std::map<QString, int> expected{
        {"996", 48}, {"992", 1}, {"845", 2},  {"880", 1}, {"001", 10}, {"031", 1},
        {"004", 2},  {"404", 3}, {"842", 24}, {"918", 8}, {"919", 8},  {"926", 7},
        {"927", 2},  {"831", 4}, {"832", 6},  {"833", 6}, {"834", 8},  {"835", 5},
        {"836", 4},  {"838", 2}, {"839", 2},  {"841", 5}, {"044", 18},
    };
    EXPECT_EQ(perNumero, expected);
}

TEST(SeedParams, WriteOrder) {
    const auto registry = kvr::upgrado::registryRows();
    EXPECT_EQ(registry.front().argumento, "370");
    EXPECT_EQ(registry.back().argumento, "481");
    // Final tables under even codes, their history twins under the next odd one.
    for (std::size_t i = 0; i + 1 < registry.size(); i += 2) {
        EXPECT_EQ(registry[i + 1].argumento.toInt(), registry[i].argumento.toInt() + 1);
        EXPECT_EQ(cut(registry[i + 1].funcion, 1, 15), "H" + cut(registry[i].funcion, 1, 14));
    }
    const QStringList registryCodes = argumentos(registry);
    for (const char* skipped : {"372", "373", "390", "391"}) {
        EXPECT_FALSE(registryCodes.contains(skipped)) << skipped;
    }

    const auto host = kvr::upgrado::hostFormRows();
    EXPECT_EQ(host[0].numero, "992");
    EXPECT_EQ(host[1].funcion, "146 CO 0- +505-141-144+145");
    EXPECT_EQ(host[2].funcion, "505 CO 0- +139+142");
    EXPECT_EQ(host[3].numero, "880");

    EXPECT_EQ(argumentos(kvr::upgrado::locationRows()),
              QStringList({"080910", "211210", "240203", "160114", "1607"}));
    EXPECT_EQ(kvr::upgrado::locationRows().back().numero, "031");
    EXPECT_EQ(argumentos(kvr::upgrado::newDistrictRows()),
              QStringList({"160701", "160702", "160703", "160704", "160705", "160706"}));
    EXPECT_EQ(argumentos(kvr::upgrado::documentTypeRows()),
              QStringList({"-", "0", "1", "2", "3", "4", "5", "6", "7", "8", "10", "11", "12", "13",
                           "14", "15", "80", "99"}));

    // Catalogues 918 ... 927 and 831 ... 841 come one after the other, each in code order.
    for (const RowsFn& fn :
         {RowsFn(kvr::upgrado::regimeRows), RowsFn(kvr::upgrado::legalBasisRows)}) {
        const auto rows = fn();
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const auto prev = std::make_pair(rows[i - 1].numero, rows[i - 1].argumento);
            const auto next = std::make_pair(rows[i].numero, rows[i].argumento);
            EXPECT_LT(prev, next) << next.first.toStdString() << " " << next.second.toStdString();
        }
    }
}

TEST(SeedParams, DeletedDistricts) {
    EXPECT_EQ(kvr::upgrado::deletedDistricts(),
              QStringList({"160203", "160204", "160207", "160208", "160209"}));
    for (const QString& code : kvr::upgrado::deletedDistricts()) {
        EXPECT_TRUE(find("001", code).numero.isEmpty()) << code;
    }
}

// Fixed-length catalogues: record length and the field ranges; every other position is blank.
TEST(SeedParams, FixedRecordsHaveTheirLengthAndBlankGaps) {
    struct Layout {
        int length;
        std::vector<std::pair<int, int>> fields; // first and last position
    };
    const std::map<QString, Layout> layouts{
        {"996", {25, {{1, 15}, {16, 16}, {18, 21}, {25, 25}}}},
        {"001",
         {80,
          {{1, 30},
           {32, 35},
           {37, 38},
           {40, 41},
           {43, 44},
           {46, 51},
           {53, 58},
           {60, 69},
           {71, 80}}}},
        {"031", {47, {{1, 25}, {27, 36}, {38, 47}}}},
        {"004", {61, {{1, 36}, {38, 49}, {50, 51}, {53, 53}, {55, 55}, {57, 57}, {59, 61}}}},
        {"404", {11, {{1, 11}}}},
        {"842", {83, {{1, 70}, {71, 76}, {78, 83}}}},
        {"918", {106, {{1, 105}, {106, 106}}}},
        {"919", {71, {{1, 69}, {70, 71}}}},
        {"926", {71, {{1, 69}, {70, 71}}}},
        {"927", {41, {{1, 41}}}},
        {"044",
         {130,
          {{1, 30},
           {32, 43},
           {44, 44},
           {46, 47},
           {49, 54},
           {56, 57},
           {59, 101},
           {126, 126},
           {128, 128},
           {130, 130}}}},
    };
    for (const ParamRow& r : allRows()) {
        const auto it = layouts.find(r.numero);
        if (it == layouts.end()) {
            continue;
        }
        const Layout& layout = it->second;
        const QString where = r.numero + "/" + r.argumento;
        ASSERT_EQ(r.funcion.size(), layout.length) << where;
        for (int pos = 1; pos <= layout.length; ++pos) {
            bool inField = false;
            for (const auto& [first, last] : layout.fields) {
                inField = inField || (pos >= first && pos <= last);
            }
            if (!inField) {
                EXPECT_EQ(r.funcion[pos - 1], QChar(' ')) << where << " at " << pos;
            }
        }
    }
}

TEST(SeedParams, WholeTexts) {
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {"996", "370", "FMBWCASEF      R 1000   6"},
        {"996", "379", "HFMBWNODOMIC   R 1000   8"},
        {"996", "481", "HFQZNDONAC     R 1000   6"},
        {"992", "0QZN", "1"},
        {"845", "0QZN", "505 CO 0- +139+142"}, // the second call overwrites the first
        {"880", "0QZN", "1 20070601 20991231 20070301"},
        {"404", "20040101", "00003200.00"},
        {"404", "20060101", "00003400.00"},
        {"927", "01", "EMPRESA EMISORA O SOCIEDAD TITULIZADORA  "},
        {"927", "02", "SOCIEDADES DE PROPOSITO ESPECIAL - S.A.C."},
        {"833", "2", "Decreto Ley "},
        {"831", "2",
         "Fundaciones afectas y  asociaciones sin fines de lucro (inc. b) del art. 19° del TUO "
         "de la Ley del Impuesto a la Renta)"},
        {"834", "4",
         "Turismo – Depreciación del 10% inmuebles de establecimientos de hospedaje – Ley N° "
         "26962"},
        {"841", "05", "Consolidado"},
    };
    for (const auto& [numero, argumento, funcion] : cases) {
        EXPECT_EQ(find(numero, argumento).funcion, funcion) << numero << "/" << argumento;
    }
    // Texts written whole carry no blank filling beyond their own characters.
    for (const ParamRow& r : kvr::upgrado::legalBasisRows()) {
        if (r.funcion != "Decreto Ley ") {
            EXPECT_EQ(r.funcion, r.funcion.trimmed()) << r.numero << "/" << r.argumento;
        }
    }
}

TEST(SeedParams, FieldCuts) {
    struct Case {
        const char* numero;
        const char* argumento;
        int start;
        int length;
        const char* expected;
    };
    const Case cases[] = {
        {"996", "378", 1, 15, "FMBWNODOMIC    "},
        {"996", "378", 25, 1, "7"},
        {"996", "393", 1, 15, "HFMBWHIDROCAR  "},
        {"001", "080910", 1, 30, "PICHARI                       "},
        {"001", "211210", 53, 6, "021101"},
        {"001", "240203", 60, 21, "0000000000 1000000000"},
        {"001", "160706", 32, 27, "0123 03 03 05 ...... 0121  "},
        {"031", "1607", 1, 25, "DATEM DEL MARAÑON        "},
        {"031", "1607", 27, 21, "0100000000 0000000000"},
        {"004", "09", 38, 12, "SCOTIABANK  "},
        {"004", "53", 1, 36, "HSBC BANK PERU S.A.                 "},
        {"004", "53", 50, 12, "15 1 2 3 110"},
        {"842", "16", 71, 13, "100.00 004.99"},
        {"842", "34", 71, 6, "999.99"},
        {"842", "35", 1, 70,
         "RETENC.SOCIEDAD GESTIÓN COLECTIVA INC.B)ART.77-A TUO LEY IMP.A LA RTA "},
        {"842", "99", 1, 6, "OTROS "},
        {"842", "99", 71, 13, "             "},
        {"918", "02", 106, 1, "1"},
        {"918", "99", 1, 24, "OTRO TIPO DE VINCULACION"},
        {"919", "04", 70, 2, "01"},
        {"926", "03", 1, 66, "ACTIVOS MOBILIARIOS(CERTIFICADOS,ACCIONES O BONOS DE TITULIZACION)"},
        {"926", "99", 70, 2, "11"},
        {"044", "6", 46, 2, "11"},
        {"044", "6", 128, 1, "5"},
        {"044", "6", 130, 1, "1"},
        {"044", "6", 56, 2, "01"},
        {"044", "6", 1, 30, "REG. UNICO DE CONTRIBUYENTES  "},
        {"044", "1", 32, 12, "DNI         "},
        {"044", "10", 32, 11, "AUTOGENERAD"},
        {"044", "13", 32, 12, "MENOR/INTER."},
        {"044", "-", 32, 13, "             "},
        {"044", "0", 32, 12, "OTROS       "},
        {"044", "99", 44, 4, "9 16"},
        {"044", "4", 59, 43, "1111111111111111111111111111111111111111110"},
        {"044", "2", 82, 1, "1"},
        {"044", "80", 97, 5, "00001"},
        {"044", "11", 126, 5, "1 0 0"},
    };
    for (const Case& c : cases) {
        const ParamRow r = find(c.numero, c.argumento);
        EXPECT_EQ(cut(r.funcion, c.start, c.length), QString::fromUtf8(c.expected))
            << c.numero << "/" << c.argumento << " at " << c.start;
    }
}

TEST(SeedParams, CorrelParam) {
    // Rows without a listed number carry an empty Correl_param.
    std::map<QString, QString> expectedByNumero{{"880", "000"}, {"001", "000"}, {"031", "000"}};
    const std::map<std::pair<QString, QString>, QString> perRow{
        {{"404", "20040101"}, "011"}, {{"404", "20050101"}, "012"}, {{"404", "20060101"}, "013"},
        {{"044", "-"}, "001"},        {{"044", "0"}, "015"},        {{"044", "6"}, "010"},
        {{"044", "10"}, "003"},       {{"044", "13"}, "005"},       {{"044", "80"}, "000"},
        {{"044", "99"}, "016"},
    };
    QStringList docCorrels;
    for (const ParamRow& r : allRows()) {
        const auto row = perRow.find({r.numero, r.argumento});
        if (row != perRow.end()) {
            EXPECT_EQ(r.correl, row->second) << r.numero << "/" << r.argumento;
        } else if (r.numero == "044") {
            EXPECT_EQ(r.correl.size(), 3) << r.argumento;
        } else if (r.numero != "404") {
            EXPECT_EQ(r.correl, expectedByNumero[r.numero]) << r.numero << "/" << r.argumento;
        }
        if (r.numero == "044") {
            docCorrels << r.correl;
        }
    }
    // Every document type has its own number; "004" is not used.
    docCorrels.removeDuplicates();
    EXPECT_EQ(docCorrels.size(), 18);
    EXPECT_FALSE(docCorrels.contains("004"));
}

} // namespace
