#include "schedule_amounts.h"

#include "vb_format.h"
#include "vb_number.h"

#include <algorithm>

namespace kvr {

QString scheduleText(const QString& stored, const char* mask) {
    return stored.isEmpty() ? QString() : vb::Format(stored, QString::fromLatin1(mask));
}

double readBack(const QString& display) {
    return vb::Val(vb::Format(display, QStringLiteral("#########0")));
}

QString scheduleTotal(const cUtilitarios& util, double total) {
    return util.AjustaNumero(
        vb::Format(std::max(total, 0.0), QString::fromLatin1(kScheduleAmountMask)), 19);
}

PrintPage startSchedulePage(ReturnPrintJob& job) {
    ++job.giPagina;
    PrintPage page = job.page(job.giPagina);
    page.newPage(job.giPagina);
    return page;
}

} // namespace kvr
