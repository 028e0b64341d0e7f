/* C interface of the network client library (libvyr_client_lib.so): log in
 * to a vyr_server with connect_to_server, run text commands on it with exec,
 * log out with exit_to_server, and read, print and release the answers with
 * the result API (embed/vyr_result_api.h; this library has no col_of).
 *
 * Threads: each calling thread has a connection of its own; the calls of
 * one connection come from one thread, in the order connect_to_server, any
 * number of exec, exit_to_server. Threads never share a connection.
 * Messages: failures are answered (false or NULL) and described on standard
 * output. No call throws. */
#ifndef VYR_CLIENT_H
#define VYR_CLIENT_H

#include <stdbool.h>

#include "embed/vyr_result_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Connects this thread to the server at the dotted IPv4 address `ip` and
 * `port` (its low 16 bits) and logs in with `user` and `password`
 * (zero-terminated; NULL counts as empty). A connection this thread still
 * holds is logged out and closed first. true iff the server accepted the
 * login. false: nothing listens there, the address is unreadable, the login
 * was refused or its answer was bad. After a refused login the connection
 * stays open until exit_to_server, which logs it out. */
VYR_API bool connect_to_server(const char* ip, int port, const char* user, const char* password);

/* Runs the command text[0, length) on the server through this thread's
 * connection and answers its result set, which the caller releases with
 * del_datas. NULL: the server refused the command (the connection stays
 * usable), the thread is not logged in, text is NULL with a length above 0,
 * length is negative, the answer was malformed, or the connection failed
 * (it is then closed and every later exec answers NULL). A length of 0
 * sends the empty command. */
VYR_API result_set* exec(const char* text, int length);

/* Logs this thread's connection out and closes it; answers true, also when
 * the thread holds no connection or a failure has closed it. */
VYR_API bool exit_to_server(void);

#ifdef __cplusplus
}
#endif

#endif /* VYR_CLIENT_H */
