// Every caption of a group of fields, in the return form and in the dialogs,
// drawn over its fields where a person sees them: a frame's title over the
// fields it holds, or a caption row over the fields of its group. Each is
// looked for on the window it belongs to, as that window opens over the demo
// installation.
#include "demo_return.h"
#include "demo_windows.h"
#include "form_binder.h"
#include "frm_qzn.h"
#include "frm_qzn_layout.h"
#include "openers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace kvr;

namespace {

// A caption and the window it belongs to: the class name of a dialog,
// "FrmQZN" for the return form showing the demo's return, "FrmQZN-enviada"
// for its sent copy, "FrmTipPrnR" and "FrmTipPrnR-enviadas" for the print
// chooser of working and of sent returns. The field is the first of the
// group's fields (null: any field the frame holds).
struct GroupCaption {
    const char* window;
    const char* caption;
    const char* field;
};

const std::vector<GroupCaption>& groupCaptions() {
    static const std::vector<GroupCaption> all{
        // The print chooser.
        {"FrmTipPrnR", "Declaraciones Registradas", nullptr},
        {"FrmTipPrnR-enviadas", "Declaraciones Enviadas", nullptr},
        // The return form: the order number of a sent copy, the identification.
        {"FrmQZN-enviada", "Número de orden", "TxtNumOrdenE_0"},
        {"FrmQZN", "Datos básicos del contribuyente", "txtNumRUC"},
        {"FrmQZN", "Balance de Comprobación", "OptActEco_1"},
        {"FrmQZN", "Alquileres", "OptAlquileres_1"},
        {"FrmQZN", "Rectificatoria", "OptRectifica_1"},
        {"FrmQZN", "ITF por regularizar -  Inc. g) Articulo 9 Ley Nro. 28194", "OptITF_1"},
        {"FrmQZN", "Inafectación", "OptInafectacion_1"},
        {"FrmQZN", "Exoneración", "OptTipoCont_1"},
        {"FrmQZN", "Beneficios Tributarios", "OptBeneficiosTrib_1"},
        {"FrmQZN", "Convenio de Estabilidad", "OptConvEstab_1"},
        {"FrmQZN", "Donaciones", "OptDonaciones_1"},
        {"FrmQZN", "Minería D.S. 014-92-EM ", "OptMineria_1"},
        {"FrmQZN", "Hidrocarburos Ley 26221", "OptHidrocarburos_1"},
        {"FrmQZN", "Contribuyentes ubicados en la Amazonía", "OptUbicAmazonia_1"},
        {"FrmQZN", "Acogimiento a la Ley de la Amazonía", "OptLeyAmazonia_1"},
        {"FrmQZN", "Régimen de Amazonía", "OptDomFiscal_1"},
        {"FrmQZN", "Domicilio Fiscal", "OptDomFiscal_1"},
        {"FrmQZN", "Registros Públicos", "TxtOfReg"},
        {"FrmQZN", "Activos Fijos", "TxtActFijAmazonia"},
        {"FrmQZN", "Reorganización de Sociedades", "OptReorganizacion_1"},
        {"FrmQZN", "Impuesto Temporal a los Activos Netos - ITAN", "OptItan_1"},
        {"FrmQZN", "Declaración Jurada Informativa", "optPTDesJurInf_0"},
        {"FrmQZN", "Estudio Técnico", "optPTEstudioTec_0"},
        {"FrmQZN", "Datos del contador", "TxtNombreA"},
        {"FrmQZN", "Datos del representante legal", "txtApellidoRL"},
        {"FrmQZN", "Monto de ingresos anuales no considerados", "OptIngAnual_1"},
        // The assistants.
        {"frmInverExtranjero", "Datos de la Inversión", "TxtBeneficiario"},
        {"frmInverExtranjero", "Razón Social, Entidad o Nombre de la Empresa en el Exterior",
         "TxtBeneficiario"},
        {"frmInverExtranjero", "País", "cboPais"},
        {"frmInverExtranjero", "Vinculación con la empresa en el exterior", "cboVinculacion"},
        {"frmInverExtranjero", "Tipo de operación realizada", "cboTipoOper"},
        {"frmPerdidaEjercAnt", "Año e Importe", "MkeAnho"},
        // The entries of the return's detail lists.
        {"frmRetDistribucionUtil", "Documento", "cboDocumento"},
        {"frmRetDistribucionUtil", "Nombre o Razón Social", "optDesc_0"},
        {"frmRetDistribucionUtil", "Dividendo", "mkeFecDistrib"},
        {"frmFideicomiso", "Fideicomitente", "cboDocumentoFide"},
        {"frmFideicomiso", "Empresa Fiduciaria", "cboTipoFid"},
        {"frmFideicomiso", "Beneficiario", "cboDocumentoBen"},
        {"frmFideicomiso", "Patrimonio Fideicometido", "cboPatrimonio"},
        {"frmFideicomiso", "Saldo al 31/12/2004", "txtSaldo"},
        {"frmDetVehiculos", "Categoría", "optCategVeh_0"},
        {"frmPerdidasExtraord", "Pérdidas Extraordinarias", "mkePerdidaExtraord"},
        {"frmDetalleBalance", "Cuenta", "cboCuentas"},
        {"frmDetalleBalance", "Balance de Comprobación", "txtSaldoIni_0"},
        {"frmDetalleDonaciones", "Registro del Detalle de Donaciones", "txtNumRUC"},
        {"frmDetEmpresasReorg", "Empresa", "txtNumDoc"},
        {"frmDetInverAmazoniaIng", "Empresa", "txtNumDoc"},
        {"frmDetalleCasilla332", "Tributos por Pagar", nullptr},
        {"frmDetalleMermas", "Merma", "cboInformeElabPor"},
        {"frmDetalleDesmedros", "Desmedro", "cboDestruccionEfectuada"},
        {"frmDetalleRegalias", "Regalía a Beneficiario Domiciliado", "mkeFecContrato"},
        {"frmDetalleAlquileres", "Alquiler", "CmbTipDoc245"},
        {"frmDetalleFuenteExt", "Detalle de la Inversión en el Extranjero", nullptr},
        {"frmDetalleFuenteExt", "País", "cboPais"},
        {"frmDetalleCredReinversIng", "Norma", "cboNorma"},
        {"frmDetalleHidrocarburos", "Anexo de Hidrocarburos", nullptr},
        {"frmDetalleMineras", "Anexo de Mineras", nullptr},
    };
    return all;
}

// A control a person types into or chooses with.
bool isField(const QWidget& widget) {
    if (qobject_cast<const QPushButton*>(&widget)) {
        return false;
    }
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget);
}

