#pragma once

#include <QLatin1StringView>
#include <QString>

// The names of the return form's controls other than its number boxes, each
// written once: code names a control as ctl::OptRectifica, so a mistyped name
// does not compile. The form's control catalogue is built from these names and
// a test holds the two together: every catalogued control has its name here and
// every name here is catalogued.
//
// A control array is named by its array alone; its elements are named
// <array>_<index>, ctl::cmdSocios[2] being "cmdSocios_2".

// Calls X(name) for every control that is not an element of an array, in the
// catalogue's order.
// clang-format off
#define KVR_RETURN_CONTROLS(X)                                                                     \
    /* The main tab control and the tab controls nested in it. */                                  \
    X(SSTab1) X(SSTab2) X(SSTab3) X(SSTab4) X(SSTab6) X(SSTab7)                                    \
    /* The commands, the help lines and the totals kept out of sight. */                           \
    X(CmdGrabar) X(CmdValidar) X(CmdCancelar) X(TxtAyuda) X(TxtAyuda1)                             \
    X(TxtTotalSaldo) X(TxtCasilla884) X(txtSaldoFavorFisco) X(txtSaldoFavorContrib)                \
    X(txtTotalSaldoItanNoAplicado) X(txtTotalHidrocar)                                             \
    /* The order number of a sent return. */                                                       \
    X(fraNOrden)                                                                                   \
    /* Identification, general data. */                                                            \
    X(Frame11) X(CmbRuc) X(txtNumRUC) X(TxtRazon) X(TxtTelefono)                                   \
    X(Frame8) X(OptDomiciliado) X(Frame4) X(OptActEco) X(fraAlquileres) X(OptAlquileres)           \
    /* The rectification and the ITF to regularise. */                                             \
    X(Frame17) X(OptRectifica) X(ChkRenta) X(ChkITF) X(Frame27) X(OptITF)                          \
    /* Exonerations and other benefits. */                                                         \
    X(Frame33) X(OptInafectacion) X(cboBaseLegalInafecta)                                          \
    X(Frame12) X(OptTipoCont) X(cboBaseLegalExonera)                                               \
    X(Frame15) X(OptBeneficiosTrib) X(cboBeneficiosTrib)                                           \
    X(Frame14) X(Frame13) X(OptConvEstab) X(Frame16) X(OptContMonExt) X(Frame32)                   \
    X(OptDecPagMonExt) X(fraDonaciones) X(OptDonaciones)                                                            \
    /* Mining and hydrocarbons. */                                                                 \
    X(fraMineria) X(OptMineria) X(fraHidrocarburos) X(OptHidrocarburos)                                                              \
    /* The Amazon region. */                                                                       \
    X(Frame21) X(OptUbicAmazonia) X(Frame19) X(OptLeyAmazonia)                                     \
    X(Frame20) X(Frame28) X(OptDomFiscal) X(Frame29) X(OptZona) X(CmdZona1) X(TxtUbigeo)           \
    X(Frame22) X(TxtOfReg) X(TxtFicha) X(TxtFolio) X(TxtAsiento)                                   \
    X(Frame23) X(TxtActFijAmazonia)                                                                \
    /* Reorganisation of companies and the ITAN. */                                                \
    X(Frame40) X(OptReorganizacion) X(cboTipoReorganizacion) X(mkeFechaReorganiza)                 \
    X(Frame41) X(OptItan) X(OptItanAnexo)                                                          \
    /* Transfer prices. */                                                                         \
    X(OptPTransfRealizo) X(OptPTransaccPaisesNBI) X(fraPTDesJurInf) X(optPTDesJurInf)          \
    X(fraPTEstudioTec) X(optPTEstudioTec)             \
    /* Financial statements. */                                                                    \
    X(Frame31) X(grdBalanceAPP) X(cmdDetalleBalance) X(CmdEliminar) X(CmdImportar)                 \
    X(cmdArchivo) X(grdMineria) X(grdHidrocarburos)                                                \
    /* Income tax, credits, the debt and the ITF. */                                               \
    X(FrameArrastre2005) X(OptArrastre2005) X(FormaDePagoKVR1) X(Frame30)                          \
    /* Complementary information, general page. */                                                 \
    X(Frame6) X(TxtNombreA) X(TxtNombreN) X(CmbZona)                                               \
    X(Frame7) X(txtApellidoRL) X(txtNombreRL) X(cboTipDocRepLegal) X(lblocul) X(OptIngAnual)       \
    /* Complementary information, the detail lists and their questions. */                         \
    X(grdDistribucion) X(OptPerdidaExtraord) X(grdPerdidasExtraord)                                \
    X(grdGastos) X(txtTotalNoSujeto) X(txtTotalSujeto) X(grdVehiculos) X(grdPricipalesSocios)      \
    X(grdAlquileres) X(OptMermas) X(grdMermas) X(OptDesmedros) X(grdDesmedros)                     \
    X(OptOperFinAdmin) X(grdOperAdministradas) X(OptOperAdminFin) X(grdAdmistOperaciones)          \
    X(OptRegalias) X(grdRegalias)                                                                  \
    /* Frames the answers and the view of a sent return switch on and off. */                      \
    X(Frame5) X(Frame45) X(Frame38) X(Frame39)

// Calls X(name) for every control array.
#define KVR_RETURN_CONTROL_ARRAYS(X)                                                               \
    /* The captions, the pages' frames, the order number's parts, the uses of the ITAN. */         \
    X(Label1) X(Frame1) X(TxtNumOrdenE) X(chkItanPagos)                                            \
    /* The New / Modify / Delete (and Import) buttons of the lists. */                             \
    X(cmdMineria) X(cmdHidrocarburos) X(cmdDistribucion) X(cmdPerdidasExtraord) X(cmdNoDomic)      \
    X(cmdVehiculos) X(cmdSocios) X(cmdAlquileres) X(cmdMermas) X(cmdDesmedros)                     \
    X(cmdOperAdminis) X(cmdAdministradorOper) X(cmdRegalias)
// clang-format on

namespace kvr::ctl {

// The name of element `index` of a control array or of an option pair: "<name>_<index>".
inline QString indexed(QLatin1StringView name, int index) {
    return QString(name) + u'_' + QString::number(index);
}

// A control array of the form: ctl::Label1[25] names its element "Label1_25".
struct ControlArray {
    QLatin1StringView name;
    QString operator[](int index) const { return indexed(name, index); }
    // Whether a control's name is that of an element of this array.
    bool holds(QStringView control) const {
        return control.size() > name.size() && control.startsWith(name) &&
               control[name.size()] == u'_';
    }
    bool operator==(const ControlArray&) const = default;
};

#define KVR_CONTROL_NAME(name) inline constexpr QLatin1StringView name{#name};
#define KVR_CONTROL_ARRAY(name) inline constexpr ControlArray name{QLatin1StringView{#name}};
KVR_RETURN_CONTROLS(KVR_CONTROL_NAME)
KVR_RETURN_CONTROL_ARRAYS(KVR_CONTROL_ARRAY)
#undef KVR_CONTROL_NAME
#undef KVR_CONTROL_ARRAY

// Every name and every array above, for the check against the catalogue.
#define KVR_CONTROL_ENTRY(name) name,
inline constexpr QLatin1StringView kEveryControl[]{KVR_RETURN_CONTROLS(KVR_CONTROL_ENTRY)};
inline constexpr ControlArray kEveryArray[]{KVR_RETURN_CONTROL_ARRAYS(KVR_CONTROL_ENTRY)};
#undef KVR_CONTROL_ENTRY

} // namespace kvr::ctl
