#pragma once

#include "control_registry.h"

#include <QString>
#include <vector>

// The folder and file list of the text-import windows: the folder is typed
// (or pasted) into a text field, and the list shows the import's one
// expected file when the folder holds it, letter case aside.
namespace kvr::importing {

// The controls the import windows share, by name.
inline const QString kImportFolder = QStringLiteral("DirDirectorio");
inline const QString kImportFiles = QStringLiteral("flFiles");
inline const QString kImportAccept = QStringLiteral("cmdTransferir");
inline const QString kImportLeave = QStringLiteral("cmCancelar");

// The controls of an import window: the folder field, the file list, the
// window's count labels, then Aceptar and Salir.
std::vector<ControlDef> importWindowControls(const std::vector<ControlDef>& labels);

// The folder the field names, normalised.
QString importFolder(const ControlRegistry& controls, const QString& folder);

// Lists `fileName` in the file list when the folder holds it (and selects it).
void listImportFile(ControlRegistry& controls, const QString& folder, const QString& files,
                    const QString& fileName);

} // namespace kvr::importing
