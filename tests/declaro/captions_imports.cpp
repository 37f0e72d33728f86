// The imports.
#include "caption_inventory.h"

namespace kvr::test {

// Returns the caption rows of the import dialogs. Each CaptionRow gives the window name and the
// caption text and, where given, a place and the control the caption is anchored to.
const std::vector<CaptionRow>& importCaptions() {
    using enum CaptionPlace;
    // Each result block chains its count lines: a count line is marked Over the next count's
    // label, and the last carries no place or control. In frmImportarCasEF, for example,
    // Transferidos is over lblModificados, Modificados is over lblRechazados, and Rechazados
    // stands alone. Both prompt captions of an import anchor to the same folder control, so one
    // control can head several rows. FrmImportar and frmImportAnticipo list identical rows apart
    // from their titles. Each window's rows are written out separately, so a change to one layout
    // does not carry over to the other.
    static const std::vector<CaptionRow> rows{
        // The text-file imports of the return's lists: the retentions (which
        // hide the count of modified lines), a box's detail, the partners.
        {"frmImportarU41", "Importar Detalle de Retención 4.1% - Distribución de Utilidades",
         Title},
        {"frmImportarU41",
         "Seleccione la unidad y el directorio desde el que se desea importar la información :",
         Over, "DirDirectorio"},
        {"frmImportarU41", "Directorio :", Over, "DirDirectorio"},
        {"frmImportarU41", "Resultados de la Importación", Over, "lblTransferidos"},
        {"frmImportarU41", "0          Registros Transferidos", Over, "lblRechazados"},
        {"frmImportarU41", "0          Registros Rechazados"},
        {"frmImportarU41", "&Aceptar"},
        {"frmImportarU41", "&Salir"},
        {"frmImportarCasEF", "Importar Detalle de Casilla 301", Title},
        {"frmImportarCasEF",
         "Seleccione la unidad y el directorio desde el que se desea importar la información :",
         Over, "DirDirectorio"},
        {"frmImportarCasEF", "Directorio :", Over, "DirDirectorio"},
        {"frmImportarCasEF", "Resultados de la Importación", Over, "lblTransferidos"},
        {"frmImportarCasEF", "0          Registros Transferidos", Over, "lblModificados"},
        {"frmImportarCasEF", "0          Registros Modificados", Over, "lblRechazados"},
        {"frmImportarCasEF", "0          Registros Rechazados"},
        {"frmImportarCasEF", "&Aceptar"},
        {"frmImportarCasEF", "&Salir"},
        {"frmImportarSocios", "Importar Detalle de Socios", Title},
        {"frmImportarSocios",
         "Seleccione la unidad y el directorio desde el que se desea importar la información :",
         Over, "DirDirectorio"},
        {"frmImportarSocios", "Directorio :", Over, "DirDirectorio"},
        {"frmImportarSocios", "Resultados de la Importación", Over, "lblTransferidos"},
        {"frmImportarSocios", "0          Registros Transferidos", Over, "lblModificados"},
        {"frmImportarSocios", "0          Registros Modificados", Over, "lblRechazados"},
        {"frmImportarSocios", "0          Registros Rechazados"},
        {"frmImportarSocios", "&Aceptar"},
        {"frmImportarSocios", "&Salir"},
        // The trial-balance import.
        {"frmTransferencia", "Importar", Title},
        {"frmTransferencia",
         "Seleccione el directorio donde se encuentra el archivo de datos a importar:", Over,
         "DirDirectorio"},
        {"frmTransferencia", "Directorio :", Over, "DirDirectorio"},
        {"frmTransferencia", "Resultados de la importación", Over, "lblTransferidos"},
        {"frmTransferencia", "0          Registros Transferidos", Over, "lblRechazados"},
        {"frmTransferencia", "0          Registros Rechazados"},
        {"frmTransferencia", "&Aceptar"},
        {"frmTransferencia", "&Salir"},
        // The payment-history archives. The folder field stands for the
        // drive and folder lists, so "Unidades de Disco :" has no list to
        // head; "Espere un momento..." shows while an import works only.
        {"FrmImportar", "Importar Pagos a Cuenta", Title},
        {"FrmImportar", "Archivo", Over, "DirList"},
        {"FrmImportar",
         "Seleccione la unidad y el directorio desde el que desea importar la información", Over,
         "DirList"},
        {"FrmImportar", "Directorios :", Over, "DirList"},
        {"FrmImportar", "Archivos a Importar :", Over, "flListaFiles"},
        {"FrmImportar", "&Aceptar"},
        {"FrmImportar", "&Salir"},
        {"frmImportAnticipo", "Importar Pagos del ITAN", Title},
        {"frmImportAnticipo", "Archivo", Over, "DirList"},
        {"frmImportAnticipo",
         "Seleccione la unidad y el directorio desde el que desea importar la información", Over,
         "DirList"},
        {"frmImportAnticipo", "Directorios :", Over, "DirList"},
        {"frmImportAnticipo", "Archivos a Importar :", Over, "flListaFiles"},
        {"frmImportAnticipo", "&Aceptar"},
        {"frmImportAnticipo", "&Salir"},
    };
    // Callers get a const reference to the single static vector, built once. It lives until
    // program exit, so holding it or iterating it later never dangles.
    return rows;
}

} // namespace kvr::test
