/*
 * Builds the shared controls of an import window and fills its file list. The folder field's text
 * is normalised and searched for the expected file, and the list then holds that one file name,
 * selected, or nothing at all.
 */
#include "import_folder.h"

#include "field_kit.h"
#include "paths.h"
#include "text_import.h"

#include <QFileInfo>

namespace kvr::importing {

std::vector<ControlDef> importWindowControls(const std::vector<ControlDef>& labels) {
    ControlDef folderField;
    folderField.name = kImportFolder;
    folderField.kind = ControlKind::TextField;
    ControlDef fileList;
    fileList.name = kImportFiles;
    fileList.kind = ControlKind::ComboBox;
    // The folder field and file list come first, the caller's labels keep their order, and the two
    // buttons close the list.
    std::vector<ControlDef> controls{folderField, fileList};
    controls.insert(controls.end(), labels.begin(), labels.end());
    controls.push_back(details::buttonControl(kImportAccept, QStringLiteral("&Aceptar")));
    controls.push_back(details::buttonControl(kImportLeave, QStringLiteral("&Salir")));
    return controls;
}

QString importFolder(const ControlRegistry& controls, const QString& folder) {
    return paths::normalize(controls.field(folder).text);
}

void listImportFile(ControlRegistry& controls, const QString& folder, const QString& files,
                    const QString& fileName) {
    ComboState& list = controls.combo(files);
    list.clear();
    // An empty path leaves the list cleared, so a name from an earlier folder never stays listed.
    const QString path = importFileIn(importFolder(controls, folder), fileName);
    if (!path.isEmpty()) {
        list.addItem(QFileInfo(path).fileName());
        list.setListIndex(0);
    }
}

} // namespace kvr::importing
