#include "form_dispatcher.h"

#include "error.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <vector>

namespace kvr {

namespace {

// Where a member's value comes from.
enum class Source {
    Ruc,
    Accion,     // 16-bit member
    AccionByte, // byte member: range-checked
    Historico,
    Correl,
    Valor1,
    Valor2,
    Element,       // element n as text
    ElementFlag,   // element n equals "1"
    ElementDouble, // element n trimmed, as a number
    Valor1AsTotal, // sValor1 under "#############"
};

struct Member {
    const char* name;
    Source source;
    int element = 0;
};

using Result = DispatchResult;

struct KeyRow {
    const char* key;
    const char* dialog;
    std::vector<Member> members;
    Result result = Result::None;
    const char* resultMember = nullptr; // sTotal, dTotal or a text box
};

Member ruc() {
    return {"sRuc", Source::Ruc};
}
Member accion() {
    return {"iAccion", Source::Accion};
}
Member accionByte() {
    return {"iAccion", Source::AccionByte};
}
Member historico() {
    return {"bHistorico", Source::Historico};
}
Member correl() {
    return {"sCorrel", Source::Correl};
}
Member element(const char* name, int n) {
    return {name, Source::Element, n};
}

// sRuc, iAccion (16-bit or byte), bHistorico, sCorrel, then the rest.
std::vector<Member> usual(bool byteAccion, std::vector<Member> rest = {}) {
    std::vector<Member> members{ruc(), byteAccion ? accionByte() : accion(), historico(), correl()};
    members.insert(members.end(), rest.begin(), rest.end());
    return members;
}

const std::vector<KeyRow>& keyTable() {
    static const std::vector<KeyRow> table{
        {"DetAdicionesMH",
         "DetAdicionesMH",
         {ruc(), historico(), correl(), element("sNumAnexo", 0), element("sNumLote_Con", 1),
          element("sTipo", 2)},
         Result::Text,
         "sTotal"},
        {"DetDeduccionesMH",
         "DetDeduccionesMH",
         {ruc(), historico(), correl(), element("sNumAnexo", 0), element("sNumLote_Con", 1),
          element("sTipo", 2)},
         Result::Text,
         "sTotal"},
        {"frmImportarSocios", "frmImportarSocios", {ruc(), element("sRegActuales", 0)}},
        {"frmOperacFinancieras", "frmOperacFinancieras",
         usual(false, {element("sIndTipo", 0), element("sCorrContrato", 1),
                       element("sTipDocumento", 2), element("sNumDocumento", 3)})},
        {"frmPerdidasExtraord", "frmPerdidasExtraord", usual(false, {element("sNumPerdida", 0)})},
        {"frmDetalleSocios", "frmDetalleSocios",
         usual(true, {element("sTipoSocio", 0), element("sTipoDoc", 1), element("sNumDoc", 2)})},
        {"frmDetVehiculos", "frmDetVehiculos",
         usual(true, {element("sCategoria", 0), element("sPlaca", 1)})},
        {"frmAnexo123", "frmLstDetFuenteExt", usual(true), Result::Text, "sTotal"},
        {"frmAnexo136", "frmLstDetalleCredReinvers", usual(true, {{"sCasilla", Source::Valor2}}),
         Result::Text, "sTotal"},
        {"frmDetalleMermas", "frmDetalleMermas",
         usual(false, {element("sIndInfTecnico", 0), element("sNumInfTecnico", 1),
                       element("sTipDocumento", 2), element("sNumDocumento", 3)})},
        {"frmDetalleAlquileres", "frmDetalleAlquileres",
         usual(false, {element("sTipoDoc", 0), element("sNumDoc", 1)})},
        {"frmDetalleDesmedros", "frmDetalleDesmedros",
         usual(false, {element("sIndDestrucc", 0), element("sTipDocumento", 1),
                       element("sNumDocumento", 2), element("sIndJuzPaz", 3),
                       element("sNumDesmedro", 4)})},
        {"frmDetalleRegalias", "frmDetalleRegalias",
         usual(false, {element("sTipDocumento", 0), element("sNumDocumento", 1),
                       element("sFechaContrato", 2)})},
        {"frmDetalleFuenteExt", "frmDetalleFuenteExt", usual(true, {element("sCodPais", 1)})},
        {"frmDetInverAmazoniaIng",
         "frmDetInverAmazoniaIng",
         {ruc(), accionByte(), element("sCasilla", 0), historico(), correl(),
          element("sNumRuc", 1)}},
        {"frmDetalleCredReinversIng",
         "frmDetalleCredReinversIng",
         {ruc(),
          accionByte(),
          {"sCasilla", Source::Valor1},
          historico(),
          correl(),
          element("sTipoNorma", 0),
          element("sNumNorma", 1),
          element("sAnhoNorma", 2),
          element("sArticNorma", 3)}},
        {"frmDetalleMineras", "frmDetalleMineras",
         usual(false, {element("sNumAnexo", 0),
                       element("sNumConcesion", 1),
                       {"bActivaRei", Source::ElementFlag, 2}})},
        {"frmDetalleHidrocarburos", "frmDetalleHidrocarburos",
         usual(false, {element("sNumAnexo", 0),
                       element("sNumLote", 1),
                       {"bActivaRei", Source::ElementFlag, 2},
                       {"bActivaPerdOtrCont", Source::ElementFlag, 3}})},
        {"frmGastosNoDomDet", "frmGastosNoDomDet",
         usual(true, {element("sTipoDoc", 0), element("sNumeroDoc", 1), element("sCodServ", 2),
                      element("sCodPais", 3)})},
        {"frmAsistGastosSujRet", "frmAsistGastosSujRet",
         usual(false, {element("sTipoDoc", 0), element("sNumeroDoc", 1), element("sCodPais", 2)}),
         Result::TwoLabels},
        {"frmNoDomic", "frmNoDomic", usual(false)},
        {"frmImportarU41", "frmImportarU41", {ruc()}},
        {"frmRetDistribucionUtil", "frmRetDistribucionUtil",
         usual(false,
               {element("sTipoDoc", 0), element("sNumDoc", 1), element("sNumDistribucion", 2)}),
         Result::Text, "txtNumDoc"},
        {"frasiscasillasefimp", "frmImportarCasEF", {element("sCasilla", 0), ruc()}},
        {"frasiscasillasefing",
         "frmAsisCasillasEFIng",
         {ruc(), accionByte(), element("sCasilla", 0), historico(), correl(),
          element("sTipoDoc", 1), element("sNumDoc", 2)},
         Result::Text,
         "txtSaldo"},
        {"frasiscasillasef",
         "frmAsisCasillasEF",
         {ruc(), accionByte(), element("sCasilla", 0), element("sTitulo", 1), historico(),
          correl()},
         Result::Text,
         "TxtTotalImp"},
        {"frmanexo128", "FrmAnexo128", usual(false), Result::Double, "dTotal"},
        {"frmAnexo150", "frmListDetInverAmazonia", usual(true), Result::Text, "sTotal"},
        {"frmAnexo130", "FrmAnexo130", usual(false, {{"sCasilla", Source::Valor2}}), Result::Text,
         "sTotal"},
        {"frmAnexo126", "FrmAnexo126", usual(false, {{"sCasilla", Source::Valor2}}), Result::Double,
         "dTotal"},
        {"frmAnexo131", "FrmAnexo131", usual(false, {{"sCasilla", Source::Valor2}}), Result::Double,
         "dTotal"},
        {"frmAnexo127", "frmSaldoFavorEjercAnt", usual(false, {{"sTotal", Source::Valor1AsTotal}}),
         Result::Text, "sTotal"},
        {"frmAnexo103",
         "FrmAnexo103",
         {ruc(),
          accion(),
          {"sCasilla481", Source::Valor1},
          {"sCasilla483", Source::Valor2},
          historico(),
          correl()},
         Result::Text,
         "sTotal"},
        {"frmAnexo105", "FrmAnexo105", usual(false), Result::Text, "sTotal"},
        {"frmAnexo227", "frmListDetDonaciones", usual(true), Result::Text, "sTotal"},
        {"frmDetalleDonaciones", "frmDetalleDonaciones",
         usual(false, {element("sRucDonante", 0), element("sFecDonacion", 1)})},
        {"frmAnexo278", "frmListaDetEmpReorg", usual(true), Result::Text, "sTotal"},
        {"frmDetEmpresasReorg", "frmDetEmpresasReorg", usual(true, {element("sNumRuc", 1)})},
        {"frmAnexo108", "FrmAnexo108",
         usual(false,
               {{"sValor106", Source::ElementDouble, 0}, {"sValor107", Source::ElementDouble, 1}}),
         Result::Double, "dTotal"},
        {"frmanexo317A", "FrmAnexo317A", usual(false), Result::Text, "sTotal"},
        {"frmanexo328B", "FrmAnexo328B", usual(false), Result::Text, "sTotal"},
        // The trust entry: the seven parts of the trust's key, all required.
        {"frmFideicomiso", "frmFideicomiso",
         usual(true,
               {element("sTipoDocFide", 0), element("sNroDocFide", 1), element("sTipoEmpFidu", 2),
                element("sRazonFidu", 3), element("sTipoDocBen", 4), element("sNroDocBen", 5),
                element("sCodPatFide", 6)})},
        // The breakdown of box 332: nothing in, nothing out.
        {"frmAnexo332", "frmDetalleCasilla332", {}},
    };
    return table;
}

MemberType typeOf(Source source) {
    switch (source) {
    case Source::Accion:
        return MemberType::Integer;
    case Source::AccionByte:
        return MemberType::Byte;
    case Source::Historico:
    case Source::ElementFlag:
        return MemberType::Boolean;
    case Source::ElementDouble:
        return MemberType::Double;
    default:
        return MemberType::Text;
    }
}

QVariant elementAt(const QVariantList& values, int n) {
    if (n < 0 || n >= values.size()) {
        throw Error(err::SubscriptOutOfRange);
    }
    return values.at(n);
}

} // namespace

QVariant fAbreFormulario(const QString& sRuc, int iAccion, const QString& sClave,
                         const QString& sValor1, const QString& sValor2, bool bHistorico,
                         const QString& sCorrel, const QVariantList& aValores,
                         const cUtilitarios& util, const FormRegistry& registry) {
    const auto& table = keyTable();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const KeyRow& r) { return sClave == QLatin1String(r.key); });
    if (row == table.end()) {
        return {};
    }
    std::unique_ptr<DetailForm> form = registry.create(QString::fromLatin1(row->dialog));
    if (!form) {
        return {};
    }
    for (const Member& m : row->members) {
        QVariant value;
        switch (m.source) {
        case Source::Ruc:
            value = sRuc;
            break;
        case Source::Accion:
            value = vb::CInt(iAccion);
            break;
        case Source::AccionByte:
            value = vb::CByte(iAccion);
            break;
        case Source::Historico:
            value = bHistorico;
            break;
        case Source::Correl:
            value = sCorrel;
            break;
        case Source::Valor1:
            value = sValor1;
            break;
        case Source::Valor2:
            value = sValor2;
            break;
        case Source::Element:
            value = elementAt(aValores, m.element).toString();
            break;
        case Source::ElementFlag:
            value = elementAt(aValores, m.element).toString() == u"1";
            break;
        case Source::ElementDouble: {
            const auto number = vb::ToNumber(vb::Trim(elementAt(aValores, m.element).toString()));
            if (!number) {
                throw Error(err::TypeMismatch);
            }
            value = *number;
            break;
        }
        case Source::Valor1AsTotal:
            value = vb::Format(sValor1, QStringLiteral("#############"));
            break;
        }
        form->setMember(QString::fromLatin1(m.name), value);
    }
    form->showModal();
    switch (row->result) {
    case Result::None:
        return QString(); // a key without a result gives the empty text
    case Result::Text:
        return form->member(QString::fromLatin1(row->resultMember)).toString();
    case Result::Double:
        return form->member(QString::fromLatin1(row->resultMember)).toDouble();
    case Result::TwoLabels:
        return util.AjustaTexto(form->member(QStringLiteral("lblTotalGastoCosto")).toString(), 30) +
               util.AjustaTexto(form->member(QStringLiteral("lblTotMtoRet")).toString(), 30);
    }
    return {};
}

QString dispatchResultText(const QVariant& result) {
    if (!result.isValid() || result.isNull()) {
        return {};
    }
    if (result.typeId() == QMetaType::Double) {
        return vb::CStr(result.toDouble());
    }
    return result.toString();
}

const std::vector<DispatchRow>& dispatcherRows() {
    static const std::vector<DispatchRow> rows = [] {
        std::vector<DispatchRow> out;
        for (const KeyRow& row : keyTable()) {
            DispatchRow r{QString::fromLatin1(row.key),
                          QString::fromLatin1(row.dialog),
                          {},
                          row.result,
                          row.resultMember ? QString::fromLatin1(row.resultMember) : QString()};
            for (const Member& m : row.members) {
                r.members.push_back({QString::fromLatin1(m.name), typeOf(m.source)});
            }
            out.push_back(std::move(r));
        }
        return out;
    }();
    return rows;
}

QStringList dispatcherKeys() {
    QStringList keys;
    for (const DispatchRow& row : dispatcherRows()) {
        keys << row.key;
    }
    return keys;
}

QString dialogOfKey(const QString& key) {
    for (const DispatchRow& row : dispatcherRows()) {
        if (key == row.key) {
            return row.dialog;
        }
    }
    return {};
}

} // namespace kvr
