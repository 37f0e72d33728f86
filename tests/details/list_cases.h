#pragma once

// The detail lists with two rows each, as the list tests store them in the
// working tables of a declarant's return. For the list window tests.
#include "db_database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace kvr::test {

// The member values a dialog is given, by name.
using Members = std::vector<std::pair<QString, QVariant>>;

// A detail list: its dialog and members, its two rows as stored, and how
// the test reads them back.
struct ListCase {
    const char* dialog;
    Members members;
    const char* insert;           // one row; the first parameter is the declarant
    std::vector<db::Params> rows; // each without the declarant
    const char* stored;
    QStringList expected; // what `stored` reads of the two rows
};

inline const std::vector<ListCase>& listCases() {
    static const std::vector<ListCase> cases{
        {"frmLstDetalleCredReinvers",
         {{"sCasilla", "136"}},
         "INSERT INTO TMPFMBWCREDITOS (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
         "tip_norma, num_norma, anho_norma, art_norma, mto_credito, cnumero) "
         "VALUES (6, ?, '2006', '0QZN', '136', 1, ?, '2005', '10', ?, '000000')",
         {{"100", "50"}, {"200", "70"}},
         "SELECT num_norma, mto_credito FROM TMPFMBWCREDITOS ORDER BY 1",
         {"100|50", "200|70"}},
        {"frmListDetDonaciones",
         {},
         "INSERT INTO TMPFQZNDONAC (tip_doc_d, doc_id_d, periodo, formulario, tip_documento, "
         "num_documento, des_nom_razon, fec_donacion, mto_donacion, cnumero) "
         "VALUES (6, ?, '2006', '0QZN', 6, ?, 'ENTIDAD', '2006-05-01', ?, '000000')",
         {{"20100047218", "300"}, {"20131312955", "400"}},
         "SELECT num_documento, mto_donacion FROM TMPFQZNDONAC ORDER BY 1",
         {"20100047218|300", "20131312955|400"}},
        {"frmListaDetEmpReorg",
         {},
         "INSERT INTO TMPFMBWDETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, "
         "des_razon, cnumero) VALUES (6, ?, '2006', '0QZN', '278', ?, ?, '000000')",
         {{"20100047218", "EMPRESA UNO"}, {"20131312955", "EMPRESA DOS"}},
         "SELECT nro_ruc, des_razon FROM TMPFMBWDETVAR WHERE casilla = '278' ORDER BY 1",
         {"20100047218|EMPRESA UNO", "20131312955|EMPRESA DOS"}},
        {"frmListDetInverAmazonia",
         {},
         "INSERT INTO TMPFMBWDETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, nro_ruc, "
         "des_razon, monto, cnumero) VALUES (6, ?, '2006', '0QZN', '150', ?, 'EMPRESA', ?, "
         "'000000')",
         {{"20100047218", "1000"}, {"20131312955", "234"}},
         "SELECT nro_ruc, monto FROM TMPFMBWDETVAR WHERE casilla = '150' ORDER BY 1",
         {"20100047218|1000", "20131312955|234"}},
        {"frmLstDetFuenteExt",
         {},
         "INSERT INTO TMPFMBWRTAFTEEXT (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
         "cod_pais, mto_impuesto, cnumero) VALUES (6, ?, '2006', '0QZN', '123', ?, ?, '000000')",
         {{"0249", "10"}, {"9589", "20"}},
         "SELECT cod_pais, mto_impuesto FROM TMPFMBWRTAFTEEXT ORDER BY 1",
         {"0249|10", "9589|20"}},
        {"frmAsisCasillasEF",
         {{"sCasilla", "301"}, {"sTitulo", "Clientes"}},
         "INSERT INTO TMPFMBWCASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, "
         "tipo_doc, nro_doc, tipo_des, des_nom_razon, des_razon, saldo, cnumero) "
         "VALUES (6, ?, '2006', '0QZN', 0, '301', 6, ?, '0', 'CLIENTE', 'CLIENTE', ?, '000000')",
         {{"20100047218", "12345"}, {"20131312955", "500"}},
         "SELECT nro_doc, saldo FROM TMPFMBWCASEF ORDER BY 1",
         {"20100047218|12345", "20131312955|500"}},
        {"frmAsistGastosSujRet",
         {{"sTipoDoc", "7"}, {"sNumeroDoc", "PASAPORTE1"}, {"sCodPais", "0249"}},
         "INSERT INTO TMPFMBWGNDOMRRTA (tip_doc_d, doc_id_d, periodo, formulario, semana, "
         "tipo_doc, nro_doc, cod_denom, mto_gasto_costo, mto_tasa, mto_base, mto_retenc, "
         "cnumero) VALUES (6, ?, '2006', '0QZN', 0, '7', 'PASAPORTE1', ?, ?, '30', '100', '30', "
         "'000000')",
         {{"01", "1000"}, {"02", "250"}},
         "SELECT cod_denom, mto_gasto_costo FROM TMPFMBWGNDOMRRTA ORDER BY 1",
         {"01|1000", "02|250"}},
    };
    return cases;
}

// The case's two rows stored in the declarant's return.
inline void storeRows(db::Database& db, const ListCase& c, const QString& declarant) {
    for (db::Params row : c.rows) {
        row.insert(row.begin(), declarant);
        db.execute(QString::fromLatin1(c.insert), row);
    }
}

} // namespace kvr::test
