#include "embed/embedded_engine.h"

#include <cstdint>
#include <exception>

#include "console/banner.h"
#include "console/console_handlers.h"
#include "core/result_set.h"
#include "embed/kept_result_set.h"
#include "embed/vyr_embed.h"
#include "engine/command_dispatcher.h"
#include "engine/init_script.h"

namespace orin::embed {

namespace {

using orin::db::nosql::nosql_db::database;

// Written once while the library loads, before the host can call exec.
database* library_database = nullptr;

// The loader may run this before the initialisers of objects linked after
// this one, so nothing the engine uses may be a dynamically initialised
// global (the embed_start_order test checks the library holds none).
__attribute__((constructor)) void load_library() { library_database = embedded_engine_start(); }

__attribute__((destructor)) void unload_library() {
    console::restore_console_handlers();  // the handlers' code leaves with the library
    console::local_on_exit();
}

}  // namespace

database* embedded_engine_start() {
    console::install_console_handlers();
    console::print_banner();
    auto* db = new database();
    orin::db::nosql::nosql_db::run_init_script(*db);
    return db;
}

}  // namespace orin::embed

extern "C" result_set* exec(const char* text, int length) {
    if (text == nullptr || length <= 0 || orin::embed::library_database == nullptr) return nullptr;
    orin::result_set* answer = nullptr;
    try {
        answer = orin::embed::take_result_set();
        if (orin::db::nosql::nosql_db::command_dispatcher(*orin::embed::library_database, text,
                                                           static_cast<std::uint64_t>(length), *answer)) {
            return reinterpret_cast<result_set*>(answer);
        }
    } catch (const std::exception&) {
        // No exception may cross into the C host: a command that runs out
        // of memory (or past a length limit) answers NULL like any refused command.
    }
    orin::embed::release_result_set(answer);
    return nullptr;
}
