// The box-detail import (eight fields a line) on arbitrary files.
#include "box_detail_import.h"
#include "text_import_target.h"
#include "uit.h"

KVR_TEXT_IMPORT_FUZZ_TARGET([](const kvr::fuzz::ImportWorld& world) {
    return kvr::importing::boxDetailImport(world.db, world.util, world.key, QStringLiteral("140"),
                                           kvr::details::uitOfPeriod(world.db, world.key.periodo));
})
