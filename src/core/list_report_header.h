#pragma once

#include "clock.h"
#include "spool_writer.h"

#include <QString>

namespace kvr {

// What the page header of a list report of transfer errors names.
struct ListHeaderContext {
    QString periodo; // "2006"
    QString ruc;
    QString razonSocial;
};

// Writes the header of a new page of the transfer-error list (12 raw lines at
// width 82): maker, product and report code; report title with the date and
// the page; the time; the taxpayer; the column headings between two rules.
// The date and time come from the clock.
void pCabeceraErrores(SpoolWriter& writer, const ListHeaderContext& context, const Clock& clock);

// Makes every page that the writer's automatic page break opens start with
// that header, naming the taxpayer of the context. The clock must outlive
// the writer.
void openPagesWithListHeader(SpoolWriter& writer, ListHeaderContext context, const Clock& clock);

} // namespace kvr
