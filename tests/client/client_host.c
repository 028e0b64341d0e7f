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

static struct {
    bool (*connect_to_server)(const char*, int, const char*, const char*);
    result_set* (*exec)(const char*, int);
    bool (*exit_to_server)(void);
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
} api;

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
    struct {
        const char* name;
        void** slot;
    } names[] = {
        {"connect_to_server", (void**)&api.connect_to_server}, {"exec", (void**)&api.exec},
        {"exit_to_server", (void**)&api.exit_to_server},       {"del_datas", (void**)&api.del_datas},
        {"rows_of", (void**)&api.rows_of},                     {"cols_of", (void**)&api.cols_of},
        {"col_name", (void**)&api.col_name},                   {"at", (void**)&api.at},
        {"val_size", (void**)&api.val_size},                   {"val_type", (void**)&api.val_type},
        {"val_sign", (void**)&api.val_sign},                   {"as_int8", (void**)&api.as_int8},
        {"as_uint8", (void**)&api.as_uint8},                   {"as_int16", (void**)&api.as_int16},
        {"as_uint16", (void**)&api.as_uint16},                 {"as_int32", (void**)&api.as_int32},
        {"as_uint32", (void**)&api.as_uint32},                 {"as_int64", (void**)&api.as_int64},
        {"as_uint64", (void**)&api.as_uint64},                 {"as_float", (void**)&api.as_float},
        {"as_double", (void**)&api.as_double},                 {"as_str", (void**)&api.as_str},
        {"as_date", (void**)&api.as_date},                     {"as_time", (void**)&api.as_time},
        {"as_datetime", (void**)&api.as_datetime},             {"print", (void**)&api.print},
    };
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        *names[i].slot = dlsym(library, names[i].name);
        if (*names[i].slot == NULL) {
            fprintf(stderr, "missing export %s\n", names[i].name);
            return 0;
        }
    }
    return 1;
}

static result_set* run(const char* command) { return api.exec(command, (int)strlen(command)); }

static void check_exports_and_order(void) {
    check(dlsym(library, "col_of") == NULL, "col_of is not exported", __LINE__);
    check(api.exec("kvs", 3) == NULL, "exec before connect_to_server", __LINE__);
    check(api.exec(NULL, 3) == NULL && api.exec("kvs", -1) == NULL, "exec of bad arguments", __LINE__);
    check(api.exit_to_server(), "exit_to_server before connect_to_server", __LINE__);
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
    check(!api.connect_to_server("127.0.0.1", port, user, "not the password"), "a wrong password is refused",
          __LINE__);
    check(api.exit_to_server(), "exit_to_server after a refused login", __LINE__);
    if (!api.connect_to_server("127.0.0.1", port, user, password)) {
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
    check(api.exit_to_server(), "exit_to_server", __LINE__);
    check(api.exec("kvs", 3) == NULL, "exec after exit_to_server", __LINE__);
}

int main(int argc, char** argv) {
    if (!load()) return 1;
    check_exports_and_order();
    if (argc >= 4) check_session(atoi(argv[1]), argv[2], argv[3]);
    fflush(stdout);
    if (failures != 0) fprintf(stderr, "%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
