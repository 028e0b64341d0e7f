/*
 * Implements server_control. Every member takes the one mutex, changes or reads the flags, and
 * notifies the condition variable after each change, so that every waiter rechecks its own
 * predicate. The request members and publish_listener share the mutex. As a result, a stop or
 * pause either finds the published listener and shuts it down, or is seen by publish_listener,
 * which then refuses to accept.
 */
#include "server/server_control.h"

#include "platform/server_socket.h"

namespace orin::server {

using hold = std::unique_lock<std::mutex>;

void server_control::request_exit() {
    hold locked(lock_);
    exit_flag_ = true;
    // Shutting the listener down under the mutex wakes a blocked accept on the server thread.
    platform::shutdown_socket(listen_socket_);
    changed_.notify_all();
}

void server_control::request_pause() {
    hold locked(lock_);
    paused_flag_ = true;
    platform::shutdown_socket(listen_socket_);
    // Unlike request_exit, this shuts down the listener, but only wait_while_paused and
    // wait_accepting look at paused_flag_.
    changed_.notify_all();
}

void server_control::request_continue() {
    hold locked(lock_);
    paused_flag_ = false;
    changed_.notify_all();
}

bool server_control::exit_flag() const {
    hold locked(lock_);
    return exit_flag_;
}

bool server_control::paused_flag() const {
    hold locked(lock_);
    return paused_flag_;
}

bool server_control::accepting() const {
    hold locked(lock_);
    return accepting_;
}

server_phase server_control::phase() const {
    hold locked(lock_);
    return phase_;
}

bool server_control::wait_run_ended(std::chrono::milliseconds limit) {
    hold locked(lock_);
    // On timeout this returns the predicate's value, so a run that ends just at the limit still
    // answers true.
    return changed_.wait_for(locked, limit, [this] { return !accepting_; });
}

bool server_control::wait_accepting(std::chrono::milliseconds limit) {
    hold locked(lock_);
    changed_.wait_for(locked, limit, [this] { return accepting_ || exit_flag_; });
    // A wake-up by the exit flag returns false unless a run is also accepting.
    return accepting_;
}

void server_control::wait_exit_flag() {
    hold locked(lock_);
    changed_.wait(locked, [this] { return exit_flag_; });
}

bool server_control::wait_server_ended() {
    hold locked(lock_);
    // The scripting phase also ends the wait, because that script cannot be interrupted; only the
    // ended phase answers true.
    changed_.wait(locked, [this] { return phase_ == server_phase::scripting || phase_ == server_phase::ended; });
    return phase_ == server_phase::ended;
}

void server_control::enter_phase(server_phase phase) {
    hold locked(lock_);
    phase_ = phase;
    changed_.notify_all();
}

bool server_control::publish_listener(platform::socket_handle listener) {
    hold locked(lock_);
    // A request raised before this point never saw this listener, so it could not shut it down;
    // refusing here keeps that request from being missed.
    if (exit_flag_ || paused_flag_) return false;
    listen_socket_ = listener;
    accepting_ = true;
    changed_.notify_all();
    return true;
}

void server_control::close_listener() {
    hold locked(lock_);
    platform::close_socket(listen_socket_);
    // Clearing the handle under the mutex keeps a later request from shutting down a closed
    // number.
    listen_socket_ = platform::invalid_socket;
}

void server_control::end_run() {
    hold locked(lock_);
    accepting_ = false;
    changed_.notify_all();
}

bool server_control::wait_retry(std::chrono::milliseconds delay) {
    hold locked(lock_);
    // The predicate is true only when the exit flag ended the wait, so the result is false iff
    // exit was requested.
    return !changed_.wait_for(locked, delay, [this] { return exit_flag_; });
}

void server_control::wait_while_paused() {
    hold locked(lock_);
    changed_.wait(locked, [this] { return !paused_flag_ || exit_flag_; });
}

void server_control::request_process_end(int code) {
    hold locked(lock_);
    // A second call changes nothing; the first exit code stays.
    if (process_end_) return;
    process_end_ = true;
    process_exit_code_ = code;
    changed_.notify_all();
}

int server_control::wait_process_end() {
    hold locked(lock_);
    changed_.wait(locked, [this] { return process_end_; });
    return process_exit_code_;
}

}  // namespace orin::server
