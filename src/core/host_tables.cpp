#include "host_tables.h"

#include "db_schema.h"
#include "host_indexes.h"

namespace kvr {

namespace {

using db::ColumnDef;
using db::ColumnType;

struct HostTable {
    QString name;
    std::vector<ColumnDef> columns;
    QStringList key;
};

ColumnDef text(const char* name, int size) {
    return ColumnDef::text(QString::fromLatin1(name), size);
}

ColumnDef typed(const char* name, ColumnType type) {
    return ColumnDef::of(QString::fromLatin1(name), type);
}

std::vector<ColumnDef> declarationKey() {
    return {typed("TIP_DOC_D", ColumnType::Byte), text("DOC_ID_D", 15), text("PERIODO", 6),
            text("FORMULARIO", 4)};
}

std::vector<ColumnDef> join(std::vector<ColumnDef> head, const std::vector<ColumnDef>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

QStringList plus(QStringList key, const QStringList& more) {
    return key + more;
}

// Payment and status columns of a header, after fec_pro.
std::vector<ColumnDef> headerBody() {
    return {text("bcolibrad", 10),
            text("nrocheque", 20),
            text("cheque", 20),
            text("Efectivo", 20),
            typed("estado", ColumnType::Byte),
            text("rectifica", 1),
            text("cNumero", 6)};
}

std::vector<ColumnDef> paymentsBody() {
    return {text("per_pag", 6),      text("saluti", 15),    text("compen", 15),
            text("otrcre", 15),      text("pago_r", 15),    text("pago_iean", 15),
            text("pago_iean_r", 15), text("tipo_asist", 1), typed("factor", ColumnType::Double),
            text("cNumero", 6)};
}

std::vector<ColumnDef> trustColumns() {
    return join(declarationKey(), {typed("Semana", ColumnType::Byte),
                                   typed("tipo_doc_fide", ColumnType::Byte),
                                   text("nro_doc_fide", 15),
                                   text("tip_emp_fidu", 2),
                                   text("des_razon_fidu", 40),
                                   typed("tipo_doc_ben", ColumnType::Byte),
                                   text("nro_doc_ben", 15),
                                   text("cod_pat_fide", 2),
                                   typed("tipo_des_fide", ColumnType::Byte),
                                   text("des_nom_razon_fide", 60),
                                   text("des_razon_fide", 40),
                                   text("des_apellido_p_fide", 20),
                                   text("des_apellido_m_fide", 20),
                                   text("des_nombres_fide", 20),
                                   typed("tipo_des_ben", ColumnType::Byte),
                                   text("des_nom_razon_ben", 60),
                                   text("des_razon_ben", 40),
                                   text("des_apellido_p_ben", 20),
                                   text("des_apellido_m_ben", 20),
                                   text("des_nombres_ben", 20),
                                   text("mto_saldo", 12),
                                   text("cNumero", 6)});
}

std::vector<ColumnDef> investmentColumns() {
    return join(declarationKey(),
                {typed("Semana", ColumnType::Byte), text("des_emp_ext", 40), text("cod_pais", 4),
                 text("cod_vinc", 2), text("tipo_oper", 2), text("mto_porc", 15),
                 text("mto_saldo", 15), text("cNumero", 6)});
}

std::vector<ColumnDef> withCorrel(const std::vector<ColumnDef>& columns) {
    std::vector<ColumnDef> out = declarationKey();
    out.push_back(text("CORREL", 3));
    out.insert(out.end(), columns.begin() + 4, columns.end());
    return out;
}

// A value of a row kept as its return's last save left it: the return's
// key, the row's table and rowid, and the value's column; the value is kept
// as the table stored it (a column of no declared kind keeps any).
std::vector<ColumnDef> lastSaveColumns() {
    return join(declarationKey(), {text("TABLA", 30), typed("FILA", ColumnType::Long),
                                   text("COLUMNA", 64), typed("VALOR", ColumnType::Other)});
}

std::vector<HostTable> hostTables() {
    const auto cabColumns = join(join(declarationKey(), {text("fec_pro", 10)}), headerBody());
    const auto actaColumns = join(declarationKey(), paymentsBody());
    return {
        // The row control code of CAB takes fec_pro (5th) into its key half.
        {"CAB", cabColumns, returnKeyColumns()},
        // DET: Casilla and i_valor fall in the key half (k = 6).
        {"DET",
         join(declarationKey(),
              {text("Casilla", 3), text("i_valor", 255), text("idcasilla", 2), text("cNumero", 6)}),
         plus(returnKeyColumns(), {"Casilla"})},
        {"ACTA", actaColumns, plus(returnKeyColumns(), {"per_pag", "tipo_asist"})},
        {"HCAB",
         join(join(declarationKey(),
                   {text("CORREL", 3), typed("NORDEN", ColumnType::Double),
                    typed("FEC_ENV", ColumnType::Date), text("CONTROL", 10), text("fec_pro", 10)}),
              headerBody()),
         plus(returnKeyColumns(), {"CORREL"})},
        // HDET: Correl, Casilla and i_valor in the key half (k = 7); estado in the data half.
        {"HDET",
         join(declarationKey(),
              {text("Correl", 3), text("Casilla", 3), text("i_valor", 255), text("idcasilla", 2),
               typed("estado", ColumnType::Byte), text("cNumero", 6)}),
         plus(returnKeyColumns(), {"Correl", "Casilla"})},
        {"HACTA", withCorrel(actaColumns),
         plus(returnKeyColumns(), {"CORREL", "per_pag", "tipo_asist"})},
        // The taxpayer list reads DOC_ID_D second and NOMBRE fourth.
        {"CONT",
         {typed("TIP_DOC_D", ColumnType::Byte), text("DOC_ID_D", 15), text("USUARIO", 20),
          text("NOMBRE", 100)},
         {"TIP_DOC_D", "DOC_ID_D"}},
        {"PARAM",
         {text("Numero", 3), text("Argumento", 20), text("Funcion", 255), text("Correl_param", 3)},
         {"Numero", "Argumento"}},
        {"SPOOL",
         {text("CodRep", 6), text("Secuencia", 6), text("Archivo", 12),
          typed("Fecha", ColumnType::Date), text("Usuario", 20),
          typed("TIP_DOC_D", ColumnType::Byte), text("Doc_id_d", 15)},
         {"Archivo"}},
        {"ERROR", {text("CodError", 4), text("DescError", 255)}, {"CodError"}},
        {"CLAVES", {text("Usuario", 20), text("Tipo", 1)}, {"Usuario"}},
        // Reportes has exactly three columns: inserts give values without a column list.
        {"Reportes",
         {text("CodRep", 6), text("DescRep", 100), typed("Activo", ColumnType::Integer)},
         {"CodRep"}},
        {"envio_t",
         {text("formulario", 4), text("tabla_o", 30), text("tabla_d", 30), text("tabla_ext", 30),
          typed("indice", ColumnType::Integer), typed("obliga", ColumnType::Integer),
          typed("c_tip_doc_d", ColumnType::Integer), typed("c_doc_id_d", ColumnType::Integer),
          typed("c_Formulario", ColumnType::Integer), typed("c_periodo", ColumnType::Integer),
          typed("c_estado", ColumnType::Integer), typed("c_envio", ColumnType::Integer),
          typed("c_semana", ColumnType::Integer)},
         {"formulario", "tabla_o"}},
        {"FMBWFIDEICO", trustColumns(), {}},
        {"TMPFMBWFIDEICO", trustColumns(), {}},
        {"HFMBWFIDEICO", withCorrel(trustColumns()), {}},
        {"FMBWINVEXT", investmentColumns(), {}},
        {"TMPFMBWINVEXT", investmentColumns(), {}},
        {"HFMBWINVEXT", withCorrel(investmentColumns()), {}},
        {kLastSaveTable, lastSaveColumns(), {}},
    };
}

} // namespace

QStringList returnKeyColumns() {
    return {"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO"};
}

db::OpenOptions hostDatabase(db::OpenOptions options) {
    options.requiredTables = {QStringLiteral("CONT"), QStringLiteral("PARAM"),
                              QStringLiteral("CAB")};
    options.quickCheck = true;
    return options;
}

QStringList hostTableNames() {
    QStringList names;
    for (const HostTable& t : hostTables()) {
        names << t.name;
    }
    return names;
}

void ensureLastSaveTable(db::Database& db) {
    if (!db::tableExists(db, kLastSaveTable)) {
        db::createTable(db, kLastSaveTable, lastSaveColumns(), db::ZeroLength::Allowed);
        addHostIndexes(db);
    }
}

void createHostTables(db::Database& db) {
    db::Transaction transaction(db);
    for (const HostTable& t : hostTables()) {
        db::createTable(db, t.name, t.columns, db::ZeroLength::Allowed);
        if (!t.key.isEmpty()) {
            db::addKey(db, t.name, t.key);
        }
    }
    addHostIndexes(db);
    transaction.commit();
}

} // namespace kvr
