/* Makes a map on the embedded binary engine, stores one pair at the vkey
 * the engine answered and prints the value read back. */
#include <stdio.h>
#include <string.h>
#include <binembed/vyr_bin_embed.h>

static result_set* run(const char* words) { return exec_p(words, (int)strlen(words)); }

int main(void) {
    result_set* made = run("create map i32 string");
    if (made == NULL) return 1;                  /* refused: NULL carries no reason */
    uint64_t vkey = as_uint64(at(0, 0, made));   /* the "vkey" column */
    del_datas(made);
    char text[64];
    snprintf(text, sizeof text, "ins %llu 7 seven", (unsigned long long)vkey);
    del_datas(run(text));
    snprintf(text, sizeof text, "get %llu value 7", (unsigned long long)vkey);
    result_set* value = run(text);
    if (value == NULL) return 1;
    print(value);
    del_datas(value);
    return 0;
}
