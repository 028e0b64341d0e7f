/*
 * Builds and edits the text systemd_service_manager exchanges with systemd. unit_file_text
 * assembles a unit from a definition using exec_word, dependency_unit and without_specifiers.
 * with_description splices an X-Description= line after Description=. parse_show_output maps
 * `systemctl show` lines to a service_status. The line helpers find_line, after_line and
 * show_value match keys only at the start of a line.
 */
#include "platform/service_manager_unit.h"

#include <array>
#include <utility>

namespace orin::platform {

namespace {

constexpr std::string_view description_key = "Description=";
constexpr std::string_view long_description_key = "X-Description=";

bool is_plain_exec_char(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-_./:=,+@").find(c) != std::string_view::npos;
}

// systemd expands "%x" specifiers in Description=, so a literal "%" is "%%".
std::string without_specifiers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '%') out += '%';
        out += c;
    }
    return out;
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The line of `text` that begins with `key` at a line start: its offset, or
// npos.
std::size_t find_line(std::string_view text, std::string_view key) {
    // The first line has no preceding line break, so it is checked on its own. Other lines match
    // "\n" plus the key, and the returned offset is one past that break. Matching at line starts
    // keeps "Description=" from hitting "X-Description=".
    if (text.substr(0, key.size()) == key) return 0;
    std::string needle(1, '\n');
    needle += key;
    const std::size_t at = text.find(needle);
    return at == std::string_view::npos ? at : at + 1;
}

// One past the line end of the line starting at `begin` (the text's end when
// the last line has no line end).
std::size_t after_line(std::string_view text, std::size_t begin) {
    const std::size_t end = text.find('\n', begin);
    return end == std::string_view::npos ? text.size() : end + 1;
}

// The text after "key=" on the line of show output that begins with it;
// false when no line does.
bool show_value(std::string_view output, std::string_view key, std::string_view& value) {
    const std::string prefix = std::string(key) + "=";
    const std::size_t begin = find_line(output, prefix);
    if (begin == std::string_view::npos) return false;
    const std::size_t value_begin = begin + prefix.size();
    const std::size_t end = output.find('\n', value_begin);
    // When the line has no line end, substr with npos takes the rest of the output. Example:
    // "ActiveState=active\nSubState=..." gives "active".
    value = output.substr(value_begin, end == std::string_view::npos ? end : end - value_begin);
    return true;
}

}  // namespace

// Examples: `--verbose` stays bare, and `my file` becomes `"my file"`. `$HOME` becomes `"$$HOME"`.
// An empty word is never plain and becomes `""`, so it still counts as an argument.
std::string exec_word(std::string_view word, bool always_quote) {
    bool plain = !word.empty();
    for (const char c : word) plain = plain && is_plain_exec_char(c);
    if (plain && !always_quote) return std::string(word);
    std::string out = "\"";
    for (const char c : word) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '$' || c == '%') out += c;
        out += c;
    }
    out += '"';
    return out;
}

std::string dependency_unit(std::string_view dependency) {
    static constexpr std::array<std::string_view, 11> unit_suffixes = {
        ".service", ".socket", ".target", ".device", ".mount", ".automount",
        ".swap",    ".path",   ".timer",  ".slice",  ".scope"};
    for (const std::string_view suffix : unit_suffixes) {
        // Example: "network.target" is kept as is, while "db" becomes "db.service".
        if (ends_with(dependency, suffix)) return std::string(dependency);
    }
    return std::string(dependency) + ".service";
}

std::string unit_file_text(const service_definition& definition) {
    std::string text = "[Unit]\n";
    text += std::string(description_key) + without_specifiers(definition.display_name) + "\n";
    if (!definition.dependency.empty()) {
        const std::string unit = dependency_unit(definition.dependency);
        text += "After=" + unit + "\nRequires=" + unit + "\n";
    }
    // Type=notify means systemd counts the service as started only after the service reports
    // readiness.
    text += "\n[Service]\nType=notify\nExecStart=";
    text += exec_word(definition.program, true);
    for (const std::string& argument : definition.arguments) {
        text += ' ';
        text += exec_word(argument, false);
    }
    text += "\nRestart=no\n\n[Install]\nWantedBy=multi-user.target\n";
    return text;
}

bool with_description(std::string_view unit_text, std::string_view description,
                      std::string& out) {
    const std::size_t description_line = find_line(unit_text, description_key);
    if (description_line == std::string_view::npos) return false;
    const std::size_t insert_at = after_line(unit_text, description_line);
    // resume_at skips one directly following X-Description= line, so a second call replaces that
    // line instead of adding another. Example: "Description=A\nX-Description=B\n[..." with
    // description "C" becomes "Description=A\nX-Description=C\n[...".
    std::size_t resume_at = insert_at;
    if (unit_text.substr(insert_at, long_description_key.size()) == long_description_key) {
        resume_at = after_line(unit_text, insert_at);
    }
    std::string text(unit_text.substr(0, insert_at));
    // When Description= is the last line and has no line end, insert_at is the text's end, so a
    // line break is added first. text is never empty here, because it holds that line.
    if (text.back() != '\n') text += '\n';
    text += std::string(long_description_key) + std::string(description) + "\n";
    text += unit_text.substr(resume_at);
    out = std::move(text);
    return true;
}

bool parse_show_output(std::string_view output, std::uint32_t pending_hint_ms,
                       service_status& status) {
    std::string_view active;
    if (!show_value(output, "ActiveState", active)) return false;
    std::string_view status_text;
    // StatusText is optional. When it is absent, status_text stays empty, so an active service
    // reads as running.
    show_value(output, "StatusText", status_text);
    service_status read{};
    if (active == "active" || active == "reloading") {
        read.current_state = status_text == "paused" ? service_paused : service_running;
    } else if (active == "inactive" || active == "failed") {
        read.current_state = service_stopped;
    } else if (active == "activating") {
        read.current_state = service_start_pending;
        read.wait_hint_ms = pending_hint_ms;
    } else if (active == "deactivating") {
        read.current_state = service_stop_pending;
        read.wait_hint_ms = pending_hint_ms;
    } else {
        return false;
    }
    status = read;
    return true;
}

}  // namespace orin::platform
