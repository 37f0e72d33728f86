// The retentions import (ten fields a line) on arbitrary files.
#include "text_import_target.h"

KVR_TEXT_IMPORT_FUZZ_TARGET([](const kvr::fuzz::ImportWorld& world) {
    return kvr::importing::retentionImport(world.db, world.util, world.key);
})
