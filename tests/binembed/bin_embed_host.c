/* A C host of libvyr_bin_embed.so: installs handlers of its own for the
 * signals the library takes over, loads the library by its name with dlopen
 * (the loader's search path finds it), checks that it exports the 28 names
 * of its C API and neither as_int8 nor exec, runs commands through exec_b,
 * exec_h, exec_p, gen (freeing its blocks with free) and gen_and_run, reads
 * every element type back through the result API, runs commands from two
 * threads at once, clears the database, and unloads the library, after
 * which its own signal handlers must be back. Run in a folder whose
 * init.qdr.bin creates a vector of i32 at vkey 0 holding 5. Prints two tables (print) and, after
 * the unload, "unloaded"; exits 0 when every check holds, each failed
 * check reported on standard error. */
#include <dlfcn.h>
#include <inttypes.h>
#include <pthread.h>
#include <signal.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "binembed/vyr_bin_embed.h"
#include "tests/support/result_api_table.h"

static const char library_name[] = "libvyr_bin_embed.so";

static result_api_table api;
static result_set* (*bin_exec_b)(const unsigned char*, int);
static result_set* (*bin_exec_h)(const char*, int);
static result_set* (*bin_exec_p)(const char*, int);
static int (*bin_gen)(const char*, int, bool, void**);
static result_set* (*bin_gen_and_run)(const char*, int);
static const result_column* (*bin_col_of)(const result_set*, int);
static void* library = NULL;

static int failures = 0;

static void check(int condition, const char* what, int line) {
    if (condition) return;
    fprintf(stderr, "bin_embed_host.c:%d: check failed: %s\n", line, what);
    ++failures;
}

/* The signals whose handlers the library installs at load. */
static const int taken_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT, SIGILL};
enum { taken_signal_count = sizeof taken_signals / sizeof taken_signals[0] };

static void host_handler(int signal_number) { (void)signal_number; }

static void install_host_handlers(void) {
    for (int i = 0; i < taken_signal_count; ++i) {
        struct sigaction action;
        memset(&action, 0, sizeof action);
        action.sa_handler = host_handler;
        sigemptyset(&action.sa_mask);
        sigaction(taken_signals[i], &action, NULL);
    }
}

/* The number of taken signals whose handler is the host's. */
static int host_handler_count(void) {
    int count = 0;
    for (int i = 0; i < taken_signal_count; ++i) {
        struct sigaction now;
        sigaction(taken_signals[i], NULL, &now);
        count += now.sa_handler == host_handler;
    }
    return count;
}

static int load(void) {
    library = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 0;
    }
    const named_symbol own[] = {
        {"exec_b", (void**)&bin_exec_b}, {"exec_h", (void**)&bin_exec_h},           {"exec_p", (void**)&bin_exec_p},
        {"gen", (void**)&bin_gen},       {"gen_and_run", (void**)&bin_gen_and_run}, {"col_of", (void**)&bin_col_of},
    };
    return load_symbols(library, own, sizeof own / sizeof own[0]) && load_result_api(library, &api, 0);
}

static void check_exports(void) {
    static const char* const exports[] = {
        "exec_b",   "exec_h",    "exec_p",   "gen",       "gen_and_run", "del_datas", "rows_of",
        "cols_of",  "col_of",    "col_name", "at",        "val_size",    "val_type",  "val_sign",
        "as_uint8", "as_int16",  "as_uint16", "as_int32", "as_uint32",   "as_int64",  "as_uint64",
        "as_float", "as_double", "as_str",   "as_date",   "as_time",     "as_datetime", "print",
    };
    size_t found = 0;
    for (size_t i = 0; i < sizeof exports / sizeof exports[0]; ++i) found += dlsym(library, exports[i]) != NULL;
    check(found == 28, "all 28 names are exported", __LINE__);
    check(dlsym(library, "as_int8") == NULL, "as_int8 is not exported", __LINE__);
    check(dlsym(library, "exec") == NULL, "exec is not exported", __LINE__);
}

static result_set* words(const char* text) { return bin_exec_p(text, (int)strlen(text)); }

