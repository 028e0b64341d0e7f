/* A C host of libvyr_client_lib.so: loads it by its name with dlopen (the
 * loader's search path finds it), checks that every export of the client's
 * C API is there and that col_of is not, and checks the calls made out of
 * order. Given "port user password" it then runs a session against the
 * vyr_server listening on 127.0.0.1 at that port, whose configuration
 * knows the user: a wrong password, then a login, commands of several
 * types read back through the result API, a refused command, and the
 * logout. Exits 0 when every check holds; each failed check is reported on
 * standard error. */
#include <dlfcn.h>
#include <inttypes.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "client/vyr_client.h"
#include "tests/support/result_api_table.h"

static result_api_table api;
static bool (*client_connect)(const char*, int, const char*, const char*);
static result_set* (*client_exec)(const char*, int);
static bool (*client_exit)(void);

static int failures = 0;

static void check(int condition, const char* what, int line) {
    if (condition) return;
    fprintf(stderr, "client_host.c:%d: check failed: %s\n", line, what);
    ++failures;
}

static void* library = NULL;

static int load(void) {
    library = dlopen("libvyr_client_lib.so", RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 0;
    }
    const named_symbol own[] = {{"connect_to_server", (void**)&client_connect},
                                {"exec", (void**)&client_exec},
                                {"exit_to_server", (void**)&client_exit}};
    return load_symbols(library, own, sizeof own / sizeof own[0]) && load_result_api(library, &api, 1);
}

static result_set* run(const char* command) { return client_exec(command, (int)strlen(command)); }

static void check_exports_and_order(void) {
    check(dlsym(library, "col_of") == NULL, "col_of is not exported", __LINE__);
    check(client_exec("kvs", 3) == NULL, "exec before connect_to_server", __LINE__);
    check(client_exec(NULL, 3) == NULL && client_exec("kvs", -1) == NULL, "exec of bad arguments", __LINE__);
    check(client_exit(), "exit_to_server before connect_to_server", __LINE__);
    check(api.rows_of(NULL) == 0 && api.cols_of(NULL) == 0 && api.at(0, 0, NULL) == NULL, "readers of NULL",
          __LINE__);
    api.del_datas(NULL);
    api.print(NULL);
}

/* Runs `command`; true iff the server executed it (the answer is released). */
static int executes(const char* command) {
    result_set* answer = run(command);
    api.del_datas(answer);
    return answer != NULL;
}

/* The answer of `command`, which must hold `rows` rows of `cols` columns. */
static result_set* answer_of(const char* command, uint64_t rows, uint64_t cols) {
    result_set* answer = run(command);
    if (answer == NULL || api.rows_of(answer) != rows || api.cols_of(answer) != cols) {
        fprintf(stderr, "%s: unexpected answer\n", command);
        ++failures;
        api.del_datas(answer);
        return NULL;
    }
    return answer;
}

static void check_session(int port, const char* user, const char* password) {
    check(!client_connect("127.0.0.1", port, user, "not the password"), "a wrong password is refused",
          __LINE__);
    check(client_exit(), "exit_to_server after a refused login", __LINE__);
    if (!client_connect("127.0.0.1", port, user, password)) {
        check(0, "login", __LINE__);
        return;
    }
    check(executes("c map i16 string \"host\""), "create", __LINE__);
    check(executes("ins \"host\" -7 \"seven\""), "insert", __LINE__);
    check(!executes("get \"no such map\" all"), "a refused command answers NULL", __LINE__);

    result_set* keys = answer_of("get \"host\" all", 1, 1);
    if (keys != NULL) {
        check(api.as_int16(api.at(0, 0, keys)) == -7, "i16 key", __LINE__);
        api.del_datas(keys);
    }
    result_set* values = answer_of("get \"host\" value -7", 1, 1);
    if (values != NULL) {
        char* text = NULL;
        uint64_t length = 0;
        api.as_str(&text, &length, api.at(0, 0, values));
        check(length == 5 && memcmp(text, "seven", 5) == 0, "string value", __LINE__);
        free(text);
        api.print(values);
        api.del_datas(values);
    }
    result_set* listed = answer_of("kvs \"host\"", 1, 7);
    if (listed != NULL) {
        int length = 0;
        const char* name = api.col_name(&length, listed, 0);
        check(name != NULL && length == 4 && memcmp(name, "skey", 4) == 0, "first kvs column", __LINE__);
        api.del_datas(listed);
    }
    check(executes("erase \"host\""), "erase", __LINE__);
    check(client_exit(), "exit_to_server", __LINE__);
    check(client_exec("kvs", 3) == NULL, "exec after exit_to_server", __LINE__);
}

int main(int argc, char** argv) {
    if (!load()) return 1;
    check_exports_and_order();
    if (argc >= 4) check_session(atoi(argv[1]), argv[2], argv[3]);
    fflush(stdout);
    if (failures != 0) fprintf(stderr, "%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
