/* C interface of the embedded engine library (libvyr_embed.so): run a text
 * command with exec, reach a column with col_of, and read, print and
 * release the answer with the result API (embed/vyr_result_api.h).
 * Threads: exec may run on any number of threads at once. */
#ifndef VYR_EMBED_H
#define VYR_EMBED_H

#include "embed/vyr_result_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Runs the command text[0, length) on the library's database. The answer
 * set, or NULL when the command failed or was refused, or when text is
 * NULL or length is 0 or negative. */
VYR_API result_set* exec(const char* text, int length);

/* Column `index`, or NULL for a NULL set or an index outside 0..cols-1. */
VYR_API const result_column* col_of(const result_set* set, int index);

#ifdef __cplusplus
}
#endif

#endif /* VYR_EMBED_H */