/* gen's block for `text`, its length in *length; the caller frees it. */
static char* generated(const char* text, bool hex, int* length) {
    void* block = NULL;
    *length = bin_gen(text, (int)strlen(text), hex, &block);
    return block;
}

/* True iff the only cell of column `column` in row `row` reads as `expected`. */
static int cell_is(const result_set* set, uint64_t row, int column, const char* expected) {
    char text[400];
    const result_cell* cell = api.at(row, (uint64_t)column, set);
    if (cell == NULL) return 0;
    result_cell_text(&api, bin_col_of(set, column), cell, text, sizeof text);
    if (strcmp(text, expected) == 0) return 1;
    fprintf(stderr, "row %" PRIu64 " column %d: %s, expected %s\n", row, column, text, expected);
    return 0;
}

/* The vkey a create answered (column "vkey"); the set is released. */
static uint64_t created_vkey(result_set* created) {
    check(created != NULL && api.rows_of(created) == 1 && api.cols_of(created) == 2, "create answers", __LINE__);
    const uint64_t vkey = created == NULL ? UINT64_MAX : api.as_uint64(api.at(0, 0, created));
    api.del_datas(created);
    return vkey;
}

static void check_refusals(void) {
    static const unsigned char clear[] = {8};
    static const unsigned char code_10[] = {10};
    check(bin_exec_b(NULL, 1) == NULL, "exec_b of NULL", __LINE__);
    check(bin_exec_b(clear, 0) == NULL && bin_exec_b(clear, -1) == NULL, "exec_b of no length", __LINE__);
    check(bin_exec_b(code_10, 1) == NULL, "exec_b of code 10", __LINE__);
    check(bin_exec_h("0", 1) == NULL && bin_exec_h("0a", 2) == NULL && bin_exec_h("0A", 2) == NULL,
          "exec_h of one digit or code 10", __LINE__);
    check(bin_exec_h(NULL, 2) == NULL && bin_exec_h("08", -2) == NULL, "exec_h of NULL or a negative length",
          __LINE__);
    check(words("bogus 1") == NULL && words("get 99 eq 1") == NULL, "exec_p of words that build nothing", __LINE__);
    check(bin_exec_p("kvs", -1) == NULL && bin_exec_p(NULL, 3) == NULL, "exec_p of bad arguments", __LINE__);
    check(bin_gen_and_run("run 5", 5) == NULL && bin_gen_and_run("run x", 5) == NULL, "gen_and_run of a usage text",
          __LINE__);
    check(bin_gen_and_run("run 8", -5) == NULL && bin_gen_and_run("run 8", 0) == NULL,
          "gen_and_run of no length", __LINE__);
    check(bin_gen("gen 8", 5, true, NULL) == 0, "gen without out", __LINE__);
    check(api.rows_of(NULL) == 0 && api.cols_of(NULL) == 0 && bin_col_of(NULL, 0) == NULL, "readers of NULL",
          __LINE__);
    api.del_datas(NULL);
    api.print(NULL);
}

static void check_gen(void) {
    static const struct {
        const char* text;
        int length;  /* -1: strlen(text) */
        bool hex;
        const char* bytes;
        int count;
    } cases[] = {
        {"gen 8", -1, true, "08", 2},
        {"gen 8", -1, false, "\x08", 1},
        {"gen 9 10 4 10", -1, true, "090a040a0000000000000000", 24},
        {"gen 5", -1, true, "bad era command, format: 5 key\n", 31},
        {"gen 0 5", -1, false, "bad get command\n", 16},
        {"gen 1 5 3 4 \"\"", -1, false, "bad set command\n", 16},
        {"", -1, true, "bad command type\n", 17},
        {"gen 8", -3, true, "bad command type\n", 17},
        {NULL, 4, true, "bad command type\n", 17},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        void* block = NULL;
        const int length = cases[i].length == -1 ? (int)strlen(cases[i].text) : cases[i].length;
        const int count = bin_gen(cases[i].text, length, cases[i].hex, &block);
        if (count != cases[i].count || block == NULL || memcmp(block, cases[i].bytes, (size_t)count) != 0) {
            fprintf(stderr, "gen case %zu: %d bytes\n", i, count);
            ++failures;
        }
        free(block);
    }
}

