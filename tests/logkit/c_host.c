/* Loads liblogkit.so at run time and drives it through the exports it finds
 * by name, as a host written in C would. Exit status 0 when every check holds.
 * The library is not unloaded: its state, log file included, lasts as long as
 * the process. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Pointer types matching how each export is called below: the writers are variadic like printf,
   and the setters take a flag byte, an int, a path with its length, a 64-bit value, or a host text
   with a port. */
typedef int (*writer_fn)(const char*, ...);
typedef void (*flag_fn)(unsigned char);
typedef void (*int_fn)(int);
typedef void (*file_fn)(const char*, int);
typedef void (*target_fn)(int64_t);
typedef void (*socket_fn)(const char*, uint16_t);

/* Counts failed checks and missing exports; main exits with 1 whenever this is nonzero. */
static int failures = 0;

static void check(int holds, const char* what) {
    if (!holds) {
        fprintf(stderr, "check failed: %s\n", what);
        ++failures;
    }
}

/* Looks an export up by name; a missing one is reported and counted, and NULL comes back, so a
   caller must check failures before calling through the result. */
static void* find(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == NULL) {
        fprintf(stderr, "export missing: %s\n", name);
        ++failures;
    }
    return symbol;
}

int main(void) {
    static const char* const names[] = {"log_it",       "log_info",     "log_note",       "log_warn",
                                        "log_error",    "log_fatal",    "set_enable",     "set_max",
                                        "set_flush",    "set_with_hex", "set_auto_endline", "set_log2file",
                                        "set_log2cmd",  "set_log2tcp",  "set_log2udp",    "set_mini_level",
                                        "set_thread",   "set_cpu",      "set_time",       "set_count"};
    void* library = dlopen(LOGKIT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "dlopen failed: %s\n", dlerror());
        return 1;
    }
    /* Every name in the list must resolve, and the host stops here otherwise, so none of the
       pointers fetched below can be NULL when called. */
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) find(library, names[i]);
    if (failures != 0) return 1;
    /* A function the library uses internally must not be reachable by name; finding it counts as a
       failure. */
    check(dlsym(library, "log_format") == NULL, "internal functions are hidden");

    writer_fn log_it = (writer_fn)find(library, "log_it");
    writer_fn log_info = (writer_fn)find(library, "log_info");
    writer_fn log_warn = (writer_fn)find(library, "log_warn");
    writer_fn log_fatal = (writer_fn)find(library, "log_fatal");
    flag_fn set_enable = (flag_fn)find(library, "set_enable");
    flag_fn set_time = (flag_fn)find(library, "set_time");
    flag_fn set_count = (flag_fn)find(library, "set_count");
    flag_fn set_flush = (flag_fn)find(library, "set_flush");
    int_fn set_mini_level = (int_fn)find(library, "set_mini_level");
    file_fn set_log2file = (file_fn)find(library, "set_log2file");
    target_fn set_log2cmd = (target_fn)find(library, "set_log2cmd");
    socket_fn set_log2udp = (socket_fn)find(library, "set_log2udp");

    /* mkstemp replaces the trailing XXXXXX in place, so path then names the created file; the
       descriptor is closed at once because only the name goes to the library. */
    char path[] = "/tmp/logkit_c_host_XXXXXX";
    const int fd = mkstemp(path);
    check(fd >= 0, "scratch file made");
    close(fd);

    /* Time off and counter on make each prefix depend only on the order of calls, and flush on
       lets the texts reach the file before it is read back below. */
    set_enable(1);
    set_log2cmd(0);
    set_log2udp("not an address", 9);
    set_time(0);
    set_count(1);
    set_flush(1);
    set_log2file(path, (int)strlen(path));
    /* The counter reads 0 on the info line and 1 on the fatal line, so neither the plain log_it
       text nor the dropped warn line takes a counter value. */
    const char first[] = "[0|\x1b[36;40minfo\x1b[0m] hello 5\n";
    const char second[] = "plain text\n";
    const char third[] = "[1|\x1b[35;40mfatl\x1b[0m] bye\n";
    check(log_info("hello %d\n", 5) == (int)strlen(first), "log_info answers the line length");
    check(log_it("plain %s\n", "text") == (int)strlen(second), "log_it answers the text length");
    set_mini_level(3);
    /* With minimum level 3 the warn line is dropped, answers 0 and writes nothing. */
    check(log_warn("dropped\n") == 0, "lines below the minimum level are dropped");
    set_mini_level(0);
    check(log_fatal("bye\n") == (int)strlen(third), "log_fatal answers the line length");

    char content[256] = {0};
    FILE* file = fopen(path, "rb");
    check(file != NULL, "log file readable");
    if (file != NULL) {
        /* At most 255 bytes are read so content keeps its zero end; the file must hold exactly the
           three texts in call order. */
        const size_t got = fread(content, 1, sizeof content - 1, file);
        fclose(file);
        char expected[256];
        snprintf(expected, sizeof expected, "%s%s%s", first, second, third);
        check(got == strlen(expected) && memcmp(content, expected, got) == 0, "log file holds the three texts");
    }
    unlink(path);
    if (failures == 0) printf("c host: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
