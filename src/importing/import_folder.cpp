#include "import_folder.h"

#include "paths.h"
#include "text_import.h"

#include <QFileInfo>

namespace kvr::importing {

std::vector<ControlDef> importFolderControls(const QString& folder, const QString& files) {
    ControlDef folderField;
    folderField.name = folder;
    folderField.kind = ControlKind::TextField;
    ControlDef fileList;
    fileList.name = files;
    fileList.kind = ControlKind::ComboBox;
    return {folderField, fileList};
}

QString importFolder(const ControlRegistry& controls, const QString& folder) {
    return paths::normalize(controls.field(folder).text);
}

void listImportFile(ControlRegistry& controls, const QString& folder, const QString& files,
                    const QString& fileName) {
    ComboState& list = controls.combo(files);
    list.clear();
    const QString path = importFileIn(importFolder(controls, folder), fileName);
    if (!path.isEmpty()) {
        list.addItem(QFileInfo(path).fileName());
        list.setListIndex(0);
    }
}

} // namespace kvr::importing
