// The binary-command engine inside a host process: loading
// libvyr_bin_embed.so installs the console handlers, prints the banner,
// builds the library's database and runs "init.qdr.bin" from the host's
// current directory; unloading puts the host's previous signal handlers
// back, prints "exit!" and releases the database. The database is built
// once, before the loader returns; the entry points (bin_entry_points.cpp)
// only read the pointer afterwards.
#pragma once

#include "binengine/bin_database.h"

namespace orin::binembed {

// The load-time start-up; answers the new database, or null when there was
// no memory for it (every entry point then answers NULL). Called once, by
// the library's initialiser.
orin::db::nosql::bin_database* embedded_bin_engine_start();

// The library's database, or null (see embedded_bin_engine_start). Valid
// from load to unload.
orin::db::nosql::bin_database* library_database();

}  // namespace orin::binembed
