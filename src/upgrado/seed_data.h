#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The reference data that every upgrado run writes, in the order it is written.
namespace kvr::upgrado {

struct ParamRow {
    QString numero;
    QString argumento;
    QString funcion; // exact text, blanks included
    QString correl;  // Correl_param; empty unless the seed gives one
};

std::vector<ParamRow> registryRows(); // PARAM 996, 48 rows ("370" first, "481" last)
std::vector<ParamRow> hostFormRows(); // PARAM 992, 845 (two calls), 880
std::vector<ParamRow>
locationRows();                 // PARAM 001 "080910", "211210", "240203", "160114", then 031 "1607"
QStringList deletedDistricts(); // PARAM 001 Argumentos deleted: "160203" ... "160209"
std::vector<ParamRow> newDistrictRows();  // PARAM 001 "160701" to "160706"
std::vector<ParamRow> bankRows();         // PARAM 004 "09", "53"
std::vector<ParamRow> uitRows();          // PARAM 404 "20040101", "20050101", "20060101"
std::vector<ParamRow> serviceRows();      // PARAM 842, 24 rows
std::vector<ParamRow> regimeRows();       // PARAM 918, 919, 926, 927
std::vector<ParamRow> legalBasisRows();   // PARAM 831 ... 841
std::vector<ParamRow> documentTypeRows(); // PARAM 044 "-", "0" .. "8", "10" .. "15", "80", "99"

struct Account {
    QString codigo;
    QString descrip;
    QString indica; // "1" balance sheet, "2" results, "9" the year's result (891)
};

std::vector<Account> chartOfAccounts(); // the 296 accounts in ascending codigo text order

struct ReportName {
    QString codRep;
    QString descRep;
};

std::vector<ReportName> reportNames(); // the five report names, in order

} // namespace kvr::upgrado
