/* Runs three commands on the embedded engine and reads one answer cell. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <embed/vyr_embed.h>

static result_set* run(const char* command) { return exec(command, (int)strlen(command)); }

int main(void) {
    del_datas(run("create map i32 string \"prices\""));
    del_datas(run("ins \"prices\" 7 \"seven euro\""));
    result_set* answer = run("get \"prices\" value 7");
    if (answer == NULL) return 1; /* refused: nothing to read or free */
    char* text;
    uint64_t length;
    as_str(&text, &length, at(0, 0, answer));
    printf("value \"%.*s\"\n", (int)length, text);
    free(text);
    print(answer);
    del_datas(answer);
    return 0;
}
