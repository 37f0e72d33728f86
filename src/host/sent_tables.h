#pragma once

#include <QString>
#include <vector>

namespace kvr::host {

// A table of a return that the host sends, and its history twin.
struct SentTable {
    QString table;       // the final table: CAB, DET, ACTA or a family's
    QString history;     // its twin: "H" + table
    bool semana = false; // the family's rows carry `semana`
};

// Every table the host sends, once: the header, the boxes, the payments on
// account, then every detail family of the return in the families' order. The
// sending definitions and the send itself both walk this list.
const std::vector<SentTable>& sentTables();

} // namespace kvr::host
