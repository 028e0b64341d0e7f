/* The C result API: the readers of a command's answer, its console table
 * and its release, exported by every library that answers result sets
 * (libvyr_embed.so, see embed/vyr_embed.h; libvyr_client_lib.so, see
 * client/vyr_client.h). The library's own header declares how a set is
 * obtained.
 *
 * Ownership: a set answered by a library belongs to the caller until del_datas.
 * Column, name and cell pointers point into their set and die with it; the
 * bytes as_str copies out belong to the caller (release them with free).
 * Failures answer NULL, 0 or -1; no call reads past the set's arrays.
 * Threads: any number of threads may read one set, but del_datas must not run while another thread
 * reads that set; print writes to the process's standard output and must
 * not run on two threads at once. */
#ifndef VYR_RESULT_API_H
#define VYR_RESULT_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VYR_API __attribute__((visibility("default")))

/* Opaque to the host: reached only through the calls below. */
typedef struct vyr_result_set result_set;
typedef struct vyr_result_column result_column;
typedef struct vyr_result_cell result_cell;

/* Releases a set and everything in it; NULL is ignored. */
VYR_API void del_datas(result_set* set);

/* Rows of the set (its first column's), 0 for NULL or a set without columns. */
VYR_API uint64_t rows_of(const result_set* set);
/* Columns of the set, 0 for NULL. */
VYR_API uint64_t cols_of(const result_set* set);
/* The name bytes of column `index` (a NUL follows them) with their count in
 * *length_out. NULL for a NULL set or an index outside 0..cols-1 (then
 * *length_out is not written) and for a column without a name (then
 * *length_out is 0). */
VYR_API const char* col_name(int* length_out, const result_set* set, int index);

/* Byte width of the column's values from its size code: 1, 2, 4 or 8 (8 for
 * strings and the date family); 0 for NULL. */
VYR_API int val_size(const result_column* column);
/* Value class: 0 integer, 1 floating, 2 string, 3 date, 4 time, 5 datetime;
 * -1 for any other class or NULL. */
VYR_API int val_type(const result_column* column);
/* 0 for signed integers, 1 for every other class; -1 for NULL. */
VYR_API int val_sign(const result_column* column);

/* The cell at (row, column), or NULL for a NULL set, a column outside the
 * set, or a row outside that column. */
VYR_API const result_cell* at(uint64_t row, uint64_t column, const result_set* set);

/* Cell readers: the value at the start of the cell's value bytes with the
 * reader's width (signed and unsigned twins answer the same bits). Pick the
 * reader by val_type, val_size and val_sign. A NULL cell answers 0. */
VYR_API int8_t as_int8(const result_cell* cell);
VYR_API uint8_t as_uint8(const result_cell* cell);
VYR_API int16_t as_int16(const result_cell* cell);
VYR_API uint16_t as_uint16(const result_cell* cell);
VYR_API int32_t as_int32(const result_cell* cell);
VYR_API uint32_t as_uint32(const result_cell* cell);
VYR_API int64_t as_int64(const result_cell* cell);
VYR_API uint64_t as_uint64(const result_cell* cell);
VYR_API float as_float(const result_cell* cell);
VYR_API double as_double(const result_cell* cell);

/* Copies the cell's string into new malloc'ed bytes (no NUL added): *out
 * gets them, *length_out their count. A cell without a string gives a
 * 0-byte allocation and 0. When the memory cannot be had, or cell is NULL,
 * *out is NULL and *length_out 0. */
VYR_API void as_str(char** out, uint64_t* length_out, const result_cell* cell);

/* Date part (value bytes 0-3) and time part (bytes 4-10) of a cell; they
 * also read the parts of a datetime cell. A NULL cell gives zeros. */
VYR_API void as_date(int* year, int* month, int* day, const result_cell* cell);
VYR_API void as_time(int* hour, int* minute, int* second, int* fraction, const result_cell* cell);
VYR_API void as_datetime(int* year, int* month, int* day, int* hour, int* minute, int* second, int* fraction,
                         const result_cell* cell);

/* Prints the set as a console table on standard output; NULL is ignored. */
VYR_API void print(const result_set* set);

#ifdef __cplusplus
}
#endif

#endif /* VYR_RESULT_API_H */
