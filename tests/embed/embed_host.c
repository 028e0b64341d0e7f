/* A C host of libvyr_embed.so: loads it with dlopen, runs commands through
 * exec from one and then two threads, reads every answer through the result
 * API (each column by its type) and frees it with del_datas. Run in a folder
 * whose init.qdr creates the map "from_init". Exits 0 when every check
 * holds; each failed check is reported on standard error. */
#include <dlfcn.h>
#include <inttypes.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "embed/vyr_embed.h"
#include "tests/support/result_api_table.h"

/* load_result_api fills this table, and every check reads results only through it. */
static result_api_table api;
/* exec and col_of are looked up separately from the result API table. */
static result_set* (*embed_exec)(const char*, int);
static const result_column* (*embed_col_of)(const result_set*, int);

static int failures = 0;

/* A failed check is counted rather than stopping the run, so one run reports every failed check
   with its file and line. */
#define CHECK(condition)                                                          \
    do {                                                                          \
        if (!(condition)) {                                                       \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                           \
        }                                                                         \
    } while (0)

static int load(void) {
    /* RTLD_NOW resolves every symbol at load time, so an unresolved dependency shows here rather
       than at the first call. */
    void* library = dlopen(VYR_EMBED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 0;
    }
    const named_symbol own[] = {{"exec", (void**)&embed_exec}, {"col_of", (void**)&embed_col_of}};
    /* Both lookups must succeed; a 0 makes main exit with 1 before any check runs. */
    return load_symbols(library, own, sizeof own / sizeof own[0]) && load_result_api(library, &api, 1);
}

/* The length comes from strlen, so the terminator is never passed to exec. */
static result_set* run(const char* command) { return embed_exec(command, (int)strlen(command)); }

/* The cell's value as text; the caller frees the answer. */
static char* cell_text(const result_column* column, const result_cell* cell) {
    char* text = malloc(400);
    /* The text goes into a 400-byte buffer that the caller must free. */
    result_cell_text(&api, column, cell, text, 400);
    return text;
}

/* True iff the set's cell at (row, column named `name`) reads as `expected`. */
static int cell_is(const result_set* set, uint64_t row, const char* name, const char* expected) {
    for (int c = 0; (uint64_t)c < api.cols_of(set); ++c) {
        int length = 0;
        const char* column_name = api.col_name(&length, set, c);
        /* Names are compared by the returned length and bytes, not as C strings, and the first
           column with a matching name decides the result. */
        if (column_name == NULL || (size_t)length != strlen(name) || memcmp(column_name, name, length) != 0) continue;
        char* text = cell_text(embed_col_of(set, c), api.at(row, (uint64_t)c, set));
        const int same = strcmp(text, expected) == 0;
        if (!same) fprintf(stderr, "column %s row %" PRIu64 ": %s, expected %s\n", name, row, text, expected);
        free(text);
        return same;
    }
    fprintf(stderr, "no column %s\n", name);
    return 0;
}

static void check_refusals(void) {
    /* A NULL text, zero or negative lengths, an unknown command and erasing an absent key must
       each give NULL rather than an empty result. */
    CHECK(embed_exec(NULL, 5) == NULL);
    CHECK(embed_exec("kvs", 0) == NULL);
    CHECK(embed_exec("kvs", -1) == NULL);
    CHECK(run("x") == NULL);
    CHECK(run("erase 999999") == NULL);
    CHECK(api.rows_of(NULL) == 0 && api.cols_of(NULL) == 0 && embed_col_of(NULL, 0) == NULL);
    CHECK(api.at(0, 0, NULL) == NULL);
    /* del_datas and print are called on NULL only to prove they return; nothing is checked. */
    api.del_datas(NULL);
    api.print(NULL);
}

static void check_start_up_script(void) {
    /* This relies on init.qdr in the working folder having created from_init at start-up. */
    result_set* listed = run("kvs \"from_init\"");
    CHECK(listed != NULL);
    if (listed == NULL) return;
    CHECK(api.rows_of(listed) == 1 && api.cols_of(listed) == 7);
    CHECK(cell_is(listed, 0, "skey", "from_init"));
    CHECK(cell_is(listed, 0, "vkey", "0"));
    CHECK(cell_is(listed, 0, "ctype", "map"));
    CHECK(cell_is(listed, 0, "ktype", "i32"));
    CHECK(cell_is(listed, 0, "vtype", "string"));
    api.del_datas(listed);
}

