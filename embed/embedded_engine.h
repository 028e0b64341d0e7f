// The text-command engine inside a host process: loading libvyr_embed.so
// installs the console handlers, prints the banner, builds the library's
// database and runs "init.qdr" from the host's current directory; unloading
// prints "exit!" and puts the host's previous signal handlers back. The
// database is built once, before the loader returns, and only read (through
// exec) afterwards; it is never freed.
#pragma once

#include "engine/database.h"

namespace orin::embed {

// The load-time start-up; answers the new database, which lives until the
// process ends. Called once, by the library's initialiser.
orin::db::nosql::nosql_db::database* embedded_engine_start();

}  // namespace orin::embed
