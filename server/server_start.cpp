/*
 * Prepares and starts the server: locale, handlers, banner, configuration into the process-wide
 * server, then its thread.
 */
#include "server/server_start.h"

#include <clocale>
#include <cstdio>

#include "console/banner.h"
#include "server/server_handlers.h"
#include "server/server_process.h"

namespace orin::server {

namespace {

constexpr int build_number = 19;
constexpr const char* release_code = "tarn";

}  // namespace

std::string server_version_text() { return console::version_text(build_number); }

int start_server(bool wait) {
    std::setlocale(LC_ALL, "zh_CN.UTF-8");
    install_server_handlers(!wait);
    std::printf("vyr_sql_s(qdr) version: %s by %s, mail: %s. code : %s.\n", server_version_text().c_str(), VYR_AUTHOR,
                VYR_MAIL, release_code);
    server_process& server = the_server();
    load_config(server.config);
    std::fflush(stdout);
    server.start_server_thread();
    // Console mode blocks until a handler ends the process; service mode returns 0 at once,
    // leaving service_main to report the start.
    return wait ? server.control.wait_process_end() : 0;
}

}  // namespace orin::server
