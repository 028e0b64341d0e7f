/* Logs in to a vyr_server, lists its containers and logs out.
 * usage: client_example ip port user password */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <client/vyr_client.h>

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: client_example ip port user password\n");
        return 2;
    }
    if (!connect_to_server(argv[1], atoi(argv[2]), argv[3], argv[4])) {
        exit_to_server(); /* a refused login leaves the connection open */
        return 1;         /* the library has printed why */
    }
    result_set* answer = exec("kvs", 3);
    if (answer == NULL) {
        printf("kvs refused\n");
    } else {
        printf("containers: %llu\n", (unsigned long long)rows_of(answer));
        print(answer);
        del_datas(answer);
    }
    exit_to_server();
    return 0;
}
