#include "chooser_errors.h"

#include "vb_number.h"

namespace kvr {

namespace {

MessageBox errorBox(const QString& text) {
    return MessageBox{text, QStringLiteral("Error"), Buttons::Ok, Icon::None, 0};
}

} // namespace

MessageBox errorNumberBox(const Error& e) {
    return errorBox(QStringLiteral("Error Número : ") + QString::number(e.number()) + u'\n' +
                    e.description());
}

MessageBox errorTextBox(const Error& e) {
    return errorBox(e.description() + u'\n' + vb::Str(e.number()));
}

} // namespace kvr
