/*
 * Turns the TOML text of the configuration file into a server_config. load_config reads the whole
 * file and hands it to read_config_text. read_config_text parses it and then fills the port, the
 * frame cap and the users, in that order, each from its own table. A value that is missing or
 * unusable leaves the field as it is and prints a message, so a fresh config keeps its defaults
 * for that field.
 */
#include "server/server_config.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "core/control_escape.h"
#include "engine/whole_file.h"
#include "grammar/toml_parser.h"
#include "server/password_digest.h"

namespace orin::server {

namespace {

using orin::toml::toml_table;
using orin::toml::toml_value;

void read_port(const toml_table* server, server_config& config) {
    const std::int64_t* port = orin::toml::toml_as_integer(orin::toml::toml_table_get(server, "port"));
    if (port == nullptr) {
        std::printf("%s: no integer server.port; listening on port %u\n", config_file_name, default_port);
        return;
    }
    // The cast comes before the range check, so an out-of-range value keeps its low 16 bits. For
    // example, 65537 gives port 1 and -1 gives 65535.
    config.port = static_cast<std::uint16_t>(*port);
    if (*port < 0 || *port > 0xFFFF) {
        std::printf("%s: server.port %" PRId64 " is out of range; its low 16 bits give port %u\n", config_file_name,
                    *port, config.port);
    }
}

void read_frame_cap(const toml_table* server, server_config& config) {
    const toml_value* value = orin::toml::toml_table_get(server, "max_frame_bytes");
    // An absent key is silent. A key that is present but unusable prints a message and keeps the
    // value the config already holds.
    if (value == nullptr) return;
    const std::int64_t* cap = orin::toml::toml_as_integer(value);
    if (cap == nullptr || *cap < 1 || *cap > std::int64_t{orin::wire::max_payload_bytes}) {
        std::printf("%s: server.max_frame_bytes must be an integer from 1 to %u; using %u\n", config_file_name,
                    orin::wire::max_payload_bytes, config.max_frame_bytes);
        return;
    }
    config.max_frame_bytes = static_cast<std::uint32_t>(*cap);
}

void read_user(const toml_value* entry, std::uint64_t index, server_config& config) {
    const toml_table* user = orin::toml::toml_as_table(entry);
    const orin::xstr* name = orin::toml::toml_as_string(orin::toml::toml_table_get(user, "name"));
    const orin::xstr* password = orin::toml::toml_as_string(orin::toml::toml_table_get(user, "password"));
    // The index in the message counts from 0.
    if (name == nullptr || password == nullptr) {
        std::printf("%s: users_list entry %" PRIu64 " has no string name and password; skipped\n",
                    config_file_name, index);
        return;
    }
    if (!is_digest_text(password->view())) {
        // Control bytes in the name are escaped before printing, so a name cannot send raw control
        // bytes to the output.
        const std::string shown = orin::escape_control_bytes(name->view());
        std::printf("%s: the password of user \"%.*s\" is not a 32-digit upper-case digest; that user cannot log in\n",
                    config_file_name, static_cast<int>(shown.size()), shown.data());
    }
    // A password that is not digest text is still stored. Because password_digest always yields 32
    // upper-case digits, no login can match it.
    config.users_map.insert(*name, *password);
}

void read_users(const toml_table* root, server_config& config) {
    const toml_table* users = orin::toml::toml_as_table(orin::toml::toml_table_get(root, "users"));
    const orin::toml::toml_value_list* list =
        orin::toml::toml_as_list(orin::toml::toml_table_get(users, "users_list"));
    // A missing users table and a users table without a list both end here.
    if (list == nullptr) {
        std::printf("%s: no users.users_list; every login will be refused\n", config_file_name);
        return;
    }
    // Entries are read in list order, so for a repeated name the earlier entry is inserted first.
    for (std::uint64_t i = 0; i < list->size; ++i) read_user((*list)[i], i, config);
}

}  // namespace

void read_config_text(std::string_view text, server_config& config) {
    orin::toml::toml_parser parser;
    if (!parser.read(text.data(), text.size())) {
        // The error offset is printed only when the parser has no match. In every parse failure,
        // config keeps whatever it held before the call.
        if (parser.match() == nullptr) {
            std::printf("error at position: %d\n", static_cast<int>(parser.error_offset(text.data())));
        }
        std::printf("%s is not usable TOML; listening on port %u with no users\n", config_file_name, default_port);
        return;
    }
    const toml_table* root = parser.document();
    const toml_table* server = orin::toml::toml_as_table(orin::toml::toml_table_get(root, "server"));
    read_port(server, config);
    read_frame_cap(server, config);
    read_users(root, config);
}

std::uint16_t load_config(server_config& config) {
    std::string text;
    using orin::db::nosql::nosql_db::file_read;
    const file_read got = orin::db::nosql::nosql_db::read_whole_file(config_file_name, text);
    if (got != file_read::done) {
        // A cannot_open result says "open"; any other failure says "read".
        std::printf("cannot %s %s; listening on port %u with no users\n",
                    got == file_read::cannot_open ? "open" : "read", config_file_name, default_port);
        // On failure the port returned is whatever config held, which is default_port for a fresh
        // config.
        return config.port;
    }
    read_config_text(text, config);
    return config.port;
}

}  // namespace orin::server
