// The partners import (eight fields a line) on arbitrary files. The partner
// count lives for the whole process, so the limit of 100 is reached too.
#include "entry_test_helpers.h"
#include "partners_import.h"
#include "text_import_target.h"

KVR_TEXT_IMPORT_FUZZ_TARGET([](const kvr::fuzz::ImportWorld& world) {
    static kvr::ScriptedMessages messages;
    static int sRegActuales = 0;
    kvr::test::seedCountries(world.db);
    return kvr::importing::partnersImport(world.db, world.util, messages, QStringLiteral("fuzz"),
                                          world.key, sRegActuales);
})
