/*
 * Builds the installer's usage text. A fixed table of option entries is added one at a time to a
 * registry that rejects repeated names. The registry is then rendered as a title followed by one
 * padded line per entry. build_option_table runs these steps in order (add all, render, log) and
 * hands the text to the caller's log function.
 */
#include "svcsetup/option_registry.h"

#include <cstdio>

namespace orin::svcsetup {

namespace {

// Names are padded with blanks or cut to this width, so every help text starts in the same column.
constexpr std::size_t name_column_width = 32;

constexpr const char* usage_title = "install/uninstall a executable file as a windows servic.";

// The options in the order the usage lists them.
const option_entry installer_options[] = {
    {"u", "uninstall", "uninstall a service by name."},
    {"i", "install", "install as service"},
    {"n", "name", "service name."},
    {"b", "binpath", "service execute file path."},
    {"t", "type", "start type: auto."},
    {"d", "disname", "service display name."},
    {"", "dep", "depend service name."},
    {"", "desc", "service description."},
};

}  // namespace

bool option_registry_add(option_registry& registry, const option_entry& entry) {
    // The scan is linear. Each test fires only for a non-empty name, so the entries "dep" and
    // "desc" do not collide over their shared empty short name. Adding {"u", "x", ...} after
    // "u"/"uninstall" fails on the short name.
    for (const option_entry& existing : registry.entries) {
        if (!entry.long_name.empty() && entry.long_name == existing.long_name) {
            std::printf("exists same long name.\n");
            return false;
        }
        if (!entry.short_name.empty() && entry.short_name == existing.short_name) {
            std::printf("exists same short name.\n");
            return false;
        }
    }
    registry.entries.push_back(entry);
    return true;
}

std::string option_usage_text(const option_registry& registry) {
    std::string text = registry.title + "\n\n\n\n";
    for (const option_entry& entry : registry.entries) {
        std::string line = "  ";
        if (!entry.short_name.empty()) {
            line += "-" + entry.short_name;
            if (!entry.long_name.empty()) line += ", --" + entry.long_name;
        } else {
            line += "--" + entry.long_name;
        }
        // "  -u, --uninstall" is 17 characters long, so 15 blanks follow it before the help text.
        line.resize(name_column_width, ' ');
        text += line + entry.help + "\n";
    }
    return text;
}

void build_option_table(log_function log) {
    option_registry registry{usage_title, {}};
    // The result is ignored. The table's six short names and eight long names are all distinct, so
    // every entry is registered.
    for (const option_entry& entry : installer_options) option_registry_add(registry, entry);
    const std::string text = option_usage_text(registry);
    // The precision bounds the output by the string's size rather than by its terminator.
    log("%.*s\n", static_cast<int>(text.size()), text.c_str());
}

}  // namespace orin::svcsetup
