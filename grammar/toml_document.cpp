/*
 * Turns the token tree of a TOML match into nested toml_table and toml_value objects.
 * toml_build_document applies the top-level items in text order: a pair goes straight into the
 * root through insert_pair, a [table] header is checked by path_is_clear, resolved by walk and
 * filled by insert_section_pairs, and a [[table array]] header is handled by build_array_section,
 * which appends a fresh table to an array of tables. Values are built recursively by
 * convert_value, which calls back into insert_pair for inline tables. A path through an array of
 * tables enters its last element, and any failure discards the whole document.
 */
#include "grammar/toml_document.h"

#include <cstdio>

#include "grammar/toml_convert.h"
#include "grammar/toml_grammar_text.h"

namespace orin::toml {
namespace {

using orin::grammar::token;

using parts_list = orin::xvector<orin::xstr>;

// Pointer as an integer for the %llx conversions of the diagnostic messages.
unsigned long long address_of(const void* p) {
    return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p));
}

// Key length as the int that a %.*s precision takes.
int length_of(const orin::xstr& s) { return static_cast<int>(s.size); }

// Returns the first direct child of the given kind, scanning in order; deeper tokens are not
// searched.
const token* child_of_kind(const token* t, std::int16_t kind) {
    for (std::uint64_t i = 0; i < t->child_count(); ++i) {
        if (t->child(i)->kind == kind) {
            return t->child(i);
        }
    }
    return nullptr;
}

// The table a table or array-of-tables value leads into, or null.
toml_table* table_inside(toml_value* value) {
    if (value->type == toml_table_value) {
        return static_cast<toml_table*>(value->payload);
    }
    // An array of tables leads into its newest element. Lists of this type are made only in
    // build_array_section, which appends a table right after creating one, so size - 1 is a valid
    // index.
    if (value->type == toml_array_of_tables) {
        auto* list = static_cast<toml_value_list*>(value->payload);
        return static_cast<toml_table*>(list->data[list->size - 1]->payload);
    }
    return nullptr;
}

// Called only after toml_table_get found no entry for part, so the insert meets no duplicate and
// its result is not checked.
toml_table* insert_new_table(toml_table* table, const orin::xstr& part) {
    auto* inner = new toml_table;
    toml_table_insert(table, part, make_toml_table_value(inner));
    return inner;
}

// Follows parts[0..count) from `table`, creating missing tables.
toml_table* walk(toml_table* table, const parts_list& parts, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        const orin::xstr& part = parts[i];
        toml_value* value = toml_table_get(table, part.data, part.size);
        // A missing part gets a new empty table and the walk goes on inside it; e.g. for a.b.c = 1
        // in an empty root, walking [a, b] creates a and b, and insert_pair then puts c into b.
        if (value == nullptr) {
            table = insert_new_table(table, part);
            continue;
        }
        // An existing value must be a table or an array of tables; any other value (say a = 1
        // followed by a.b = 2) stops the walk with a message and null.
        toml_table* inner = table_inside(value);
        if (inner == nullptr) {
            std::printf("table@0x%08llx repeat with key %.*s\n", address_of(table),
                        length_of(part), part.data);
            return nullptr;
        }
        table = inner;
    }
    return table;
}

toml_value* convert_value(const token* t);

toml_value* convert_scalar(const token* t) {
    const std::int16_t kind = t->kind;
    // A plain string token is converted as one piece; an mstring holds several multi-line strings
    // whose converted bytes are appended one after another into the same xstr. The loop's kind
    // test makes it run zero times for a plain string.
    if (kind == token_kind(rule_string) || kind == token_kind(rule_mstring)) {
        toml_value* value = make_toml_value(toml_string);
        auto* text = static_cast<orin::xstr*>(value->payload);
        if (kind == token_kind(rule_string)) {
            convert_string(t->start, t->length, *text);
        }
        for (std::uint64_t i = 0; kind == token_kind(rule_mstring) && i < t->child_count(); ++i) {
            const token* part = t->child(i);
            if (part->kind == token_kind(rule_ml_basic_string) ||
                part->kind == token_kind(rule_ml_literal_string)) {
                convert_string(part->start, part->length, *text);
            }
        }
        return value;
    }
    if (kind == token_kind(rule_integer)) {
        toml_value* value = make_toml_value(toml_integer);
        *static_cast<std::int64_t*>(value->payload) = convert_integer(t);
        return value;
    }
    if (kind == token_kind(rule_float)) {
        toml_value* value = make_toml_value(toml_float);
        *static_cast<double*>(value->payload) = convert_float(t);
        return value;
    }
    if (kind == token_kind(rule_bool)) {
        // The grammar admits only true and false, so the first byte decides.
        toml_value* value = make_toml_value(toml_boolean);
        *static_cast<std::uint8_t*>(value->payload) = t->start[0] == 't' ? 1 : 0;
        return value;
    }
    // Null tells convert_value that this is no scalar, so it goes on to the date-time, array and
    // inline-table cases.
    return nullptr;
}

