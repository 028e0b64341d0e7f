#include "server/server_main.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "logkit/logkit.h"
#include "platform/process_path.h"
#include "server/server_start.h"
#include "server/service_mode.h"

namespace orin::server {

namespace {

void set_up_logging() {
    const std::string path = platform::executable_folder() + "/" + log_file_name;
    set_enable(1);
    set_log2file(path.c_str(), static_cast<int>(path.size()));
    set_mini_level(1);  // info lines are dropped
    set_count(1);
    set_cpu(1);
}

void print_usage() {
    std::fputs("usage: --hide         run and hide window.\n"
               "       --help\t\t\t\t  show this help.\n"
               "       --as_service   run as windows service(install first).\n",
               stdout);
}

}  // namespace

int server_main(int argc, char** argv) {
    // Operator messages appear as they are written, also through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    set_up_logging();
    if (argc == 2) {
        if (std::strcmp(argv[1], "--as_service") == 0) return run_as_service(argc, argv);
        if (std::strcmp(argv[1], "--hide") != 0) {
            print_usage();
            return 0;
        }
    }
    return start_server(true);
}

}  // namespace orin::server
