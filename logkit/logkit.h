/* The logging library's C interface: twenty functions with plain names.
 *
 * A host switches logging on, points it at one of its sinks, picks the prefix
 * fields and the lowest level, then writes from any thread. Level lines
 * ("[" prefix fields "|" coloured level "] " message) go to exactly one sink,
 * the first set of: UDP socket, TCP socket, log file, console. Plain text
 * (log_it) goes to the log file, else the console. Every function holds the
 * library's one mutex for its whole run, so lines never interleave and each
 * carries its own counter value. Flags: zero is off, anything else on.
 * Formats follow the library's own printf-like rules, not the C runtime's. */
#ifndef LOGKIT_LOGKIT_H
#define LOGKIT_LOGKIT_H

#include <stdint.h>

#define LOGKIT_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* Plain text; answers its length in bytes, 0 while disabled or for a null
 * format. */
LOGKIT_API int log_it(const char* format, ...);

/* Level lines at levels 0 (info) to 4 (fatl); answer the line's length, or 0
 * when disabled, below the minimum level, or for a null format. */
LOGKIT_API int log_info(const char* format, ...);
LOGKIT_API int log_note(const char* format, ...);
LOGKIT_API int log_warn(const char* format, ...);
LOGKIT_API int log_error(const char* format, ...);
LOGKIT_API int log_fatal(const char* format, ...);

/* Master switch; writes its own line when switching on. */
LOGKIT_API void set_enable(unsigned char flag);
/* Bytes of the line buffer (default 1024); a line holds max - 1 bytes. */
LOGKIT_API void set_max(int size);
LOGKIT_API void set_flush(unsigned char flag);
LOGKIT_API void set_with_hex(unsigned char flag);
LOGKIT_API void set_auto_endline(unsigned char flag);
/* Appends to the file named by `length` (0..255) bytes of `path`; a file that
 * cannot be opened leaves the current one. Nothing while disabled. */
LOGKIT_API void set_log2file(const char* path, int length);
/* 0: this process's console, -1: no console output, other: that process's
 * console (standard output here). Nothing while disabled. */
LOGKIT_API void set_log2cmd(int64_t target);
/* Connect the TCP or UDP sink to dotted IPv4 `ip` and `port` once; a failed
 * attempt can be repeated. Nothing while disabled. */
LOGKIT_API void set_log2tcp(const char* ip, uint16_t port);
LOGKIT_API void set_log2udp(const char* ip, uint16_t port);
/* Level lines below `level` are dropped (default 0). */
LOGKIT_API void set_mini_level(int level);
/* Prefix fields: thread id, elapsed time, date-time (on by default), counter. */
LOGKIT_API void set_thread(unsigned char flag);
LOGKIT_API void set_cpu(unsigned char flag);
LOGKIT_API void set_time(unsigned char flag);
LOGKIT_API void set_count(unsigned char flag);

#ifdef __cplusplus
}
#endif

#endif /* LOGKIT_LOGKIT_H */