// The first child is taken as the date and the last as the time, so the separator between them is
// never read.
toml_local_dt convert_local_dt(const token* t) {
    const token* date = t->child(0);
    const token* time = t->child(t->child_count() - 1);
    return toml_local_dt{convert_date(date->start), convert_time(time->start, time->length)};
}

toml_value* convert_date_time(const token* t) {
    const std::int16_t kind = t->kind;
    if (kind == token_kind(rule_offset_dt)) {
        toml_value* value = make_toml_value(toml_offset_date_time);
        auto* dt = static_cast<toml_offset_dt*>(value->payload);
        const toml_local_dt local = convert_local_dt(t->child(0));
        const token* offset = t->child(t->child_count() - 1);
        dt->date = local.date;
        dt->time = local.time;
        // Z keeps the zero offset and non-negative sign of the value-initialised payload.
        // Otherwise the text is a sign then HH:MM at fixed positions: +05:30 gives negative 0,
        // hours 0*10+5 = 5, minutes 3*10+0 = 30.
        if (offset->start[0] != 'Z') {
            const char* p = offset->start;
            dt->negative = p[0] == '-' ? 1 : 0;
            dt->offset_hours = static_cast<std::uint8_t>((p[1] - '0') * 10 + (p[2] - '0'));
            dt->offset_minutes = static_cast<std::uint8_t>((p[4] - '0') * 10 + (p[5] - '0'));
        }
        return value;
    }
    if (kind == token_kind(rule_local_dt)) {
        toml_value* value = make_toml_value(toml_local_date_time);
        *static_cast<toml_local_dt*>(value->payload) = convert_local_dt(t);
        return value;
    }
    if (kind == token_kind(rule_local_date)) {
        toml_value* value = make_toml_value(toml_local_date);
        *static_cast<orin::date*>(value->payload) = convert_date(t->start);
        return value;
    }
    if (kind == token_kind(rule_local_time)) {
        toml_value* value = make_toml_value(toml_local_time);
        *static_cast<orin::time*>(value->payload) = convert_time(t->start, t->length);
        return value;
    }
    return nullptr;
}

toml_value* convert_array(const token* t) {
    toml_value* value = make_toml_value(toml_array);
    auto* list = static_cast<toml_value_list*>(value->payload);
    for (std::uint64_t i = 0; i < t->child_count(); ++i) {
        const token* element = t->child(i);
        // Brackets, commas and whitespace are skipped; each value token holds the alternative it
        // matched as child 0.
        if (element->kind != token_kind(rule_value)) {
            continue;
        }
        toml_value* converted = convert_value(element->child(0));
        // Elements already pushed belong to the list, so freeing the array frees them too.
        if (converted == nullptr) {
            free_toml_value(value);
            return nullptr;
        }
        list->push_back(converted);
    }
    return value;
}

bool insert_pair(toml_table* target, const token* pair, bool with_messages);

toml_value* convert_inline_table(const token* t) {
    auto* table = new toml_table;
    toml_value* value = make_toml_table_value(table);
    for (std::uint64_t i = 0; i < t->child_count(); ++i) {
        const token* pair = t->child(i);
        // Inline pairs print repeat-key messages; a repeated key or a failed value drops the whole
        // inline table.
        if (pair->kind == token_kind(rule_inline_kvp) && !insert_pair(table, pair, true)) {
            free_toml_value(value);
            return nullptr;
        }
    }
    return value;
}

toml_value* convert_value(const token* t) {
    if (toml_value* value = convert_scalar(t)) {
        return value;
    }
    if (toml_value* value = convert_date_time(t)) {
        return value;
    }
    if (t->kind == token_kind(rule_array)) {
        return convert_array(t);
    }
    if (t->kind == token_kind(rule_inline_table)) {
        return convert_inline_table(t);
    }
    // Reached for a kind none of the converters handles; the caller sees null and fails.
    std::printf("unknow type: %d\n", static_cast<int>(t->kind));
    return nullptr;
}

// Inserts a key/value pair (rule kvp or inline_kvp) into `target`, creating
// the tables its dotted key runs through.
bool insert_pair(toml_table* target, const token* pair, bool with_messages) {
    const token* key = child_of_kind(pair, token_kind(rule_key));
    const token* value_token = child_of_kind(pair, token_kind(rule_value));
    // A value token without children cannot be converted, so the pair is refused before any table
    // is created.
    if (key == nullptr || value_token == nullptr || value_token->child_count() == 0) {
        return false;
    }
    parts_list parts;
    key_parts(key, parts);
    // Every part but the last names a parent table, found or created; for a one-part key the walk
    // does nothing.
    toml_table* table = walk(target, parts, parts.size - 1);
    if (table == nullptr) {
        return false;
    }
    const orin::xstr& last = parts[parts.size - 1];
    // Checked before converting, so no value is built only to be thrown away. Top-level pairs pass
    // with_messages false and fail silently here, while walk prints its messages either way.
    if (toml_table_contains(table, last)) {
        if (with_messages) {
            std::printf("table@0x%08llx repeat key %.*s\n", address_of(table), length_of(last),
                        last.data);
        }
        return false;
    }
    toml_value* value = convert_value(value_token->child(0));
    if (value == nullptr) {
        // Tables created by walk stay in place; the caller's failure path frees them with
        // everything else.
        return false;
    }
    toml_table_insert(table, last, value);
    return true;
}

