// The return form, every page: its window caption and commands, the tabs,
// then page by page the frames, questions, labels, options, box captions,
// list headings and list buttons.
#include "caption_inventory.h"

namespace kvr::test {

// Gives every caption the return form shows, each tied to the window key it appears under.
// "FrmQZN" is the form being worked on. The rows under "FrmQZN-enviada" are the title and the
// order-number labels of a sent return. The rows run tab by tab, in the order the comments inside
// the list give. Each row carries the key and the text. Where the text's place matters, it also
// carries a CaptionPlace and the object name of the widget the text stands over or beside. A row
// that gives only two values leaves the rest to whatever CaptionRow sets for them.
const std::vector<CaptionRow>& returnFormCaptions() {
    using enum CaptionPlace;
    // The vector is a function-local static. It is built on the first call only, with
    // initialisation that C++ makes thread-safe, and it lives until program exit. The texts are
    // kept exactly as written: ampersands, doubled blanks, leading and trailing blanks. Accented
    // letters sit directly in the literals, so the source file's encoding matters. Neither a text
    // nor a widget name is unique among the rows. "RUC :" stands beside both txtNumRUC and CmbRuc,
    // and "Apellidos :" stands beside two widgets. "Régimen de Amazonía" and "Domicilio Fiscal"
    // both sit over OptDomFiscal_1, and two texts sit over TxtValor_240.
    static const std::vector<CaptionRow> rows{
        // The window and its commands.
        {"FrmQZN", "QZN Declaración Pago Anual Impuesto a la Renta 2006 3ra. Categoría e ITF",
         Title},
        {"FrmQZN-enviada",
         "QZN Declaración Pago Anual Impuesto a la Renta 2006 3ra. Categoría e ITF", Title},
        {"FrmQZN", "&Grabar"},
        {"FrmQZN", "&Validar"},
        {"FrmQZN", "&Salir"},

        // The tabs: the main ones and those nested in them.
        {"FrmQZN", "&Identificación"},
        {"FrmQZN", "  Estados  &Financieros"},
        {"FrmQZN", " Impuest&o a  la  Renta"},
        {"FrmQZN", "Créd. contra Imp. &Renta"},
        {"FrmQZN", "Determinac. de la De&uda"},
        {"FrmQZN", "Información C&omplement."},
        {"FrmQZN", "Imp. Transac. Financieras"},
        {"FrmQZN", "&Datos generales"},
        {"FrmQZN", "Exonerac.y otros benef"},
        {"FrmQZN", "Minería e Hidrocarb."},
        {"FrmQZN", "&Amazonía y Frontera"},
        {"FrmQZN", "Reorg.Socie. - ITAN"},
        {"FrmQZN", "Precios de Transferencia"},
        {"FrmQZN", "A&ctivo"},
        {"FrmQZN", "&Pasivo y Patrimonio"},
        {"FrmQZN", "Estado de Gan. y Pérdidas"},
        {"FrmQZN", "Balance Comprobación"},
        {"FrmQZN", "Minería"},
        {"FrmQZN", "Hidrocarburos"},
        {"FrmQZN", "Información Genera&l"},
        {"FrmQZN", "Retención 4.1% - Distribución de Utilidades"},
        {"FrmQZN", "Pérdidas Extraordinarias"},
        {"FrmQZN", "Gastos realizados con no domic. deducibles de 3ra Categoría"},
        {"FrmQZN", "Identificación Vehículos cat. A2, A3, A4"},
        {"FrmQZN", "100 Principales socios, asociados y otros"},
        {"FrmQZN", "Alquileres Pagados"},
        {"FrmQZN", "Mermas  /  Desmedros"},
        {"FrmQZN", "Operaciones Financieras"},
        {"FrmQZN", "Regalías a Beneficiarios Domiciliados"},
        {"FrmQZN", "Mermas"},
        {"FrmQZN", "Desmedros"},
        {"FrmQZN", "Operaciones Financieras que le han Administrado"},
        {"FrmQZN", "Operaciones Financieras Administradas a Terceros"},

        // The answers of the Yes/No questions.
        {"FrmQZN", "Si"},
        {"FrmQZN", "No"},

        // Identification, general data: the taxpayer, the order number of a
        // sent return, the trial-balance, rentals, rectification and ITF
        // questions.
        {"FrmQZN", "Datos básicos del contribuyente", Over, "txtNumRUC"},
        {"FrmQZN", "RUC :", Beside, "txtNumRUC"},
        {"FrmQZN", "RUC :", Beside, "CmbRuc"},
        {"FrmQZN", "Razón Social :", Beside, "TxtRazon"},
        {"FrmQZN", "Teléfono :", Beside, "TxtTelefono"},
        {"FrmQZN-enviada", "Número de orden", Over, "TxtNumOrdenE_0"},
        {"FrmQZN-enviada", "-", Beside, "TxtNumOrdenE_1"},
        {"FrmQZN", "Balance de Comprobación", Over, "OptActEco_1"},
        {"FrmQZN",
         "¿Ha obtenido ingresos al 31 de diciembre del 2006 iguales o superiores a S/. 1'700,000 "
         "(500 UIT) y se encuentra obligado a declarar el Balance de Comprobación según la "
         "Resolución de VELKA que aprueba el presente formulario?"},
        {"FrmQZN", "Alquileres", Over, "OptAlquileres_1"},
        {"FrmQZN",
         "¿Ha pagado usted alquiler por algún bien mueble o inmueble durante el ejercicio ?"},
        {"FrmQZN", "Rectificatoria", Over, "OptRectifica_1"},
        {"FrmQZN", "¿La presente declaración rectifica o sustituye a otra?"},
        {"FrmQZN", "Ingrese el concepto que rectifica:"},
        {"FrmQZN", "Renta 3ra. categoría"},
        {"FrmQZN", "ITF"},
        {"FrmQZN", "ITF por regularizar -  Inc. g) Articulo 9 Ley Nro. 28194", Over, "OptITF_1"},
        {"FrmQZN", "¿ Ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero "
                   "en efectivo o Medios de Pago ?"},

        // Identification, exonerations and other benefits.
        {"FrmQZN", "Inafectación", Over, "OptInafectacion_1"},
        {"FrmQZN", "¿Está Inafecto al Impuesto a la Renta por alguna norma legal?"},
        {"FrmQZN", "Base Legal :"},
        {"FrmQZN", "Otros - Especifique :"},
        {"FrmQZN", "Exoneración", Over, "OptTipoCont_1"},
        {"FrmQZN", "¿Está exonerado totalmente del Impuesto a la Renta por alguna norma legal?"},
        {"FrmQZN", "Beneficios Tributarios", Over, "OptBeneficiosTrib_1"},
        {"FrmQZN", "¿Está acogido a Beneficios Tributarios?"},
        {"FrmQZN", "Rubro del Beneficio :"},
        {"FrmQZN", "Convenio de Estabilidad", Over, "OptConvEstab_1"},
        {"FrmQZN", "¿Tiene suscrito uno o más de los siguientes convenios?"},
        {"FrmQZN", "- Contratos de licencia de exploración y/o explotación de hidrocarburos"},
        {"FrmQZN", "- Estabilidad tributaria"},
        {"FrmQZN", "- Garantías y medidas de  promoción a la inversión"},
        {"FrmQZN", "- Estabilidad jurídica"},
        {"FrmQZN", "Número de orden del formulario con el que comunica el Convenio :"},
        {"FrmQZN", "¿ Está autorizado a llevar Contabilidad en Moneda Extranjera ?"},
        {"FrmQZN",
         "¿ Está autorizado a presentar sus Declaraciones de Tributos en Moneda Extranjera?"},
        {"FrmQZN", "Donaciones", Over, "OptDonaciones_1"},
        {"FrmQZN", "¿Está deduciendo gastos por concepto de donaciones según lo dispuesto en el "
                   "literal x) del articulo 37° del TUO de la Ley del Impuesto a la Renta?"},
        {"FrmQZN", "Información  -  Donaciones :", Beside, "TxtValor_227"},

        // Identification, mining and hydrocarbons.
        {"FrmQZN", "Minería D.S. 014-92-EM ", Over, "OptMineria_1"},
        {"FrmQZN", "¿Cuenta con Concesiones mineras, de labor general , de transporte minero, de "
                   "beneficio u otras actividades mineras? "},
        {"FrmQZN", "Cantidad de concesiones y otras actividades :", Beside, "TxtValor_228"},
        {"FrmQZN", "Hidrocarburos Ley 26221", Over, "OptHidrocarburos_1"},
        {"FrmQZN", "¿Cuenta con Contratos de exploración y/o explotación, o realiza actividades "
                   "relacionadas u otras actividades de Hidrocarburos? "},
        {"FrmQZN", "Cantidad de contratos de exploración y/o explotación : ", Beside,
         "TxtValor_275"},
        {"FrmQZN", "Cantidad de actividades relacionadas : ", Beside, "TxtValor_276"},
        {"FrmQZN", "Cantidad de otras actividades :", Beside, "TxtValor_277"},

        // Identification, the Amazon region.
        {"FrmQZN", "Contribuyentes ubicados en la Amazonía", Over, "OptUbicAmazonia_1"},
        {"FrmQZN",
         "¿Se dedica a la actividad de comercio y ha reinvertido no menos del 30% de su renta "
         "neta en obras de infraestructura y/o adquisición de bienes de capital orientadas a "
         "incrementar el nivel de producción?"},
        {"FrmQZN", "Acogimiento a la Ley de la Amazonía", Over, "OptLeyAmazonia_1"},
        {"FrmQZN",
         "¿Realiza principalmente las actividades agropecuaria, acuicultura, pesca, turismo, o "
         "actividades manufactureras vinculadas al procesamiento, transformación y "
         "comercialización de productos primarios provenientes de estas actividades, o a la "
         "transformación o extracción forestal?"},
        {"FrmQZN", "Régimen de Amazonía", Over, "OptDomFiscal_1"},
        {"FrmQZN", "Domicilio Fiscal", Over, "OptDomFiscal_1"},
        {"FrmQZN", "¿Su domicilio fiscal se encuentra ubicado en la Amazonía y coincide con el "
                   "lugar donde tiene su administración y contabilidad?"},
        {"FrmQZN", "Señale la Zona a la que corresponde la ubicación de su domicilio"},
        {"FrmQZN", "Zona 1"},
        {"FrmQZN", "Zona 2"},
        {"FrmQZN", "Ubigeo"},
        {"FrmQZN", "Registros Públicos", Over, "TxtOfReg"},
        {"FrmQZN", "Oficina Registral"},
        {"FrmQZN", "Tomo o Ficha"},
        {"FrmQZN", "Folio"},
        {"FrmQZN", "Asiento"},
        {"FrmQZN", "Activos Fijos", Over, "TxtActFijAmazonia"},
        {"FrmQZN", "Monto de activos fijos al 31/12/2006 ubicados en la Amazonía :"},
        {"FrmQZN", "Recuerde que en la amazonía debe encontrarse como minimo el 70% de sus "
                   "activos fijos. Dentro de este porcentaje, debe encontrarse la totalidad de "
                   "los medios de producción"},

        // Identification, reorganisation of companies and the ITAN.
        {"FrmQZN", "Reorganización de Sociedades", Over, "OptReorganizacion_1"},
        {"FrmQZN", "¿Ha participado como adquirente en un proceso de reorganización de "
                   "sociedades durante el ejercicio? "},
        {"FrmQZN", "Tipo de Reorganización :", Beside, "cboTipoReorganizacion"},
        {"FrmQZN", "Fecha de Reorganización :", Beside, "mkeFechaReorganiza"},
        {"FrmQZN", "Empresas participantes :", Beside, "TxtValor_278"},
        {"FrmQZN", "Impuesto Temporal a los Activos Netos - ITAN", Over, "OptItan_1"},
        {"FrmQZN", "¿ Ha presentado el Formulario Virtual - KVR DLP del Impuesto Temporal a los "
                   "Activos Netos - ITAN ?"},
        {"FrmQZN", "¿Presentó Anexo aprobado por el Reg. del Impuesto Temporal a los Activos "
                   "Netos - ITAN ( D.S.N° 025-2005 EF)?"},
        {"FrmQZN", " Los pagos por concepto de Impuesto Temporal a los Activos Netos - ITAN son "
                   "utilizados como :"},
        {"FrmQZN", "Gasto"},
        {"FrmQZN", "Crédito"},

        // Identification, transfer prices.
        {"FrmQZN", "¿ Realizó transacciones con partes vinculadas en el 2006?  "},
        {"FrmQZN", "¿ Realizó transacciones desde, hacia o a través de países o territorios de "
                   "baja o nula imposición en el ejercicio 2006? "},
        {"FrmQZN", "Declaración Jurada Informativa", Over, "optPTDesJurInf_0"},
        {"FrmQZN", "¿Está obligado a presentar declaración jurada informativa por las "
                   "transaccio-nes del ejercicio 2006 que hayan realizado con partes vinculadas "
                   "o con sujetos residentes en territorios o países de baja o nula imposición?"},
        {"FrmQZN", "Estudio Técnico", Over, "optPTEstudioTec_0"},
        {"FrmQZN", "¿Está obligado a contar con estudio técnico de precios de transferencia por "
                   "las transacciones del ejercicio 2006?"},
        {"FrmQZN",
         "NO; No se encuentra dentro del ámbito de aplicación de los precios de transferencia"},
        {"FrmQZN", "NO, Fue exceptuado por la Resolución de VELKA N° XXXXX"},

        // Financial statements, the trial balance: its list with the totals
        // row, its commands and the result of the year below it.
        {"FrmQZN", "Balance de Comprobación Histórico al 31/12/2006"},
        {"FrmQZN", "Codigo"},
        {"FrmQZN", "Cuentas"},
        {"FrmQZN", "Sub-Totales"},
        {"FrmQZN", "   Saldos Iniciales                 Debe"},
        {"FrmQZN", "   Saldos Iniciales                 Haber"},
        {"FrmQZN", "    Movimimiento del                Ejercicio                          Debe"},
        {"FrmQZN", "    Movimimiento del                Ejercicio                          Haber"},
        {"FrmQZN", "  Sumas del Mayor               Debe"},
        {"FrmQZN", "  Sumas del Mayor               Haber"},
        {"FrmQZN", "        Saldos al                 31/12/2006                  Deudor"},
        {"FrmQZN", "        Saldos al                 31/12/2006                 Acreedor"},
        {"FrmQZN", "   Transferencias y         Cancelaciones                 Debe"},
        {"FrmQZN", "   Transferencias y         Cancelaciones                Haber"},
        {"FrmQZN", " Cuentas de Balance             Activo"},
        {"FrmQZN", " Cuentas de Balance             Pasivo"},
        {"FrmQZN", "     Resultado por              Naturaleza                 Pérdidas"},
        {"FrmQZN", "     Resultado por              Naturaleza                Ganancias"},
        {"FrmQZN", "&Detalle"},
        {"FrmQZN", "&Eliminar"},
        {"FrmQZN", "&Importar"},
        {"FrmQZN", "Generar &Archivo"},
        {"FrmQZN", "Resultado del Ejercicio :", Beside, "TxtValor_240"},
        {"FrmQZN", "Cuentas de Balance", Over, "TxtValor_240"},
        {"FrmQZN", "Resultados por Naturaleza", Over, "TxtValor_242"},
        {"FrmQZN", "Activo", Over, "TxtValor_240"},
        {"FrmQZN", "Pasivo", Over, "TxtValor_241"},
        {"FrmQZN", "Pérdidas", Over, "TxtValor_242"},
        {"FrmQZN", "Ganancias", Over, "TxtValor_243"},

        // Financial statements, the mining and hydrocarbons statements: their
        // panes and headings, and the commands of every list.
        {"FrmQZN", " Balance General"},
        {"FrmQZN", "Est. Gananc. y Pérdidas - Imp. a la Rta."},
        {"FrmQZN", " Deuda Tributaria"},
        {"FrmQZN", " Estado Ganancias y Pérdidas"},
        {"FrmQZN", "Nro. Código de Concesión o U.E.A."},
        {"FrmQZN", "Nombre de la Concesión o U.E.A."},
        {"FrmQZN", "N°de Lote en Exploración y Explotación"},
        {"FrmQZN", "Descripción de la Actividad Relacionada"},
        {"FrmQZN", "Fecha Firma Convenio"},
        {"FrmQZN", "Fecha Vigencia Convenio"},
        {"FrmQZN", "Plazo de Duración"},
        {"FrmQZN", "Total Activo"},
        {"FrmQZN", "Total Pasivo"},
        {"FrmQZN", "Total Patrimonio"},
        {"FrmQZN", "Ventas Netas"},
        {"FrmQZN", "Costo de Ventas"},
        {"FrmQZN", "Otros Ingresos"},
        {"FrmQZN", "REI Positivo"},
        {"FrmQZN", "REI Negativo"},
        {"FrmQZN", "Otros Gastos"},
        {"FrmQZN", "Distribución Legal de la Renta"},
        {"FrmQZN", "Resultado antes de Impto (Utilidad)"},
        {"FrmQZN", "Resultado antes de Impto (Pérdida)"},
        {"FrmQZN", "Pérdida de otros contratos o actividades"},
        {"FrmQZN", "Adiciones"},
        {"FrmQZN", "Deducciones"},
        {"FrmQZN", "Total Renta Imponible ó Pérdida"},
        {"FrmQZN", "Total Renta Imponible"},
        {"FrmQZN", "Total Pérdida"},
        {"FrmQZN", "Pérdida de Ejercicios Anteriores"},
        {"FrmQZN", "Inversiones en la Amazonía"},
        {"FrmQZN", "Tasa del Impto a la Renta Aplicada (%)"},
        {"FrmQZN", "Impuesto Mínimo a la Renta"},
        {"FrmQZN", "Impuesto a la Renta"},
        {"FrmQZN", "Otros Créditos s/der.Devolución"},
        {"FrmQZN", "Saldo a favor del ejercicio anterior"},
        {"FrmQZN", "Pagos a Cuenta"},
        {"FrmQZN", "Otros Créditos c/der.Devolución"},
        {"FrmQZN", "Sub-Total"},
        {"FrmQZN", "Pagos ITAN contra Imp. de Regularización"},
        {"FrmQZN", "Saldo de ITAN no aplicado"},
        {"FrmQZN", "Saldo a Favor del Fisco"},
        {"FrmQZN", "Saldo a favor del Contribuyente"},
        {"FrmQZN", "&Nuevo"},
        {"FrmQZN", "&Modificar"},

        // The income tax: the boxes fed by the assistants, the loss
        // carry-forward system.
        {"FrmQZN", "Adiciones para determinar la renta imponible", Beside, "TxtValor_103"},
        {"FrmQZN", "Deducciones para determinar la renta imponible", Beside, "TxtValor_105"},
        {"FrmQZN", "Pérdida netas compensables de ejercicios anteriores", Beside, "TxtValor_108"},
        {"FrmQZN", "Seleccionar sistema de arrastre de pérdidas del ejercicio 2006", Over,
         "OptArrastre2005_0"},
        {"FrmQZN", "A"},
        {"FrmQZN", "B"},

        // The credits against the income tax.
        {"FrmQZN", "Crédito por impuesto a la renta de fuente extranjera", Beside, "TxtValor_123"},
        {"FrmQZN", "Otros créditos sin derecho a devolución", Beside, "TxtValor_125"},
        {"FrmQZN", "Pagos a cuenta del Impuesto a la Renta acreditados contra el ITAN", Beside,
         "TxtValor_126"},
        {"FrmQZN", "Pagos a cuenta mensuales del ejercicio.", Beside, "TxtValor_128"},
        {"FrmQZN",
         "Retenc.Rta.3era Categoría (Art.73-B del TUO de la Ley del Imp. a la Rta,54-A del Reg.)",
         Beside, "TxtValor_130"},
        {"FrmQZN", "Pagos del ITAN (No incluir monto compensado contra pagos a cta. de Rta.)",
         Beside, "TxtValor_131"},
        {"FrmQZN", "Crédito por inversión y/o reinversión - ley del libro", Beside, "TxtValor_134"},
        {"FrmQZN", "Crédito por reinversiones", Beside, "TxtValor_136"},
        {"FrmQZN", "SUBTOTAL (Cas. 113 -  (123 + 136 + 134 + 126 +125))", Beside, "TxtValor_504"},

        // The determination of the debt.
        {"FrmQZN", "A FAVOR DEL  CONTRIB.", Over, "TxtValor_137"},
        {"FrmQZN", "A FAVOR DEL FISCO", Beside, "TxtValor_139"},
        {"FrmQZN", "TOTAL DEUDA TRIBUTARIA", Beside, "TxtValor_505"},
        {"FrmQZN", "Saldo a favor del exportador", Beside, "TxtValor_141"},
        {"FrmQZN", "Pagos realizados con anterioridad a la presentación de este form.", Beside,
         "TxtValor_144"},
        {"FrmQZN", "Interés moratorio", Beside, "TxtValor_145"},
        {"FrmQZN", "IMPORTE A PAGAR", Beside, "TxtValor_180"},

        // Complementary information, general page: the accountant, the legal
        // representative and the joint-venture income.
        {"FrmQZN", "Datos del contador", Over, "TxtNombreA"},
        {"FrmQZN", "Apellidos :", Beside, "TxtNombreA"},
        {"FrmQZN", "Nombres :", Beside, "TxtNombreN"},
        {"FrmQZN", "Código de zona de la colegiatura o registro :", Beside, "CmbZona"},
        {"FrmQZN", "Datos del representante legal", Over, "txtApellidoRL"},
        {"FrmQZN", "Apellidos :", Beside, "txtApellidoRL"},
        {"FrmQZN", "Nombres :", Beside, "txtNombreRL"},
        {"FrmQZN", "Tip. doc. :", Beside, "cboTipDocRepLegal"},
        {"FrmQZN", "Monto de ingresos anuales no considerados", Over, "OptIngAnual_1"},
        {"FrmQZN", "¿Ha sido ud.parte de una asociación, entidad o contrato de colaboración "
                   "empresarial ?"},
        {"FrmQZN", "Total ingresos anuales :   ", Beside, "TxtValor_215"},

        // Complementary information, the questions of the lists.
        {"FrmQZN", "¿ Ha sufrido pérdidas extraordinarias por caso fortuito, fuerza mayor o "
                   "delitos cometidos en su perjuicio durante el 2006 ?"},
        {"FrmQZN", "¿ Ha deducido gastos por mermas en el ejercicio gravable 2006 ?"},
        {"FrmQZN", "¿ Ha deducido gastos por desmedros en el ejercicio gravable 2006 ?"},
        {"FrmQZN", "¿Durante el 2006 le han administrado sus operaciones financieras?"},
        {"FrmQZN",
         "¿Durante el 2006 ha administrado operaciones financieras que correspondan a terceros?"},
        {"FrmQZN", "¿ Ha devengado Regalías a Beneficiarios Domiciliados durante el ejercicio "
                   "2006?"},

        // Complementary information, the headings of the lists: the
        // profit-distribution retentions, the extraordinary losses, the
        // non-domiciled beneficiaries, the vehicles, the partners, the rentals,
        // the shrinkage and write-offs, the financial operations and the
        // royalties.
        {"FrmQZN", "Tipo de Documento"},
        {"FrmQZN", "Número de Documento"},
        {"FrmQZN", "Nombres o Razón Social"},
        {"FrmQZN", "Fecha de Acuerdo"},
        {"FrmQZN", "Importe (Base Imponible)"},
        {"FrmQZN", "Retención del 4.1%"},
        {"FrmQZN", "Fecha de Pago de la Utilidad Distribuida"},
        {"FrmQZN", "Fecha de la Pérdida Extraordinaria"},
        {"FrmQZN", "¿La Pérdida está cubierta por indemnizaciones o seguros?"},
        {"FrmQZN", "¿Es inútil ejercitar acción judicial por el hecho delictuoso?"},
        {"FrmQZN", "¿El hecho delictuoso ha sido probado judicialmente?"},
        {"FrmQZN", "Fecha de Resolución Judicial"},
        {"FrmQZN", "Identificación del Juzgado"},
        {"FrmQZN", "Monto Pérdida por Caso Fortuito o Fuerza Mayor"},
        {"FrmQZN", "Monto por Delitos Cometidos por Dependientes o Terceros"},
        {"FrmQZN", "Beneficiario"},
        {"FrmQZN", "País"},
        {"FrmQZN", "Dirección"},
        {"FrmQZN", "Tipo de Doc."},
        {"FrmQZN", "Nro. Documento"},
        {"FrmQZN", "Gasto anual (solo mayores a S/. 10,200) No sujeto a retención S/."},
        {"FrmQZN", "Gasto anual (solo mayores a S/. 10,200) Sujeto a retención S/."},
        {"FrmQZN", "Monto Retenido"},
        {"FrmQZN", "Categoría de Vehículo"},
        {"FrmQZN", "Centímetros Cúbicos (cc)"},
        {"FrmQZN", "Placa de Rodaje"},
        {"FrmQZN", "Marca"},
        {"FrmQZN", "Año de Adquisición"},
        {"FrmQZN", "Porcentaje de Depreciación Acumulado"},
        {"FrmQZN", "Tipo de socio, asociado, participacionista, otros"},
        {"FrmQZN", "Apellidos y Nombres, Denominación o Razón Social  "},
        {"FrmQZN", "Fecha de Nacimiento"},
        {"FrmQZN", "País de Residencia"},
        {"FrmQZN", "% de Participación sobre el capital"},
        {"FrmQZN", "Fecha en que se constituye como socio"},
        {"FrmQZN", "Apellidos y nombres, denominación o razón social del que le alquila  o "
                   "sub-alquila los bienes"},
        {"FrmQZN", "Monto  anual del alquiler (S/.)"},
        {"FrmQZN", "Informe Técnico Elaborado por "},
        {"FrmQZN", "Número de Informe Técnico"},
        {"FrmQZN", "Fecha de Informe Técnico"},
        {"FrmQZN", "Apellidos y Nombres o Razón Social"},
        {"FrmQZN", "N° Coleg. Profesional"},
        {"FrmQZN", "Importe de la Merma en S/. "},
        {"FrmQZN", "Destrucción efectuada ante"},
        {"FrmQZN", "Tipo Documento"},
        {"FrmQZN", "Número Documento"},
        {"FrmQZN", "Apellidos y nombres"},
        {"FrmQZN", "Identificación Juzgado de Paz"},
        {"FrmQZN", "Fecha de comunicación previa a VELKA "},
        {"FrmQZN", "Fecha de destrucción"},
        {"FrmQZN", "Importe del Desmedro en S/. "},
        {"FrmQZN", "Tipo de Documento del Administrador"},
        {"FrmQZN", "Número de Documento del Administrador"},
        {"FrmQZN", "Apellidos y Nombres o Razón Social del Administrador"},
        {"FrmQZN", "Fecha de Contrato"},
        {"FrmQZN", "Plazo de Duración Indefinido"},
        {"FrmQZN", "Plazo de Duración (Años)"},
        {"FrmQZN", "Tipo de Documento del Administrado"},
        {"FrmQZN", "Número de Documento del Administrado"},
        {"FrmQZN", "Apellidos y Nombres o Razón Social  del Administrado"},
        {"FrmQZN", "Plazo de Duracion Indefinido"},
        {"FrmQZN", "Tipo Doc."},
        {"FrmQZN", "Nombre del Beneficiario Domiciliado"},
        {"FrmQZN", "Monto Devengado (S/.)"},
    };
    // The same vector comes back on every call, by const reference and without a copy. It stays
    // valid until static objects are destroyed at exit, so a caller may keep the reference instead
    // of copying the rows. There is only this one instance, so adding, removing or rewording a row
    // here changes what every user of the list sees.
    return rows;
}

} // namespace kvr::test
