/*
 * Builds the common text-import window, its layout and its handlers. The constructor creates the
 * folder frame, folder field, file list, results frame, the caller's count labels and the two
 * buttons. Folder changes re-list the file, Aceptar goes to the subclass's cmdTransferir_Click,
 * and Salir requests close. start calls load before it fills the folder and lists the file, so
 * expectedFile can use what load read.
 */
#include "import_window.h"

#include "field_kit.h"
#include "paths.h"
#include "text_import.h"

#include <QFileInfo>

namespace kvr::importing {

namespace {

std::vector<ControlDef> windowControls(const QString& results,
                                       const std::vector<ControlDef>& labels) {
    ControlDef folderField;
    folderField.name = kImportFolder;
    folderField.kind = ControlKind::TextField;
    ControlDef fileList;
    fileList.name = kImportFiles;
    fileList.kind = ControlKind::ComboBox;
    std::vector<ControlDef> controls{
        details::groupCaption(kImportFolderFrame, QStringLiteral("Directorio :")), folderField,
        fileList, details::groupCaption(kImportResultsFrame, results)};
    controls.insert(controls.end(), labels.begin(), labels.end());
    controls.push_back(details::buttonControl(kImportAccept, QStringLiteral("&Aceptar")));
    controls.push_back(details::buttonControl(kImportLeave, QStringLiteral("&Salir")));
    return controls;
}

} // namespace

ImportWindow::ImportWindow(const FormProtocol& protocol, details::DetailServices services,
                           const QString& results, const std::vector<ControlDef>& labels,
                           ImportEnvironment environment)
    : DetailDialog(protocol, std::move(services), windowControls(results, labels)),
      environment_(std::move(environment)), countLabels_(labels) {
    // Every change to the folder text re-lists the file, so the list follows the field.
    controls().setHandler(kImportFolder, ControlEvent::Change, [this] { listFile(); });
    controls().setHandler(kImportAccept, ControlEvent::Click, [this] { cmdTransferir_Click(); });
    controls().setHandler(kImportLeave, ControlEvent::Click, [this] { requestClose(); });
}

details::DialogLayout importWindowLayout(const QString& instruction,
                                         const std::vector<ControlDef>& labels) {
    details::DialogLayout layout;
    // Each row pairs a caption with a control name. The instruction stands alone, then the
    // controls follow in the order windowControls creates them.
    layout.rows = {{instruction, QString()},
                   {QString(), kImportFolderFrame},
                   {QString(), kImportFolder},
                   {QString(), kImportFiles},
                   {QString(), kImportResultsFrame}};
    for (const ControlDef& label : labels) {
        layout.rows.push_back({QString(), label.name});
    }
    layout.buttons = {kImportAccept, kImportLeave};
    return layout;
}

void ImportWindow::start() {
    load();
    // Without a startFolder function the field starts empty.
    controls().setFieldText(kImportFolder,
                            environment_.startFolder ? environment_.startFolder() : QString());
    // The file is listed here for the starting folder, whether or not setting the text raised
    // Change.
    listFile();
}

QString ImportWindow::folder() const {
    return paths::normalize(controls().field(kImportFolder).text);
}

void ImportWindow::listFile() {
    listImportFile(controls().combo(kImportFiles), folder(), expectedFile());
}

void ImportWindow::showFirstCounts() {
    for (const ControlDef& label : countLabels_) {
        // Restores each label to the text it was defined with at construction.
        controls().setFieldText(label.name, label.text);
    }
}

void listImportFile(ComboState& list, const QString& folder, const QString& fileName) {
    list.clear();
    const QString path = importFileIn(folder, fileName);
    if (!path.isEmpty()) {
        list.addItem(QFileInfo(path).fileName());
        list.setListIndex(0);
    }
}

} // namespace kvr::importing
