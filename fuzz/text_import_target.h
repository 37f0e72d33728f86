#pragma once

#include "clock.h"
#include "messages.h"
#include "retention_import.h"
#include "text_import.h"
#include "upgraded_database.h"
#include "utilitarios.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// What a fuzz target of a text-file import holds for the whole process: one
// upgraded database (made once: an upgrado run costs far more than an
// input), silent message boxes, a fixed clock, the import and report
// folders, and the import's member. Each input is written as the member's
// file and imported through fImportaArchivo inside an outer transaction that
// is rolled back, so every input starts from the same rows.
namespace kvr::fuzz {

// What a member is made from: the database, the helper object and the return.
struct ImportWorld {
    db::Database& db;
    const cUtilitarios& util;
    const importing::ReturnKey& key;
};

using MemberFactory = std::function<importing::TextImportMember(const ImportWorld& world)>;

class TextImportTarget {
public:
    // `makeMember` runs once; it may also seed the rows its import reads.
    explicit TextImportTarget(const MemberFactory& makeMember);

    // Imports one input; always 0 (a failure of the code under test is a crash).
    int run(const std::uint8_t* data, std::size_t size);

private:
    test::UpgradedDatabase database_;
    ScriptedMessages messages_;
    cUtilitarios util_{messages_};
    FixedClock clock_;
    importing::ReturnKey key_;
    QTemporaryDir importDir_;
    QTemporaryDir reportDir_;
    std::unique_ptr<importing::TextImportMember> member_;
};

} // namespace kvr::fuzz

// The entry point of a text-import target: the member made once per process.
#define KVR_TEXT_IMPORT_FUZZ_TARGET(makeMember)                                                    \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {            \
        static kvr::fuzz::TextImportTarget target(makeMember);                                     \
        return target.run(data, size);                                                             \
    }