// Inserts every key/value pair among the section's children.
bool insert_section_pairs(toml_table* section, const token* t) {
    for (std::uint64_t i = 0; i < t->child_count(); ++i) {
        const token* pair = t->child(i);
        // Only kvp children are pairs; whitespace and comment children are skipped. The first bad
        // pair fails the section and, through build_item, the document.
        if (pair->kind == token_kind(rule_kvp) && !insert_pair(section, pair, true)) {
            return false;
        }
    }
    return true;
}

// True when the header's path runs only through tables (or stops at a
// missing part).
bool path_is_clear(toml_table* table, const parts_list& parts) {
    // Stops at the first missing part, since walk will create it and everything after it. A header
    // naming an existing table passes, and its pairs are then added to that table.
    for (const orin::xstr& part : parts) {
        toml_value* value = toml_table_get(table, part.data, part.size);
        if (value == nullptr) {
            return true;
        }
        table = table_inside(value);
        if (table == nullptr) {
            return false;
        }
    }
    return true;
}

bool build_table_section(toml_table* root, const token* t) {
    const token* key = child_of_kind(t, token_kind(rule_key));
    if (key == nullptr) {
        return false;
    }
    parts_list parts;
    key_parts(key, parts);
    // Checked before walk so the message shows the whole header key as written, not just the
    // failing part.
    if (!path_is_clear(root, parts)) {
        std::printf("table@0x%08llx repeat with: %.*s\n", address_of(root),
                    static_cast<int>(key->length), key->start);
        return false;
    }
    // Walks every part, the last included, so the section table itself is found or created.
    toml_table* section = walk(root, parts, parts.size);
    return section != nullptr && insert_section_pairs(section, t);
}

toml_table* append_element(toml_value* array) {
    auto* table = new toml_table;
    static_cast<toml_value_list*>(array->payload)->push_back(make_toml_table_value(table));
    return table;
}

bool build_array_section(toml_table* root, const token* t) {
    const token* key = child_of_kind(t, token_kind(rule_key));
    if (key == nullptr) {
        return false;
    }
    parts_list parts;
    key_parts(key, parts);
    toml_table* table = root;
    for (std::uint64_t i = 0; i < parts.size; ++i) {
        const orin::xstr& part = parts[i];
        // For [[a.b.c]], a and b must already exist as tables or arrays of tables; only c may be
        // missing, and then it is created as a new array of tables.
        const bool is_last = i + 1 == parts.size;
        toml_value* value = toml_table_get(table, part.data, part.size);
        if (value == nullptr && !is_last) {
            std::printf("table/tab_array@0x%08llx is missed with key %.*s\n", address_of(table),
                        length_of(part), part.data);
            return false;
        }
        // This message is printed on success too, with the address of the new list.
        if (value == nullptr) {
            toml_value* array = make_toml_value(toml_array_of_tables);
            std::printf("table_array@0x%08llx insert tab_array %.*s, pointer is: 0x%08llx\n",
                        address_of(table), length_of(part), part.data, address_of(array->payload));
            toml_table_insert(table, part, array);
            table = append_element(array);
        } else if (value->type == toml_table_value && !is_last) {
            table = static_cast<toml_table*>(value->payload);
        } else if (value->type == toml_table_value) {
            std::printf("table_array@0x%08llx is conflict as table with key %.*s\n",
                        address_of(table), length_of(part), part.data);
            return false;
        } else if (value->type == toml_array_of_tables) {
            // Last part: another element for the existing array. Inner part: descend into its
            // newest element, so [[a]] then [[a.b]] puts b under the latest a.
            table = is_last ? append_element(value) : table_inside(value);
        } else {
            std::printf("table@0x%08llx repeat with key %.*s\n", address_of(table),
                        length_of(part), part.data);
            return false;
        }
    }
    return insert_section_pairs(table, t);
}

bool build_item(toml_table* root, const token* item) {
    if (item->kind == token_kind(rule_kvp)) {
        return insert_pair(root, item, false);
    }
    if (item->kind == token_kind(rule_table)) {
        return build_table_section(root, item);
    }
    if (item->kind == token_kind(rule_tab_array)) {
        return build_array_section(root, item);
    }
    // Other top-level children, such as whitespace and comments, add nothing.
    return true;
}

}  // namespace

toml_table* toml_build_document(const token* root) {
    auto* document = new toml_table;
    for (std::uint64_t i = 0; i < root->child_count(); ++i) {
        // Items are applied in text order, so a header's parents must come from earlier items; the
        // first failure frees everything built so far and yields null.
        if (!build_item(document, root->child(i))) {
            free_toml_table(document);
            return nullptr;
        }
    }
    return document;
}

}  // namespace orin::toml
