#pragma once

#include "app_services.h"
#include "return_print_job.h"
#include "session.h"

// The return print-out: the page count worked out before anything is drawn,
// then the pages of the return and, with annexes, the annex pages, written
// into the spool file of the print job.
namespace kvr {

// The return the session's print job chose, working or sent.
PrintedReturn chosenReturn(const Session& session);
// The job for the session's print job, reading the chosen return from `db`
// (its ReturnSource's).
ReturnPrintJob returnPrintJob(db::Database& db, DrawingTarget& target, Session& session,
                              AppServices& services);

// Sets which detail families have rows, writes every page and returns the
// number of pages written.
int pCuentaPaginas(ReturnPrintJob& job);

// Loads the values and writes every page. A failure stops the pages where
// they stand and is shown ("Error - " + description for 482 and 484, else
// the description); the print-out then ends normally.
void pImprimeSecciones(ReturnPrintJob& job);

// Installs the print-out in the services: counts, then writes the pages;
// returns the page count.
void setReturnPrintOut(AppServices& services);

} // namespace kvr