static void check_start_up_script(void) {
    result_set* listed = words("kvs 0");
    check(listed != NULL && api.rows_of(listed) == 1 && api.cols_of(listed) == 6, "kvs of vkey 0", __LINE__);
    if (listed != NULL) {
        check(cell_is(listed, 0, 2, "1") && cell_is(listed, 0, 3, "vector") && cell_is(listed, 0, 4, "i32"),
              "the script's vector", __LINE__);
    }
    api.del_datas(listed);
    result_set* all = words("get 0 all");
    check(all != NULL && cell_is(all, 0, 0, "5"), "the script's element", __LINE__);
    api.del_datas(all);
}

/* A command through each entry point, on a map of u64 to double. */
static void check_entry_points(void) {
    static const unsigned char create_map[] = {9, 7, 7, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    result_set* created = bin_exec_b(create_map, (int)sizeof create_map);
    check(created != NULL && api.cols_of(created) == 2, "exec_b create", __LINE__);
    if (created == NULL) return;
    int length = 0;
    const char* name = api.col_name(&length, created, 1);
    check(name != NULL && length == 9 && memcmp(name, "vkey(hex)", 9) == 0, "create's second column", __LINE__);
    check(cell_is(created, 0, 0, "1") && cell_is(created, 0, 1, "0x1"), "the map's vkey", __LINE__);
    check(api.at(1, 0, created) == NULL && api.at(0, 2, created) == NULL && bin_col_of(created, 2) == NULL,
          "cells outside the set", __LINE__);
    api.print(created);
    api.del_datas(created);

    char* insert = generated("gen 3 1 0 7 7 9 2.5", true, &length);
    result_set* inserted = bin_exec_h(insert, length);
    check(inserted != NULL && api.cols_of(inserted) == 0, "exec_h insert", __LINE__);
    api.del_datas(inserted);
    free(insert);

    result_set* value = words("get 1 value 7");
    check(value != NULL && cell_is(value, 0, 0, "2.5"), "exec_p get value", __LINE__);
    api.del_datas(value);

    result_set* largest = bin_gen_and_run("run 0 1 17", 10);
    check(largest != NULL && cell_is(largest, 0, 0, "7"), "gen_and_run get max", __LINE__);
    api.del_datas(largest);

    result_set* listed = words("kvs");
    check(listed != NULL && api.rows_of(listed) == 2, "kvs of both", __LINE__);
    api.print(listed);
    api.del_datas(listed);

    result_set* erased = bin_gen_and_run("run 5 1", 7);
    check(erased != NULL && cell_is(erased, 0, 0, "1"), "gen_and_run erase", __LINE__);
    api.del_datas(erased);
}

/* Every element type reaches the host as a column of its own: a map keyed
 * and valued by the type holds one pair; "get all" answers its key and
 * "get value" its value, each read through the reader of its type. */
static void check_column_types(void) {
    size_t count = 0;
    const element_sample* types = element_samples(&count);
    for (size_t i = 0; i < count; ++i) {
        char command[128];
        snprintf(command, sizeof command, "create map %s %s", types[i].name, types[i].name);
        const uint64_t vkey = created_vkey(words(command));
        snprintf(command, sizeof command, "ins %" PRIu64 " %s %s", vkey, types[i].text, types[i].text);
        result_set* inserted = words(command);
        check(inserted != NULL, types[i].name, __LINE__);
        api.del_datas(inserted);

        snprintf(command, sizeof command, "get %" PRIu64 " all", vkey);
        result_set* keys = words(command);
        snprintf(command, sizeof command, "get %" PRIu64 " value %s", vkey, types[i].text);
        result_set* values = words(command);
        const result_set* answers[] = {keys, values};
        for (int a = 0; a < 2; ++a) {
            int length = -1;  /* a column without a name: NULL with the length 0 */
            check(holds_sample(&api, answers[a], bin_col_of(answers[a], 0), &types[i]) &&
                      api.col_name(&length, answers[a], 0) == NULL && length == 0,
                  types[i].name, __LINE__);
        }
        api.del_datas(keys);
        api.del_datas(values);
        snprintf(command, sizeof command, "erase %" PRIu64, vkey);
        result_set* erased = words(command);
        check(erased != NULL, types[i].name, __LINE__);
        api.del_datas(erased);
    }
}

enum { commands_per_thread = 200 };

/* Creates a map, inserts through exec_h, reads through exec_b and erases
 * through gen_and_run, over and over. */
static void* issue_commands(void* arg) {
    const int thread = *(const int*)arg;
    for (int i = 0; i < commands_per_thread; ++i) {
        const uint64_t vkey = created_vkey(words("create map i64 string"));
        char text[96];
        int length = 0;
        snprintf(text, sizeof text, "gen 3 %" PRIu64 " 0 6 %d 10 t%d", vkey, i, thread);
        char* insert = generated(text, true, &length);
        result_set* inserted = bin_exec_h(insert, length);
        check(inserted != NULL, "threaded insert", __LINE__);
        api.del_datas(inserted);
        free(insert);

        snprintf(text, sizeof text, "gen 0 %" PRIu64 " 29 6 %d", vkey, i);
        char* get = generated(text, false, &length);
        result_set* value = bin_exec_b((const unsigned char*)get, length);
        snprintf(text, sizeof text, "t%d", thread);
        check(value != NULL && cell_is(value, 0, 0, text), "threaded get value", __LINE__);
        api.del_datas(value);
        free(get);

        snprintf(text, sizeof text, "run 5 %" PRIu64, vkey);
        result_set* erased = bin_gen_and_run(text, (int)strlen(text));
        check(erased != NULL, "threaded erase", __LINE__);
        api.del_datas(erased);
    }
    return NULL;
}

static void check_two_threads(void) {
    pthread_t threads[2];
    int ids[2] = {0, 1};
    for (int t = 0; t < 2; ++t) check(pthread_create(&threads[t], NULL, issue_commands, &ids[t]) == 0, "thread", __LINE__);
    for (int t = 0; t < 2; ++t) pthread_join(threads[t], NULL);
    result_set* listed = words("kvs");
    check(listed != NULL && api.rows_of(listed) == 1, "only the script's vector is left", __LINE__);
    api.del_datas(listed);
}

/* clear through exec_h (the pair zz ends the record: 08 runs) and exec_b:
 * an answer without columns, and nothing left. */
static void check_clear(void) {
    static const unsigned char clear[] = {8};
    result_set* cleared = bin_exec_h("08zz", 4);
    check(cleared != NULL && api.cols_of(cleared) == 0, "exec_h clear", __LINE__);
    api.del_datas(cleared);
    result_set* listed = words("kvs");
    check(listed != NULL && api.cols_of(listed) == 0, "nothing left to list", __LINE__);
    api.del_datas(listed);
    cleared = bin_exec_b(clear, 1);
    check(cleared != NULL && api.cols_of(cleared) == 0, "exec_b clear", __LINE__);
    api.del_datas(cleared);
}

static void check_unload(void) {
    fflush(stdout);
    check(dlclose(library) == 0, "dlclose", __LINE__);
    check(dlopen(library_name, RTLD_NOW | RTLD_NOLOAD) == NULL, "the library is unloaded", __LINE__);
    check(host_handler_count() == taken_signal_count, "the host's handlers are back", __LINE__);
    printf("unloaded\n");
}

int main(void) {
    install_host_handlers();
    if (!load()) return 1;
    check(host_handler_count() == 0, "the library's handlers replace the host's", __LINE__);
    check_exports();
    check_refusals();
    check_gen();
    check_start_up_script();
    check_entry_points();
    check_column_types();
    check_two_threads();
    check_clear();
    check_unload();
    fflush(stdout);
    if (failures != 0) fprintf(stderr, "%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
