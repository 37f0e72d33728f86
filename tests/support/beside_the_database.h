#pragma once

#include "cut_short_commit.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kvr::test {

// How every program refuses to open a database: the refusal's text and
// number.
struct Refusal {
    QString text;
    int number = 0;
};

// What may stand beside a database so that no program may open it: the
// journal of a save cut short beside a file on a disk that then came back
// for reading only, or something that is no file at the journal's place (a
// pipe, a link, a folder).
struct BesideCase {
    const char* what;
    // Makes in the folder `folder` (made, with its final "/"; a disk may be
    // mounted over it first) the database "kvr.db" by `make`, which also
    // writes whatever else the program needs beside it, puts what the case
    // says beside the file, and gives the refusal; nothing (noted in
    // `notTried`) where this machine cannot. `keep` holds what must stand
    // while the program runs (a disk).
    std::function<std::optional<Refusal>(const QString& folder, const MakeDatabase& make,
                                         std::shared_ptr<void>& keep, CasesNotTried& notTried)>
        arrange;
};
std::vector<BesideCase> besideCases();

// Makes every case, each in a folder of its own under `root` (with its final
// "/"), and hands that folder and the refusal to `check`, while what the
// case keeps stands.
void forEachBesideCase(const QString& root, const MakeDatabase& make, CasesNotTried& notTried,
                       const std::function<void(const QString& folder, const Refusal&)>& check);

} // namespace kvr::test
