// The main window, the choosers, the reference viewers, the location dialog,
// the about box and the inconsistency list.
#include "caption_inventory.h"

namespace kvr::test {

// Gives the captions of the windows around the return form: the main frame, the choosers, the
// inconsistency list, the reference viewers, the location dialog and the about box. Keys that
// share a stem, such as "FrmContAbrir-1" and "FrmContAbrir-3", each carry a whole set of rows of
// their own. They repeat the grid headings and the exit command, and differ in their title, their
// prompt and their action command.
const std::vector<CaptionRow>& shellCaptions() {
    using enum CaptionPlace;
    // Built once on the first call and kept until exit, like the return form's list. In each
    // chooser, two texts sit over "grdContrib", so a widget name is not unique among the rows of
    // one key. The ampersands and the trailing blank of "Acerca de Valtremo " belong to the texts
    // as written.
    static const std::vector<CaptionRow> rows{
        // The main window: its caption, its menus and its toolbar (the
        // toolbar's captions that a menu item does not also carry).
        {"MDIFrm",
         "QZN Declaración Pago Anual Impuesto a la Renta 2006 3ra. Categoría e ITF - v 1.0", Title},
        {"MDIFrm", "&Declaraciones"},
        {"MDIFrm", "&Nueva"},
        {"MDIFrm", "&Modificar"},
        {"MDIFrm", "&Eliminar"},
        {"MDIFrm", "&Imprimir"},
        {"MDIFrm", "&Salir"},
        {"MDIFrm", "Declaraciones &Enviadas"},
        {"MDIFrm", "&Registrar número de orden"},
        {"MDIFrm", "&Consultas"},
        {"MDIFrm", "&Bancos"},
        {"MDIFrm", "&Paises"},
        {"MDIFrm", "&UIT"},
        {"MDIFrm", "&Ayuda"},
        {"MDIFrm", "&Contenido"},
        {"MDIFrm", "Acerca &de KVR"},
        {"MDIFrm", "Num. Orden"},
        // The working-return chooser, to modify and to delete.
        {"FrmContAbrir-1", "Modificar Declaraciones", Title},
        {"FrmContAbrir-1", "Declaraciones Registradas", Over, "grdContrib"},
        {"FrmContAbrir-1", "Seleccione la Declaración que desea modificar :", Over, "grdContrib"},
        {"FrmContAbrir-1", "RUC"},
        {"FrmContAbrir-1", "Razón Social"},
        {"FrmContAbrir-1", "Periodo"},
        {"FrmContAbrir-1", "Formulario"},
        {"FrmContAbrir-1", "&Modificar"},
        {"FrmContAbrir-1", "&Salir"},
        {"FrmContAbrir-3", "Eliminar Declaraciones", Title},
        {"FrmContAbrir-3", "Declaraciones Registradas", Over, "grdContrib"},
        {"FrmContAbrir-3", "Seleccione la Declaración que desea eliminar :", Over, "grdContrib"},
        {"FrmContAbrir-3", "RUC"},
        {"FrmContAbrir-3", "Razón Social"},
        {"FrmContAbrir-3", "Periodo"},
        {"FrmContAbrir-3", "Formulario"},
        {"FrmContAbrir-3", "&Eliminar"},
        {"FrmContAbrir-3", "&Salir"},
        // The sent-return chooser, to register the order number and to
        // delete.
        {"FrmContAbrirEnv-1", "Registrar número de orden", Title},
        {"FrmContAbrirEnv-1", "Declaraciones Enviadas", Over, "grdContrib"},
        {"FrmContAbrirEnv-1",
         "Seleccione la Declaración en la que desea registrar el número de orden asignado por "
         "VELKA :",
         Over, "grdContrib"},
        {"FrmContAbrirEnv-1", "RUC"},
        {"FrmContAbrirEnv-1", "Razón Social"},
        {"FrmContAbrirEnv-1", "Periodo"},
        {"FrmContAbrirEnv-1", "Formulario"},
        {"FrmContAbrirEnv-1", "N. Orden"},
        {"FrmContAbrirEnv-1", "Fecha Env."},
        {"FrmContAbrirEnv-1", "Control"},
        {"FrmContAbrirEnv-1", "&Registrar"},
        {"FrmContAbrirEnv-1", "&Salir"},
        {"FrmContAbrirEnv-3", "Eliminar Declaraciones Enviadas", Title},
        {"FrmContAbrirEnv-3", "Declaraciones Enviadas", Over, "grdContrib"},
        {"FrmContAbrirEnv-3", "Seleccione la Declaración que desea eliminar :", Over, "grdContrib"},
        {"FrmContAbrirEnv-3", "RUC"},
        {"FrmContAbrirEnv-3", "Razón Social"},
        {"FrmContAbrirEnv-3", "Periodo"},
        {"FrmContAbrirEnv-3", "Formulario"},
        {"FrmContAbrirEnv-3", "N. Orden"},
        {"FrmContAbrirEnv-3", "Fecha Env."},
        {"FrmContAbrirEnv-3", "Control"},
        {"FrmContAbrirEnv-3", "&Eliminar"},
        {"FrmContAbrirEnv-3", "&Salir"},
        // The inconsistency list of a return that has some.
        {"FrmConsist", "Inconsistencias detectadas", Title},
        {"FrmConsist", "En su declaración se han detectado las siguientes inconsistencias :", Over,
         "TxtPreliminar"},
        {"FrmConsist", "&Imprimir"},
        {"FrmConsist", "&Aceptar"},
        // The reference viewers.
        {"FrmConsultas-bancos", "Bancos", Title},
        {"FrmConsultas-bancos", "Código"},
        {"FrmConsultas-bancos", "Descripción"},
        {"FrmConsultas-bancos", "&Salir"},
        {"FrmConsultas-paises", "Paises", Title},
        {"FrmConsultas-paises", "Código"},
        {"FrmConsultas-paises", "Descripción"},
        {"FrmConsultas-paises", "&Salir"},
        {"FrmConsultas-uit", "UIT", Title},
        {"FrmConsultas-uit", "Fecha"},
        {"FrmConsultas-uit", "Valor"},
        {"FrmConsultas-uit", "&Salir"},
        // The location dialog of the first zone, and the about box.
        {"frmUbigeo", "Ubigeo Zona 1", Title},
        {"frmUbigeo", "&Aceptar"},
        {"frmUbigeo", "&Cancelar"},
        {"frmAcercade", "Acerca de Valtremo ", Title},
        {"frmAcercade", "Valtremo"},
        {"frmAcercade", "Renta Anual 2006 3ra Categoría"},
        {"frmAcercade", "&Aceptar"},
    };
    // Returns that single instance by const reference, with no copy, so editing a row changes what
    // every caller sees.
    return rows;
}

} // namespace kvr::test
