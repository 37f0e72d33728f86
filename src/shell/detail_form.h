#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

namespace kvr {

// A dialog that is opened by name: it takes its public members before it is
// shown, and gives its result members (sTotal, dTotal, the text of a text box,
// the caption of a label) by name after it has closed.
class DetailForm {
public:
    virtual ~DetailForm() = default;
    virtual void setMember(const QString& name, const QVariant& value) = 0;
    virtual QVariant member(const QString& name) const = 0;
    // Shown modally, without owner window; returns once the dialog has closed.
    virtual void showModal() = 0;
    // A public method of the dialog other than showing it (the viewer's pDesencripta).
    virtual void invoke(const QString& method, const QVariantList& arguments) {
        Q_UNUSED(method);
        Q_UNUSED(arguments);
    }
};

using DetailFormFactory = std::function<std::unique_ptr<DetailForm>()>;

// The dialogs that the program has, by their class name ("FrmAnexo128",
// "FrmQZN", "frmPreview"). Each area registers the dialogs it builds.
class FormRegistry {
public:
    void add(const QString& dialog, DetailFormFactory factory);
    bool has(const QString& dialog) const { return factories_.count(dialog) > 0; }
    // A new instance; nullptr when the dialog is not part of the program.
    std::unique_ptr<DetailForm> create(const QString& dialog) const;

private:
    std::map<QString, DetailFormFactory> factories_;
};

// The registry of the running program.
FormRegistry& formRegistry();

} // namespace kvr
