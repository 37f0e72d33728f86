#include "box_values.h"

#include "vb_format.h"
#include "vb_number.h"

namespace kvr::boxes {

double read(const QString& text) {
    return vb::Val(vb::Format(text, QStringLiteral("###########0")));
}

double rawSign(const QString& text) {
    return vb::Val(text);
}

QString format(double amount, const QString& picture) {
    return vb::Format(amount, picture);
}

} // namespace kvr::boxes
