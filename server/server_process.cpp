/*
 * Runs the server thread that owns the database: it builds the database, runs the start-up script,
 * then repeats server runs until the exit flag rises. Each step is marked as a phase in control,
 * so stop code can tell when the thread may be joined. start_server_thread and stop_server share
 * stop_lock_, so a stop cannot join a thread whose start has not finished.
 */
#include "server/server_process.h"

#include <cstdio>
#include <memory>
#include <new>

#include "engine/database.h"
#include "engine/init_script.h"
#include "server/server_run.h"

namespace orin::server {

namespace {

using db::nosql::nosql_db::database;

constexpr std::chrono::milliseconds retry_delay(200);

void serve(server_process& process, database& db) {
    run_environment environment{process.control, process.config, process.throttle, db};
    while (!process.control.exit_flag()) {
        if (process.control.paused_flag()) {
            process.control.wait_while_paused();
            continue;
        }
        // A failed run (negative answer) waits retry_delay, 200 ms, before the next try, so a port
        // that cannot be bound is not retried in a tight loop.
        if (run_server(environment) < 0) process.control.wait_retry(retry_delay);
    }
}

void server_thread(server_process& process) {
    if (!process.control.exit_flag()) {
        std::unique_ptr<database> db;
        try {
            db = std::make_unique<database>();
        } catch (const std::bad_alloc&) {
            std::printf("not enough memory for the database\n");
            process.control.request_exit();
            process.control.request_process_end(1);
        }
        if (db != nullptr) {
            process.control.enter_phase(server_phase::scripting);
            db::nosql::nosql_db::run_init_script(*db);
            std::fflush(stdout);
            process.control.enter_phase(server_phase::serving);
            serve(process, *db);
        }
    }
    // ended is entered on every path, also when the exit flag was raised before the thread began,
    // so a wait for the server's end can return.
    process.control.enter_phase(server_phase::ended);
}

}  // namespace

void server_process::start_server_thread() {
    std::lock_guard<std::mutex> hold(stop_lock_);
    control.enter_phase(server_phase::starting);
    thread_ = std::thread(server_thread, std::ref(*this));
}

bool server_process::stop_server() {
    control.request_exit();
    std::lock_guard<std::mutex> hold(stop_lock_);
    // Nothing was started, so there is nothing to wait for or join.
    if (!thread_.joinable()) return true;
    if (!control.wait_server_ended()) return false;
    thread_.join();
    return true;
}

server_process& the_server() {
    // Never destroyed: handlers on other threads may still reach it while
    // the process ends.
    static server_process* const process = new server_process;
    return *process;
}

}  // namespace orin::server
