#include "binembed/embedded_bin_engine.h"

#include <new>

#include "binengine/init_bin_script.h"
#include "console/banner.h"
#include "console/console_handlers.h"

namespace orin::binembed {

namespace {

using orin::db::nosql::bin_database;

// This library's own version numbers: 0.2.1, build 27.
constexpr int version_patch = 1;
constexpr int build_number = 27;

// Written once while the library loads, before the host can call an entry
// point, and cleared while it unloads, after the host's last call.
bin_database* loaded_database = nullptr;

// The loader may run this before the initialisers of objects linked after
// this one, so nothing the engine uses may be a dynamically initialised
// global (the bin_embed_start_order test checks the library holds none).
__attribute__((constructor)) void load_library() { loaded_database = embedded_bin_engine_start(); }

__attribute__((destructor)) void unload_library() {
    console::restore_console_handlers();  // the handlers' code leaves with the library
    console::local_on_exit();
    // A host that loads and unloads the library again and again must not
    // keep a database per load.
    delete loaded_database;
    loaded_database = nullptr;
}

}  // namespace

bin_database* embedded_bin_engine_start() {
    console::install_console_handlers();
    console::print_banner("vyr_nosql_local_mem", console::version_text(version_patch, build_number));
    bin_database* db = nullptr;
    try {
        db = new bin_database();
    } catch (const std::bad_alloc&) {
        return nullptr;  // loading never fails the host; the entry points answer NULL
    }
    orin::db::nosql::run_init_bin_script(*db);
    return db;
}

bin_database* library_database() { return loaded_database; }

}  // namespace orin::binembed
