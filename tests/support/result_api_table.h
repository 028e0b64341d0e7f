/* The C result API as a C host reaches it through dlsym: a table of the
 * readers that every library answering result sets exports, and the loop
 * that fills a table of named symbols from a loaded library. Header-only
 * (static functions), for the C hosts of the shared libraries. Include it
 * after the library's own header, which declares the opaque types. */
#ifndef VYR_TEST_RESULT_API_TABLE_H
#define VYR_TEST_RESULT_API_TABLE_H

#include <dlfcn.h>
#include <inttypes.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

typedef struct {
    void (*del_datas)(result_set*);
    uint64_t (*rows_of)(const result_set*);
    uint64_t (*cols_of)(const result_set*);
    const char* (*col_name)(int*, const result_set*, int);
    const result_cell* (*at)(uint64_t, uint64_t, const result_set*);
    int (*val_size)(const result_column*);
    int (*val_type)(const result_column*);
    int (*val_sign)(const result_column*);
    int8_t (*as_int8)(const result_cell*);
    uint8_t (*as_uint8)(const result_cell*);
    int16_t (*as_int16)(const result_cell*);
    uint16_t (*as_uint16)(const result_cell*);
    int32_t (*as_int32)(const result_cell*);
    uint32_t (*as_uint32)(const result_cell*);
    int64_t (*as_int64)(const result_cell*);
    uint64_t (*as_uint64)(const result_cell*);
    float (*as_float)(const result_cell*);
    double (*as_double)(const result_cell*);
    void (*as_str)(char**, uint64_t*, const result_cell*);
    void (*as_date)(int*, int*, int*, const result_cell*);
    void (*as_time)(int*, int*, int*, int*, const result_cell*);
    void (*as_datetime)(int*, int*, int*, int*, int*, int*, int*, const result_cell*);
    void (*print)(const result_set*);
} result_api_table;

/* An export and the pointer it fills. */
typedef struct {
    const char* name;
    void** slot;
} named_symbol;

/* Fills every slot from `library`; 0 (each missing name reported on
 * standard error) unless all were found. */
static int load_symbols(void* library, const named_symbol* names, size_t count) {
    int all = 1;
    for (size_t i = 0; i < count; ++i) {
        *names[i].slot = dlsym(library, names[i].name);
        if (*names[i].slot == NULL) {
            fprintf(stderr, "missing export %s\n", names[i].name);
            all = 0;
        }
    }
    return all;
}

/* Fills `api` from `library`; 0 when an export is missing. A library
 * without as_int8 (libvyr_bin_embed.so) is loaded with with_as_int8 0 and
 * leaves that slot NULL. */
static int load_result_api(void* library, result_api_table* api, int with_as_int8) {
    api->as_int8 = NULL;
    if (with_as_int8) {
        const named_symbol int8[] = {{"as_int8", (void**)&api->as_int8}};
        if (!load_symbols(library, int8, 1)) return 0;
    }
    const named_symbol names[] = {
        {"del_datas", (void**)&api->del_datas}, {"rows_of", (void**)&api->rows_of},
        {"cols_of", (void**)&api->cols_of},     {"col_name", (void**)&api->col_name},
        {"at", (void**)&api->at},               {"val_size", (void**)&api->val_size},
        {"val_type", (void**)&api->val_type},   {"val_sign", (void**)&api->val_sign},
        {"as_uint8", (void**)&api->as_uint8},
        {"as_int16", (void**)&api->as_int16},   {"as_uint16", (void**)&api->as_uint16},
        {"as_int32", (void**)&api->as_int32},   {"as_uint32", (void**)&api->as_uint32},
        {"as_int64", (void**)&api->as_int64},   {"as_uint64", (void**)&api->as_uint64},
        {"as_float", (void**)&api->as_float},   {"as_double", (void**)&api->as_double},
        {"as_str", (void**)&api->as_str},       {"as_date", (void**)&api->as_date},
        {"as_time", (void**)&api->as_time},     {"as_datetime", (void**)&api->as_datetime},
        {"print", (void**)&api->print},
    };
    return load_symbols(library, names, sizeof names / sizeof names[0]);
}

/* The cell's value as text in text[0, size), the reader chosen by the
 * column's type: integers in decimal, floats with %g, strings as their
 * bytes, dates as YYYY-MM-DD, times as HH:MM:SS.fraction, datetimes as
 * date, blank, time. A signed one-byte cell is read with as_int8, or as the
 * bits of as_uint8 when the library has no as_int8. */
static inline void result_cell_text(const result_api_table* api, const result_column* column, const result_cell* cell,
                                    char* text, size_t size) {
    int year, month, day, hour, minute, second, fraction;
    const int is_signed = api->val_sign(column) == 0;
    text[0] = '\0';
    switch (api->val_type(column)) {
        case 0:
            switch (api->val_size(column)) {
                case 1:
                    if (!is_signed) snprintf(text, size, "%u", api->as_uint8(cell));
                    else if (api->as_int8 != NULL) snprintf(text, size, "%d", api->as_int8(cell));
                    else snprintf(text, size, "%d", (int8_t)api->as_uint8(cell));
                    break;
                case 2: is_signed ? snprintf(text, size, "%d", api->as_int16(cell)) : snprintf(text, size, "%u", api->as_uint16(cell)); break;
                case 4: is_signed ? snprintf(text, size, "%" PRId32, api->as_int32(cell)) : snprintf(text, size, "%" PRIu32, api->as_uint32(cell)); break;
                default: is_signed ? snprintf(text, size, "%" PRId64, api->as_int64(cell)) : snprintf(text, size, "%" PRIu64, api->as_uint64(cell)); break;
            }
            break;
        case 1:
            if (api->val_size(column) == 4) snprintf(text, size, "%g", api->as_float(cell));
            else snprintf(text, size, "%g", api->as_double(cell));
            break;
        case 2: {
            char* bytes = NULL;
            uint64_t length = 0;
            api->as_str(&bytes, &length, cell);
            snprintf(text, size, "%.*s", (int)length, bytes);
            free(bytes);
            break;
        }
        case 3:
            api->as_date(&year, &month, &day, cell);
            snprintf(text, size, "%04d-%02d-%02d", year, month, day);
            break;
        case 4:
            api->as_time(&hour, &minute, &second, &fraction, cell);
            snprintf(text, size, "%02d:%02d:%02d.%d", hour, minute, second, fraction);
            break;
        case 5:
            api->as_datetime(&year, &month, &day, &hour, &minute, &second, &fraction, cell);
            snprintf(text, size, "%04d-%02d-%02d %02d:%02d:%02d.%d", year, month, day, hour, minute, second, fraction);
            break;
        default: break;
    }
}

#endif /* VYR_TEST_RESULT_API_TABLE_H */
