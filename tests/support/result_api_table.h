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
#include <string.h>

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

/* A value of one element type, for the hosts' column-type checks. */
typedef struct {
    const char* name;     /* the type's name */
    const char* text;     /* a value as a command writes it (quoted when it holds a blank) */
    const char* read_as;  /* the value as result_cell_text reads it back */
    int type, size, sign; /* its column's val_type, val_size and val_sign */
} element_sample;

/* One sample of each of the 14 element types; *count gets their number. */
static inline const element_sample* element_samples(size_t* count) {
    static const element_sample samples[] = {
        {"i08", "-5", "-5", 0, 1, 0},
        {"i16", "-300", "-300", 0, 2, 0},
        {"i32", "-70000", "-70000", 0, 4, 0},
        {"i64", "-5000000000", "-5000000000", 0, 8, 0},
        {"u08", "250", "250", 0, 1, 1},
        {"u16", "60000", "60000", 0, 2, 1},
        {"u32", "4000000000", "4000000000", 0, 4, 1},
        {"u64", "18446744073709551615", "18446744073709551615", 0, 8, 1},
        {"float", "1.5", "1.5", 1, 4, 1},
        {"double", "-0.25", "-0.25", 1, 8, 1},
        {"string", "abc", "abc", 2, 8, 1},
        {"date", "2024-02-29", "2024-02-29", 3, 8, 1},
        {"time", "13:14:15.5", "13:14:15.500000000", 4, 8, 1},
        {"datetime", "\"2024-02-29 13:14:15.5\"", "2024-02-29 13:14:15.500000000", 5, 8, 1},
    };
    *count = sizeof samples / sizeof samples[0];
    return samples;
}

/* 1 iff `set` holds one row of one column, `column` (its column 0, reached
 * through col_of) has the sample's type, width and sign, and its cell reads
 * as the sample's read_as; else 0, the difference told on standard error. */
static inline int holds_sample(const result_api_table* api, const result_set* set, const result_column* column,
                               const element_sample* sample) {
    if (set == NULL || api->cols_of(set) != 1 || api->rows_of(set) != 1) {
        fprintf(stderr, "%s: not one row of one column\n", sample->name);
        return 0;
    }
    if (api->val_type(column) != sample->type || api->val_size(column) != sample->size ||
        api->val_sign(column) != sample->sign) {
        fprintf(stderr, "%s: type %d size %d sign %d\n", sample->name, api->val_type(column), api->val_size(column),
                api->val_sign(column));
        return 0;
    }
    char text[400];
    result_cell_text(api, column, api->at(0, 0, set), text, sizeof text);
    if (strcmp(text, sample->read_as) == 0) return 1;
    fprintf(stderr, "%s: %s, expected %s\n", sample->name, text, sample->read_as);
    return 0;
}

#endif /* VYR_TEST_RESULT_API_TABLE_H */
