#include "schedule_amounts.h"

#include "fitted_amount.h"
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

QString scheduleTotal(const cUtilitarios& util, double total, int x, int leftEdge) {
    constexpr int kTotalWidth = 19;
    return fitAmount(util,
                     vb::Format(std::max(total, 0.0), QString::fromLatin1(kScheduleAmountMask)),
                     kTotalWidth, x, leftEdge);
}

PrintPage startSchedulePage(ReturnPrintJob& job) {
    ++job.giPagina;
    PrintPage page = job.page(job.giPagina);
    page.newPage(job.giPagina);
    return page;
}

} // namespace kvr