// Where a widget stands in the window.
QRect placeOf(const QWidget& widget, const QWidget& window) {
    return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

// The widget of the window that reads `caption`: a frame's title or a label,
// shown; null when none does.
QWidget* captionOf(QWidget& window, const QString& caption) {
    for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        if (frame->window() == &window && frame->title() == caption &&
            frame->isVisibleTo(&window)) {
            return frame;
        }
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->window() == &window && label->text() == caption && label->isVisibleTo(&window)) {
            return label;
        }
    }
    return nullptr;
}

// The field the caption stands over: the one named, else the first field
// shown that the frame holds.
QWidget* fieldUnder(QWidget& window, const QWidget& caption, const char* field) {
    if (field) {
        auto* named = window.findChild<QWidget*>(QString::fromLatin1(field));
        return named && named->isVisibleTo(&window) ? named : nullptr;
    }
    for (QWidget* inside : caption.findChildren<QWidget*>()) {
        if (isField(*inside) && inside->isVisibleTo(&window)) {
            return inside;
        }
    }
    return nullptr;
}

// What is wrong with the caption as drawn over its field; "" when nothing.
QString faultOf(QWidget& window, const GroupCaption& group) {
    const QString text = QString::fromUtf8(group.caption);
    QWidget* caption = captionOf(window, text);
    if (!caption) {
        return QStringLiteral("drawn nowhere");
    }
    QWidget* field = fieldUnder(window, *caption, group.field);
    if (!field) {
        return QStringLiteral("no field shown under it");
    }
    const QRect over = placeOf(*caption, window);
    const QRect under = placeOf(*field, window);
    const int textWidth = caption->fontMetrics().horizontalAdvance(text.trimmed());
    if (auto* frame = qobject_cast<QGroupBox*>(caption)) {
        // The title reads at the top of the frame, the field within it.
        if (!frame->isAncestorOf(field)) {
            return QStringLiteral("the field stands outside the frame");
        }
        if (under.top() < over.top() + frame->contentsRect().top()) {
            return QStringLiteral("the field stands over the title");
        }
        if (frame->width() < textWidth) {
            return QStringLiteral("the title is cut");
        }
        return {};
    }
    // A caption row: above the field, over the columns it stands in, whole.
    if (under.top() < over.bottom()) {
        return QStringLiteral("the field stands beside or above it");
    }
    if (under.left() >= over.right() || under.right() <= over.left()) {
        return QStringLiteral("the field stands in other columns");
    }
    auto* label = qobject_cast<QLabel*>(caption);
    if (!label->wordWrap() && label->width() < textWidth) {
        return QStringLiteral("the caption is cut");
    }
    return {};
}

