#pragma once

#include "error.h"
#include "temporary_file.h"
#include "whole_file_writer.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace kvr {

// The files a run writes beside what it commits to the database, standing or
// falling with that commit. Each is written whole but left unplaced while the
// run goes on (a failure on the way leaves every file as it was); all are
// put in place together just before the commit (place()), each earlier file
// of the same name kept aside meanwhile (KeptAside). Once the commit landed,
// what was kept aside goes (keep()); when it surely did not, every file the
// run placed is taken away again and each earlier file put back at its name
// (putBack()), so a failed run neither leaves a file nor replaces one. A
// name the run only empties (an earlier file spelt otherwise) is handled the
// same way. Dropped before place(), nothing of the run's files is left.
class RunFiles {
public:
    RunFiles() = default;
    // Puts back what was placed and not kept.
    ~RunFiles();
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    // Takes a file the run wrote whole, to be placed with the others; the
    // failure (told as fileWriteFailure tells it) when its bytes could not
    // all go to the disk, and then it is dropped.
    std::optional<Error> add(std::unique_ptr<WholeFileWriter> file);
    // The file at `path` (a name of the folder that denotes the same file
    // without regard to case) is to go when the run lands.
    void removeWhenPlaced(const QString& path);
    // The bytes the run wrote for `target`; nullopt when it wrote none.
    std::optional<QByteArray> bytesFor(const QString& target);

    // Puts every file in place, keeping earlier ones aside; the failure
    // (fileWriteFailure) when one could not be, after which putBack() leaves
    // every name as it was.
    std::optional<Error> place();
    // The run landed: what was kept aside is no longer needed.
    void keep();
    // The run surely did not land: every name back as it was.
    void putBack();

private:
    struct Entry {
        QString target;                        // the name the file takes, or the name emptied
        std::unique_ptr<WholeFileWriter> file; // nullptr for a name only emptied
        std::unique_ptr<KeptAside> earlier;    // the earlier file at that name
        bool placed = false;
    };
    std::vector<Entry> entries_;
    bool settled_ = false;
};

} // namespace kvr
