/*
 * Owns the storage of TOML values: each toml_value pairs a type with a heap payload whose C++ type
 * follows from that type, made by make_toml_value and read back through the toml_as_ accessors,
 * which return null on a type mismatch. Tables keep their values in a vector and map each key to
 * its index through name_index. Freeing is iterative: release_all pops values off an explicit
 * pending stack and release_payload pushes the children of arrays and tables, so nesting depth
 * does not grow the call stack.
 */
#include "grammar/toml_value.h"

#include <cstring>
#include <vector>

namespace orin::toml {
namespace {

// Frees a value's own payload; values it holds are handed to `pending`.
void release_payload(toml_value* value, std::vector<toml_value*>& pending) {
    switch (value->type) {
    case toml_boolean:
        delete static_cast<std::uint8_t*>(value->payload);
        break;
    case toml_integer:
        delete static_cast<std::int64_t*>(value->payload);
        break;
    case toml_float:
        delete static_cast<double*>(value->payload);
        break;
    case toml_offset_date_time:
        delete static_cast<toml_offset_dt*>(value->payload);
        break;
    case toml_local_date_time:
        delete static_cast<toml_local_dt*>(value->payload);
        break;
    case toml_local_date:
        delete static_cast<orin::date*>(value->payload);
        break;
    case toml_local_time:
        delete static_cast<orin::time*>(value->payload);
        break;
    case toml_string:
        delete static_cast<orin::xstr*>(value->payload);
        break;
    case toml_array:
    case toml_array_of_tables: {
        auto* list = static_cast<toml_value_list*>(value->payload);
        // Child values are queued rather than freed here; only the list itself is deleted.
        pending.insert(pending.end(), list->begin(), list->end());
        delete list;
        break;
    }
    case toml_table_value: {
        auto* table = static_cast<toml_table*>(value->payload);
        pending.insert(pending.end(), table->values.begin(), table->values.end());
        delete table;
        break;
    }
    default:
        break;
    }
}

void release_all(std::vector<toml_value*>& pending) {
    // Each value is freed after its payload, and its queued children are handled in later rounds
    // of the loop.
    while (!pending.empty()) {
        toml_value* value = pending.back();
        pending.pop_back();
        release_payload(value, pending);
        delete value;
    }
}

}  // namespace

toml_value* make_toml_value(toml_type type) {
    void* payload = nullptr;
    switch (type) {
    case toml_boolean: payload = new std::uint8_t(0); break;
    case toml_integer: payload = new std::int64_t(0); break;
    case toml_float: payload = new double(0.0); break;
    case toml_offset_date_time: payload = new toml_offset_dt{}; break;
    case toml_local_date_time: payload = new toml_local_dt{}; break;
    case toml_local_date: payload = new orin::date{}; break;
    case toml_local_time: payload = new orin::time{}; break;
    case toml_string: payload = new orin::xstr; break;
    case toml_array:
    case toml_array_of_tables: payload = new toml_value_list; break;
    case toml_table_value: payload = new toml_table; break;
    }
    return new toml_value{payload, type};
}

toml_value* make_toml_table_value(toml_table* table) {
    return new toml_value{table, toml_table_value};
}

const std::uint8_t* toml_as_boolean(const toml_value* v) {
    return v != nullptr && v->type == toml_boolean ? static_cast<std::uint8_t*>(v->payload)
                                                   : nullptr;
}

const std::int64_t* toml_as_integer(const toml_value* v) {
    return v != nullptr && v->type == toml_integer ? static_cast<std::int64_t*>(v->payload)
                                                   : nullptr;
}

const double* toml_as_float(const toml_value* v) {
    return v != nullptr && v->type == toml_float ? static_cast<double*>(v->payload) : nullptr;
}

const orin::xstr* toml_as_string(const toml_value* v) {
    return v != nullptr && v->type == toml_string ? static_cast<orin::xstr*>(v->payload)
                                                  : nullptr;
}

const toml_table* toml_as_table(const toml_value* v) {
    return v != nullptr && v->type == toml_table_value ? static_cast<toml_table*>(v->payload)
                                                       : nullptr;
}

const toml_value_list* toml_as_list(const toml_value* v) {
    return v != nullptr && (v->type == toml_array || v->type == toml_array_of_tables)
               ? static_cast<toml_value_list*>(v->payload)
               : nullptr;
}

toml_value* toml_table_get(const toml_table* table, const char* key, std::uint64_t length) {
    if (table == nullptr) {
        return nullptr;
    }
    // name_index is searched with an xstr, so the key bytes are copied into one; a zero length
    // leaves it empty.
    orin::xstr probe;
    probe.resize(length, 0);
    if (length > 0) {
        std::memcpy(probe.data, key, length);
    }
    const auto* node = table->name_index.find(probe);
    // The index node holds a position in values.
    return node == nullptr ? nullptr : table->values[node->value];
}

toml_value* toml_table_get(const toml_table* table, const char* key) {
    return toml_table_get(table, key, std::strlen(key));
}

bool toml_table_contains(const toml_table* table, const orin::xstr& key) {
    return table->name_index.find(key) != nullptr;
}

bool toml_table_insert(toml_table* table, const orin::xstr& key, toml_value* value) {
    if (toml_table_contains(table, key)) {
        return false;
    }
    // The value is pushed first so its index is values.size - 1; if the index insert fails, it is
    // popped again and stays with the caller.
    table->values.push_back(value);
    if (!table->name_index.insert(key, table->values.size - 1)) {
        table->values.resize(table->values.size - 1);
        return false;
    }
    return true;
}

void free_toml_table(toml_table* table) {
    if (table == nullptr) {
        return;
    }
    // Children are copied out before the table is deleted, then released with their own
    // descendants.
    std::vector<toml_value*> pending(table->values.begin(), table->values.end());
    delete table;
    release_all(pending);
}

void free_toml_value(toml_value* value) {
    if (value == nullptr) {
        return;
    }
    std::vector<toml_value*> pending{value};
    release_all(pending);
}

}  // namespace orin::toml
