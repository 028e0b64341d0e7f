/*
 * Runs the start-up hex script against the database, passing each line to run_hex_command through
 * the shared script reader.
 */
#include "binengine/init_bin_script.h"

#include "binengine/run_text_command.h"
#include "core/result_set.h"
#include "engine/init_script.h"

namespace orin::db::nosql {

void run_init_bin_script(bin_database& db) {
    nosql_db::run_script_file(init_bin_script_name, [&db](std::string_view line) {
        result_set answer;
        return run_hex_command(db, line.data(), line.size(), answer);
    });
}

}  // namespace orin::db::nosql