static void check_create_and_readers(void) {
    result_set* created = run("c map u64 double \"host_map\"");
    CHECK(created != NULL);
    if (created == NULL) return;
    CHECK(api.cols_of(created) == 2 && api.rows_of(created) == 1);
    int length = 0;
    const char* name = api.col_name(&length, created, 0);
    /* Comparing 5 bytes against "vkey" also requires the returned name to be followed by a NUL. */
    CHECK(name != NULL && length == 4 && memcmp(name, "vkey", 5) == 0);
    const result_column* vkey = embed_col_of(created, 0);
    CHECK(api.val_type(vkey) == 0 && api.val_size(vkey) == 8 && api.val_sign(vkey) == 1);
    const result_column* hex = embed_col_of(created, 1);
    CHECK(api.val_type(hex) == 2);
    CHECK(cell_is(created, 0, "vkey", "1"));
    CHECK(cell_is(created, 0, "vkey(hex)", "0x1"));
    /* Row 1 and column 2 are each one past the end, so at and col_name must give NULL, as col_of
       must for -1. */
    CHECK(api.at(1, 0, created) == NULL && api.at(0, 2, created) == NULL);
    CHECK(embed_col_of(created, -1) == NULL && api.col_name(&length, created, 2) == NULL);
    api.print(created);
    api.del_datas(created);

    result_set* listed = run("kvs");
    CHECK(listed != NULL);
    if (listed == NULL) return;
    /* The rows are from_init and host_map, and the check expects host_map at row 1. */
    CHECK(api.rows_of(listed) == 2);
    CHECK(cell_is(listed, 1, "skey", "host_map"));
    CHECK(cell_is(listed, 1, "vtype", "double"));
    api.print(listed);
    api.del_datas(listed);

    result_set* erased = run("erase \"host_map\"");
    /* The erase answers with a column named "erase vkey" holding 1. */
    CHECK(erased != NULL && cell_is(erased, 0, "erase vkey", "1"));
    api.del_datas(erased);
}

/* Every element type reaches the host as a column of its own: a map keyed
 * and valued by the type holds one pair; "get all" answers its key and
 * "get value" its value, each read through the reader of its type. */
static void check_column_types(void) {
    size_t count = 0;
    const element_sample* types = element_samples(&count);
    /* Each iteration erases "types" at its end, so the next element type can create a map under
       the same name. */
    for (size_t i = 0; i < count; ++i) {
        char command[128];
        snprintf(command, sizeof command, "c map %s %s \"types\"", types[i].name, types[i].name);
        result_set* created = run(command);
        CHECK(created != NULL);
        api.del_datas(created);
        /* The sample's text serves as both key and value, since the map is keyed and valued by the
           same type. */
        snprintf(command, sizeof command, "ins \"types\" %s %s", types[i].text, types[i].text);
        result_set* inserted = run(command);
        CHECK(inserted != NULL && api.cols_of(inserted) == 0);
        api.del_datas(inserted);

        result_set* keys = run("get \"types\" all");
        CHECK(holds_sample(&api, keys, embed_col_of(keys, 0), &types[i]));
        api.del_datas(keys);
        snprintf(command, sizeof command, "get \"types\" value %s", types[i].text);
        result_set* values = run(command);
        CHECK(holds_sample(&api, values, embed_col_of(values, 0), &types[i]));
        api.del_datas(values);

        result_set* erased = run("erase \"types\"");
        CHECK(erased != NULL);
        api.del_datas(erased);
    }
}

/* This is the number of create, list and erase rounds each of the two threads runs. */
enum { commands_per_thread = 200 };

/* Creates, lists and erases maps named after the thread, over and over. */
static void* issue_commands(void* arg) {
    const int thread = *(const int*)arg;
    for (int i = 0; i < commands_per_thread; ++i) {
        char command[96];
        char name[32];
        /* Names carry the thread id and the round, so the two threads never touch the same map. */
        snprintf(name, sizeof name, "t%d_%d", thread, i);
        snprintf(command, sizeof command, "c map i64 string \"%s\"", name);
        result_set* created = run(command);
        CHECK(created != NULL && api.rows_of(created) == 1);
        api.del_datas(created);
        snprintf(command, sizeof command, "kvs \"%s\"", name);
        result_set* listed = run(command);
        CHECK(listed != NULL && cell_is(listed, 0, "skey", name) && cell_is(listed, 0, "ktype", "i64"));
        api.del_datas(listed);
        snprintf(command, sizeof command, "erase \"%s\"", name);
        result_set* erased = run(command);
        CHECK(erased != NULL);
        api.del_datas(erased);
    }
    return NULL;
}

static void check_two_threads(void) {
    pthread_t threads[2];
    int ids[2] = {0, 1};
    for (int t = 0; t < 2; ++t) CHECK(pthread_create(&threads[t], NULL, issue_commands, &ids[t]) == 0);
    for (int t = 0; t < 2; ++t) pthread_join(threads[t], NULL);
    result_set* listed = run("kvs");
    /* Each map the threads created is erased again, and earlier checks erased theirs too, so this
       count holds only if every check before it cleaned up. */
    CHECK(listed != NULL && api.rows_of(listed) == 1);  /* only from_init is left */
    api.del_datas(listed);
}

int main(void) {
    /* The host exits with 1 when the library or its symbols cannot be loaded. */
    if (!load()) return 1;
    check_refusals();
    check_start_up_script();
    check_create_and_readers();
    check_column_types();
    /* check_two_threads runs last because it counts every map left in the store. */
    check_two_threads();
    fflush(stdout);
    /* The total goes to standard error, after each failed check has been reported. */
    if (failures != 0) fprintf(stderr, "%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
