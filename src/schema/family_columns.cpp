#include "return_schema.h"

#include <stdexcept>

// Column lists of the return's detail tables. The order is binding: the row
// control code reads a row's columns by position, so every list below keeps
// the order in which the tables have always been created.
namespace kvr::schema {

namespace {

using db::ColumnDef;
using db::ColumnType;

ColumnDef text(const char* name, int size) {
    return ColumnDef::text(QString::fromLatin1(name), size);
}

ColumnDef byte(const char* name) {
    return ColumnDef::of(QString::fromLatin1(name), ColumnType::Byte);
}

ColumnDef integer(const char* name) {
    return ColumnDef::of(QString::fromLatin1(name), ColumnType::Integer);
}

ColumnDef date(const char* name) {
    return ColumnDef::of(QString::fromLatin1(name), ColumnType::Date);
}

ColumnDef rowCode() {
    return text("cnumero", 6);
}

// The fourteen trial-balance amounts, shared by FMBWBALANCE and its working twin.
std::vector<ColumnDef> balanceAmounts() {
    std::vector<ColumnDef> out;
    for (const char* name :
         {"saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h", "suma_mayor_d",
          "suma_mayor_h", "saldo_deudor", "saldo_acreed", "tran_cance_d", "tran_cance_h",
          "cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"}) {
        out.push_back(text(name, 20));
    }
    return out;
}

// The income-tax computation of a mining or hydrocarbons annex, from the
// company's totals down to the tax (mto_tot_activo ... mto_imp_renta).
// `lotOrConcession` is the second key column; hydrocarbons carry one more
// amount before the additions.
std::vector<ColumnDef> annexHead(const char* lotOrConcession, bool otherContracts) {
    std::vector<ColumnDef> out{byte("nro_anexo"),         text(lotOrConcession, 15),
                               text("des_activ_rel", 40), date("fec_firma_conv"),
                               date("fec_vigen_conv"),    text("num_plazo_dura", 3)};
    for (const char* name :
         {"mto_tot_activo", "mto_tot_pasivo", "mto_tot_patrim", "mto_vtas_netas", "mto_cost_vntas",
          "mto_otros_ingr", "mto_rei_positi", "mto_rei_negati", "mto_otros_gast", "mto_dis_le_rta",
          "mto_res_utilid", "mto_res_perdid"}) {
        out.push_back(text(name, 15));
    }
    if (otherContracts) {
        out.push_back(text("mto_per_ot_cnt", 15));
    }
    for (const char* name : {"mto_adiciones", "mto_deduccione", "mto_tot_renta", "mto_tot_perdida",
                             "mto_per_ejer_a", "mto_inv_amazon", "mto_rta_neta_im",
                             "tasa_imp_renta", "mto_imp_min_renta", "mto_imp_renta"}) {
        out.push_back(text(name, 15));
    }
    return out;
}

std::vector<ColumnDef> miningColumns() {
    std::vector<ColumnDef> out = annexHead("nro_concesion", false);
    // Credits, payments on account and the balance in favour: mining only.
    for (const char* name : {"mto_crd_sd_dev", "mto_sld_ej_ant", "mto_pag_cuenta", "mto_crd_cd_dev",
                             "mto_sub_total", "mto_pagos_itan", "mto_sld_itan_na", "mto_sld_fa_fis",
                             "mto_sld_fa_con", "mto_act_saldo"}) {
        out.push_back(text(name, 15));
    }
    out.push_back(rowCode());
    return out;
}

std::vector<ColumnDef> hydrocarbonColumns() {
    std::vector<ColumnDef> out = annexHead("nro_lote", true);
    out.push_back(rowCode());
    return out;
}

// Per-lot amounts of the annexes: `prefix` + "1" ... `prefix` + count, then the total.
std::vector<ColumnDef> perLotColumns(const char* prefix, int count) {
    std::vector<ColumnDef> out{byte("nro_anexo"), text("num_conc_lote", 15)};
    for (int i = 1; i <= count; ++i) {
        out.push_back(ColumnDef::text(QString::fromLatin1(prefix) + QString::number(i), 15));
    }
    out.push_back(ColumnDef::text(QString::fromLatin1(prefix) + QStringLiteral("tot"), 15));
    out.push_back(rowCode());
    return out;
}

FamilyDef family(const char* finalTable, bool semana, std::vector<ColumnDef> columns,
                 QStringList detailKey) {
    FamilyDef f;
    f.finalTable = QString::fromLatin1(finalTable);
    f.semana = semana;
    f.columns = std::move(columns);
    f.detailKey = std::move(detailKey);
    return f;
}

std::vector<FamilyDef> buildFamilies() {
    std::vector<FamilyDef> out;

    // Edited in place: no working twin.
    FamilyDef nodomic =
        family("FMBWNODOMIC", true,
               {text("tipo_doc", 15), text("nro_doc", 15), text("Beneficiario", 25),
                text("cod_pais", 5), text("direccion", 30), text("No_retencion", 15),
                text("retencion", 15), text("mto_retenido", 15), rowCode()},
               {"tipo_doc", "nro_doc"});
    nodomic.working = false;
    nodomic.periodoName = QStringLiteral("Periodo");
    nodomic.semanaName = QStringLiteral("Semana");
    out.push_back(std::move(nodomic));

    FamilyDef moves =
        family("FMBWMOV_IME", true,
               {text("casilla", 3), text("claseact", 2), text("saldoini", 15),
                text("AdiCompMej", 15), text("AdiAportes", 15), text("AdiCosto", 15),
                text("AdiIncMayorVal", 15), text("AdiIncRevVol", 15), text("AdiOtras", 15),
                text("RetVentas", 15), text("RetOtros", 15), text("SaldoFin", 15), rowCode()},
               {"casilla", "claseact"});
    moves.working = false;
    out.push_back(std::move(moves));

    FamilyDef depreciation =
        family("FMBWMOVDA_IME", true,
               {text("casilla", 3), text("claseact", 2), text("saldoini", 15), text("Deprec", 15),
                text("CarDPSaldoIni", 15), text("CarDPCompMej", 15), text("CarDPCosto", 15),
                text("CarDPIncMayorVal", 15), text("CarDPIncRevVol", 15), text("CarDPOtras", 15),
                text("CarDPTotCarPer", 15), text("RetVentas", 15), text("SaldoFin", 15), rowCode()},
               {"casilla", "claseact"});
    depreciation.working = false;
    out.push_back(std::move(depreciation));

    // The working twin also holds the whole name as typed (des_nom_razon).
    FamilyDef caseF =
        family("FMBWCASEF", true,
               {text("Casilla", 3), byte("tipo_doc"), text("nro_doc", 15), text("tipo_des", 1),
                text("des_apellido_p", 20), text("des_apellido_m", 20), text("des_nombres", 20),
                text("des_razon", 40), text("saldo", 15), rowCode()},
               {"Casilla", "tipo_doc", "nro_doc"});
    caseF.workingExtra = text("des_nom_razon", 60);
    caseF.workingExtraAfter = QStringLiteral("tipo_des");
    out.push_back(std::move(caseF));

    out.push_back(family("FMBWALQUILER", false,
                         {byte("tipo_doc"), text("nro_doc", 15), text("des_nom_razon", 40),
                          text("mto_alquiler", 15), rowCode()},
                         {"tipo_doc", "nro_doc"}));

    out.push_back(family("FMBWGNDOMRRTA", true,
                         {text("tipo_doc", 15), text("nro_doc", 15), text("cod_denom", 2),
                          text("mto_tasa", 10), text("mto_base", 15), text("mto_gasto_costo", 15),
                          text("mto_retenc", 15), rowCode()},
                         {"tipo_doc", "nro_doc", "cod_denom"}));

    // The working twin of the trial balance has a layout of its own
    // (tmpBalanceColumns).
    std::vector<ColumnDef> balance{text("codigo", 4)};
    for (ColumnDef& c : balanceAmounts()) {
        balance.push_back(std::move(c));
    }
    balance.push_back(text("indica", 1));
    balance.push_back(rowCode());
    FamilyDef trial = family("FMBWBALANCE", false, std::move(balance), {"codigo"});
    trial.periodoName = QStringLiteral("Periodo");
    out.push_back(std::move(trial));

    out.push_back(family("FMBWVEHIC", true,
                         {text("cod_categ", 2), text("des_placa", 20), text("des_marca", 40),
                          text("anho_adquisic", 4), text("por_deprec", 6), rowCode()},
                         {"cod_categ", "des_placa"}));

    out.push_back(family("FMBWDETVAR", false,
                         {text("Casilla", 3), text("nro_ruc", 11), text("des_razon", 40),
                          text("monto", 15), rowCode()},
                         {"Casilla", "nro_ruc"}));

    out.push_back(family("FQZNMINERIA", false, miningColumns(), {"nro_anexo", "nro_concesion"}));
    out.push_back(family("FQZNHIDROCAR", false, hydrocarbonColumns(), {"nro_anexo", "nro_lote"}));
    out.push_back(family("FQZNADMINH", false, perLotColumns("mto_adicion_", 27),
                         {"nro_anexo", "num_conc_lote"}));
    out.push_back(family("FQZNDEMINH", false, perLotColumns("mto_deduc_", 8),
                         {"nro_anexo", "num_conc_lote"}));

    // The box number is a number here and text in both twins.
    FamilyDef foreign =
        family("FMBWRTAFTEEXT", false,
               {byte("casilla"), text("cod_pais", 4), text("mto_impuesto", 15), rowCode()},
               {"casilla", "cod_pais"});
    foreign.textInTwins = QStringLiteral("casilla");
    out.push_back(std::move(foreign));

    out.push_back(
        family("FMBWCREDITOS", false,
               {text("casilla", 3), byte("tip_norma"), text("num_norma", 15), text("anho_norma", 4),
                text("art_norma", 5), text("mto_credito", 15), rowCode()},
               {"casilla", "tip_norma", "num_norma", "anho_norma", "art_norma"}));

    FamilyDef dividends =
        family("FQZNREDUIT", false,
               {byte("tipo_doc"), text("nro_doc", 15), integer("num_correlativo"),
                text("tipo_des", 1), text("des_apellido_p", 20), text("des_apellido_m", 20),
                text("des_nombres", 20), text("des_razon", 40), date("fec_dist_div"),
                text("mto_imp_base", 15), text("mto_retenc", 15), date("fec_pago"), rowCode()},
               {"tipo_doc", "nro_doc", "num_correlativo"});
    dividends.workingExtra = text("des_nom_razon", 60);
    dividends.workingExtraAfter = QStringLiteral("tipo_des");
    out.push_back(std::move(dividends));

    out.push_back(family("FMBWSOCIOS", false,
                         {text("tipo_socio", 2), byte("tipo_doc_socio"), text("nro_doc_socio", 15),
                          text("des_nom_razon", 40), date("fec_nac_socio"), text("cod_pais", 4),
                          text("porcentaje", 6), date("fec_cosnt_socio"), rowCode()},
                         {"tipo_socio", "tipo_doc_socio", "nro_doc_socio"}));

    out.push_back(
        family("FMBWMERMAS", false,
               {byte("ind_inf_tecnico"), text("num_inf_tecnico", 15), date("fec_inf_tecnico"),
                byte("tip_documento"), text("num_documento", 15), text("des_nom_razon", 40),
                text("num_colegiatura", 15), text("mto_merma", 15), rowCode()},
               {"ind_inf_tecnico", "num_inf_tecnico", "tip_documento", "num_documento"}));

    out.push_back(family(
        "FMBWDESMEDROS", false,
        {integer("num_corr_desm"), byte("ind_destruccion"), byte("tip_documento"),
         text("num_documento", 15), text("des_ape_nom", 40), text("id_juzg_paz", 20),
         date("fec_com_velka"), date("fec_destruccion"), text("mto_desmedro", 15), rowCode()},
        {"num_corr_desm", "ind_destruccion", "tip_documento", "num_documento", "id_juzg_paz"}));

    out.push_back(family("FMBWREGALIAS", false,
                         {byte("tip_documento"), text("num_documento", 15), text("des_ape_nom", 40),
                          date("fec_contrato"), text("mto_regalia", 15), rowCode()},
                         {"tip_documento", "num_documento", "fec_contrato"}));

    out.push_back(family("FMBWPEREXTRA", false,
                         {integer("num_corr_perd"), date("fec_perd_extra"), text("ind_perd_cub", 1),
                          text("ind_hech_delic", 1), date("fec_res_judic"),
                          text("ind_ident_juz", 1), text("ind_hech_inut", 1),
                          text("mto_caso_fort", 15), text("mto_del_comet", 15), rowCode()},
                         {"num_corr_perd"}));

    out.push_back(family("FMBWOPERFIN", false,
                         {byte("ind_tipo_oper"), integer("correl_cont"), byte("tip_documento"),
                          text("num_documento", 15), text("des_nom_razon", 40),
                          date("fec_contrato"), integer("plazo_durac"), rowCode()},
                         {"ind_tipo_oper", "correl_cont"}));

    out.push_back(
        family("FQZNDONAC", false,
               {byte("tip_documento"), text("num_documento", 15), text("des_nom_razon", 40),
                date("fec_donacion"), text("mto_donacion", 15), rowCode()},
               {"tip_documento", "num_documento", "fec_donacion"}));

    return out;
}

} // namespace

const std::vector<FamilyDef>& returnFamilies() {
    static const std::vector<FamilyDef> families = buildFamilies();
    return families;
}

std::vector<db::ColumnDef> tmpBalanceColumns() {
    std::vector<ColumnDef> out{text("codigo", 4), text("descrip", 100)};
    for (ColumnDef& c : balanceAmounts()) {
        out.push_back(std::move(c));
    }
    out.push_back(text("indica", 1));
    out.push_back(rowCode());
    return out;
}

std::vector<db::ColumnDef> chartColumns() {
    return {text("codigo", 4), text("descrip", 100), text("indica", 1)};
}

std::vector<db::ColumnDef> tmpActaColumns() {
    return {text("per_pag", 6),
            text("saluti", 15),
            text("compen", 15),
            text("otrcre", 15),
            text("pago_r", 15),
            text("pago_iean", 15),
            text("pago_iean_r", 15),
            text("tipo_asist", 1),
            ColumnDef::of(QStringLiteral("factor"), ColumnType::Double)};
}

const FamilyDef& familyOf(const QString& finalTable) {
    for (const FamilyDef& f : returnFamilies()) {
        if (f.finalTable.compare(finalTable, Qt::CaseInsensitive) == 0) {
            return f;
        }
    }
    throw std::logic_error("no family " + finalTable.toStdString());
}

} // namespace kvr::schema
