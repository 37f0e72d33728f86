#pragma once

#include "control_registry.h"

#include <QString>
#include <vector>

// The folder and file list of the text-import windows: the folder is typed
// (or pasted) into a text field, and the list shows the import's one
// expected file when the folder holds it, letter case aside.
namespace kvr::importing {

// The folder field and the file list, as the windows declare them.
std::vector<ControlDef> importFolderControls(const QString& folder, const QString& files);

// The folder the field names, normalised.
QString importFolder(const ControlRegistry& controls, const QString& folder);

// Lists `fileName` in the file list when the folder holds it (and selects it).
void listImportFile(ControlRegistry& controls, const QString& folder, const QString& files,
                    const QString& fileName);

} // namespace kvr::importing
