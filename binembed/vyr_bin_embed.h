/* C interface of the embedded binary engine (libvyr_bin_embed.so): run a
 * binary-engine command given as record bytes (exec_b), hex text (exec_h),
 * words (exec_p) or numeric text (gen_and_run), or turn numeric text into a
 * record without running it (gen); read, print and release the answers
 * with the result API (embed/vyr_result_api.h) and col_of. This library
 * exports no as_int8 (read a one-byte cell with as_uint8) and no exec.
 *
 * Loading the library prints its banner, installs its SIGINT, SIGTERM,
 * SIGHUP, SIGSEGV, SIGABRT and SIGILL handlers for the whole process, builds
 * its database and runs "init.qdr.bin" (hex commands, one per line) from
 * the current directory. Unloading prints "exit!", puts the host's previous
 * signal handlers back and releases the database: no call may run then.
 *
 * Ownership: a set answered here belongs to the caller until del_datas; the
 * block gen stores belongs to the caller until free.
 * Threads: every call may run on any number of threads at once; each
 * command takes the database lock in its own mode. */
#ifndef VYR_BIN_EMBED_H
#define VYR_BIN_EMBED_H

#include <stdbool.h>

#include "embed/vyr_result_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Runs the record bytes[0, length): byte 0 is the command code (0 get,
 * 1 set, 2 kvs, 3 ins, 4 del, 5 erase, 6 restore, 7 backup, 8 clear,
 * 9 create), the rest its body. The answer set, or NULL when the command
 * failed or was refused, or when bytes is NULL or length is 0 or negative. */
VYR_API result_set* exec_b(const unsigned char* bytes, int length);

/* Runs the record written as hex text (two digits per byte, either case;
 * decoding ends at the first pair that is not hexadecimal, and an odd last
 * character is ignored). NULL as exec_b, and when no byte decodes. */
VYR_API result_set* exec_h(const char* text, int length);

/* Runs a command in words ("create map i32 string", "ins 0 7 hello",
 * "get 0 all"); parameter types come from the container it names. NULL as
 * exec_b, and when the words build no command. */
VYR_API result_set* exec_p(const char* text, int length);

/* Turns numeric text ("gen 0 5 3 4 7": a leading word, then the command
 * code and its numbers and values) into the record's bytes, or its hex text
 * when hex is true, or a usage text (starting with the letter b) when the
 * words form no command: "bad command type\n" also for a NULL text or a
 * negative length. Stores a new malloc'ed block (no NUL added) in *out and
 * answers its byte count; release it with free. When the block cannot be
 * allocated, or out is NULL, nothing is stored in a block: *out (if out is
 * not NULL) is NULL and the answer 0. Reads no database. */
VYR_API int gen(const char* text, int length, bool hex, void** out);

/* gen's record, run at once. NULL as exec_b, and when the text forms no
 * command. */
VYR_API result_set* gen_and_run(const char* text, int length);

/* Column `index`, or NULL for a NULL set or an index outside 0..cols-1. */
VYR_API const result_column* col_of(const result_set* set, int index);

#ifdef __cplusplus
}
#endif

#endif /* VYR_BIN_EMBED_H */
