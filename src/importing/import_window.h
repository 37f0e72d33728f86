#pragma once

#include "clock.h"
#include "register_imports.h"

#include <QString>
#include <vector>

// The frame of the text-import windows: under the instruction, the frame
// "Directorio :" holds the folder, typed (or pasted) into a text field that
// starts at the folder the program gives and stands for the drive and folder
// lists, and the file list, which shows the import's one expected file when
// the folder holds it (letter case aside); then the frame of the results
// holds the window's count labels; then Aceptar and Salir.
namespace kvr::importing {

inline const QString kImportFolder = QStringLiteral("DirDirectorio");
inline const QString kImportFiles = QStringLiteral("flFiles");
// The frames of the folder and of the counts.
inline const QString kImportFolderFrame = QStringLiteral("Frame1");
inline const QString kImportResultsFrame = QStringLiteral("Frame3");
inline const QString kImportAccept = QStringLiteral("cmdTransferir");
inline const QString kImportLeave = QStringLiteral("cmCancelar");

class ImportWindow : public details::DetailDialog {
public:
    QString leaveCommand() const override { return kImportLeave; }

protected:
    // `results` captions the frame of the count labels.
    ImportWindow(const FormProtocol& protocol, details::DetailServices services,
                 const QString& results, const std::vector<ControlDef>& labels,
                 ImportEnvironment environment);

    // The file the list looks for, once the window has loaded.
    virtual QString expectedFile() = 0;
    // What the window reads at load before the folder is shown.
    virtual void load() {}
    // Aceptar.
    virtual void cmdTransferir_Click() = 0;

    void start() final;
    // The folder the field names, normalised.
    QString folder() const;
    // Shows the expected file in the list when the folder holds it.
    void listFile();
    // Puts the count labels back to their first texts: after a run that
    // changed nothing, they show no line as added.
    void showFirstCounts();
    const Clock& clock() const { return services_.clock ? *services_.clock : systemClock_; }

    const ImportEnvironment environment_;

private:
    SystemClock systemClock_;
    const std::vector<ControlDef> countLabels_;
};

// The layout of an import window: the instruction, the folder and the file
// list under the caption of their frame, the count labels under theirs, the
// buttons.
details::DialogLayout importWindowLayout(const QString& instruction,
                                         const std::vector<ControlDef>& labels);

// Shows in `list` the file of `folder` named `fileName` (letter case aside),
// already chosen so that Aceptar imports it; an empty list when the folder
// holds none.
void listImportFile(ComboState& list, const QString& folder, const QString& fileName);

// Registers a dialog of class `Dialog` under `name`: each opening makes it
// with its protocol, fresh services and `args`, shown by the presenter.
template <typename Dialog, typename... Args>
void addImportDialog(FormRegistry& registry, const QString& name, const FormProtocol& protocol,
                     const ServicesFactory& services,
                     const details::DetailDialog::Presenter& present, Args... args) {
    registry.add(name, protocol,
                 [&protocol, services, present, args...]() -> std::unique_ptr<DetailForm> {
                     auto dialog = std::make_unique<Dialog>(protocol, services(), args...);
                     dialog->setPresenter(present);
                     return dialog;
                 });
}

} // namespace kvr::importing
