/*
 * Renders parsed TOML values and tables as compact strings and runs a text through a fresh parser
 * with standard output captured. Tests can then compare documents, printed messages and failure
 * offsets as plain strings. render_toml_value and render_toml_table call each other for nested
 * tables and lists. read_toml gives the parser an exact-size copy with no trailing NUL.
 * mask_addresses rewrites long hex addresses in the captured output.
 */
#include "toml_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>

namespace vyr_test {

using namespace orin::toml;

namespace {

// Zero-padded two-digit field for the offset hours and minutes, so 7 gives "07".
std::string two(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02u", v);
    return buf;
}

std::string render_date(const orin::date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", static_cast<unsigned>(d.year),
                  static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
    return buf;
}

// The fraction always prints as nine digits, so ".250" read from the text appears as ".250000000".
std::string render_time(const orin::time& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u.%09u", static_cast<unsigned>(t.hour),
                  static_cast<unsigned>(t.minute), static_cast<unsigned>(t.second),
                  static_cast<unsigned>(t.fraction));
    return buf;
}

std::string render_list(const toml_value_list* list) {
    std::string out;
    for (std::uint64_t i = 0; i < list->size; ++i) {
        out += (i > 0 ? ", " : "") + render_toml_value(list->data[i]);
    }
    return out;
}

}  // namespace

// Dispatches on the value type. The four date and time kinds cast the payload to their struct; the
// other kinds go through the toml_as_* accessors.
std::string render_toml_value(const toml_value* v) {
    switch (v->type) {
    case toml_boolean:
        return *toml_as_boolean(v) ? "b:true" : "b:false";
    case toml_integer:
        return "i:" + std::to_string(*toml_as_integer(v));
    case toml_float: {
        const double f = *toml_as_float(v);
        // NaN of either sign renders as "f:nan". %.17g keeps enough digits to tell doubles apart,
        // and short values stay short: 1000.5 prints as "1000.5".
        if (std::isnan(f)) return "f:nan";
        char buf[64];
        std::snprintf(buf, sizeof buf, "f:%.17g", f);
        return buf;
    }
    case toml_offset_date_time: {
        const auto* dt = static_cast<const toml_offset_dt*>(v->payload);
        return "odt:" + render_date(dt->date) + "T" + render_time(dt->time) +
               (dt->negative ? "-" : "+") + two(dt->offset_hours) + ":" + two(dt->offset_minutes);
    }
    case toml_local_date_time: {
        const auto* dt = static_cast<const toml_local_dt*>(v->payload);
        return "ldt:" + render_date(dt->date) + "T" + render_time(dt->time);
    }
    case toml_local_date:
        return "d:" + render_date(*static_cast<const orin::date*>(v->payload));
    case toml_local_time:
        return "t:" + render_time(*static_cast<const orin::time*>(v->payload));
    case toml_string: {
        const orin::xstr* s = toml_as_string(v);
        // Null data is turned into an empty C string before it reaches std::string, so a null
        // string renders as "s:".
        return "s:" + std::string(s->data == nullptr ? "" : s->data, s->size);
    }
    case toml_array:
        return "[" + render_list(toml_as_list(v)) + "]";
    case toml_array_of_tables:
        return "[[" + render_list(toml_as_list(v)) + "]]";
    case toml_table_value:
        return render_toml_table(toml_as_table(v));
    }
    // Reached only for a type value outside the cases listed above.
    return "?";
}

std::string render_toml_table(const toml_table* table) {
    std::string out = "{";
    bool first = true;
    // Insertion order: walk the values and find each one's key.
    for (std::uint64_t i = 0; i < table->values.size; ++i) {
        std::string key;
        for (auto* node = table->name_index.first(); node != nullptr; node = node->next()) {
            if (node->value == i) {
                key.assign(node->key.data, node->key.size);
            }
        }
        out += (first ? "" : ", ") + key + "=" + render_toml_value(table->values[i]);
        first = false;
    }
    return out + "}";
}

toml_outcome read_toml(const std::string& text) {
    std::unique_ptr<char[]> copy(new char[text.size()]);
    text.copy(copy.get(), text.size());
    toml_parser parser;
    toml_outcome outcome;
    testing::internal::CaptureStdout();
    // The capture covers only the read, so messages printed by the parser end up in printed
    // instead of the test log.
    outcome.read = parser.read(copy.get(), text.size());
    outcome.printed = testing::internal::GetCapturedStdout();
    // matched comes from the parser's match result even when the read failed, which separates
    // grammar rejections from failures while building the document.
    outcome.matched = parser.match() != nullptr;
    if (outcome.read) {
        outcome.document = render_toml_table(parser.document());
    }
    if (!outcome.matched) {
        // The copy's start is passed so the failure position can be measured against it. The
        // offset is set only when nothing matched and otherwise stays -1.
        outcome.error_offset = parser.error_offset(copy.get());
    }
    return outcome;
}

std::string mask_addresses(const std::string& text) {
    // Requires eight or more lowercase hex digits, so a short literal such as 0x1F inside a
    // message is left unchanged.
    return std::regex_replace(text, std::regex("0x[0-9a-f]{8,}"), "0xADDR");
}

}  // namespace vyr_test