class FrameCaptions : public test::DemoWindows {
protected:
    // Checks the captions of `window` shown as `name`, once each: those
    // found drawn are checked off, the faults of the others kept for the end.
    void check(QWidget& window, const QString& name) {
        for (std::size_t i = 0; i < groupCaptions().size(); ++i) {
            const GroupCaption& group = groupCaptions()[i];
            if (name != QLatin1String(group.window) || found_.count(i)) {
                continue;
            }
            const QString fault = faultOf(window, group);
            if (fault.isEmpty()) {
                found_.insert(i);
                faults_.erase(i);
            } else {
                faults_[i] = fault;
            }
        }
    }

    // The return form on each of its pages in turn.
    void checkEveryPage(QWidget& window, const QString& name) {
        auto* form = qobject_cast<FrmQZN*>(&window);
        ASSERT_NE(form, nullptr);
        for (const layout::FormPage& page : layout::everyPage()) {
            for (const auto& [control, tab] : page.path) {
                form->model().controls().tabs(control).current = tab;
            }
            form->binder().refresh();
            test::settle();
            check(window, name);
        }
    }

    // Every caption of the table drawn over its field somewhere.
    void expectEveryCaptionDrawn() {
        for (std::size_t i = 0; i < groupCaptions().size(); ++i) {
            const GroupCaption& group = groupCaptions()[i];
            const auto fault = faults_.find(i);
            EXPECT_TRUE(found_.count(i))
                << group.window << " \"" << group.caption << "\": "
                << (fault == faults_.end() ? std::string("window not shown")
                                           : fault->second.toStdString());
        }
    }

private:
    std::set<std::size_t> found_;
    std::map<std::size_t, QString> faults_;
};

TEST_F(FrameCaptions, EveryGroupCaptionIsDrawnOverItsFields) {
    // Named, not bound: Clang lets a lambda capture no structured binding.
    for (const auto& chooser : {std::pair{"mnuImprimir", "FrmTipPrnR"},
                                std::pair{"mnuImprimir1", "FrmTipPrnR-enviadas"}}) {
        EXPECT_TRUE(test::visitModal([&] { command(chooser.first); },
                                     [&](QWidget& window) { check(window, chooser.second); }));
    }
    const QVariant control =
        session.db().scalar(QStringLiteral("SELECT control FROM HCAB WHERE correl = '001'"));
    for (const auto& opening :
         {std::pair{"FrmQZN", QVariantList{host::kDemoRuc, test::kDemoRazon, false}},
          std::pair{"FrmQZN-enviada", QVariantList{host::kDemoRuc, test::kDemoRazon, true,
                                                   QStringLiteral("001"), control}}}) {
        EXPECT_TRUE(test::visitModal(
            [&] { pAbreDeclaracion(app.services, 1, opening.second); },
            [&](QWidget& window) { checkEveryPage(window, QString::fromLatin1(opening.first)); }));
    }
    EXPECT_TRUE(visitEveryDialog(
        host::kDemoRuc, test::kDemoRazon,
        [this](QWidget& window, const QString& dialog, const QString&) { check(window, dialog); }));
    expectEveryCaptionDrawn();
}

} // namespace
