// The system's service manager, as the service installer drives it: check
// that services may be managed, create a service, give it a description,
// look one up, read its state, ask it to stop, delete it.
//
// `service_manager` is the interface (the installer's tests script a fake
// one); `systemd_service_manager` drives systemd through unit files in one
// folder and `systemctl`, which it runs with an argument vector and never
// through a shell. Services are named by their unit file's name without
// ".service"; only names that is_valid_service_name accepts are ever turned
// into a path or a `systemctl` argument.
//
// Thread safety: none; one installer run uses one manager from one thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orin::platform {

// States a service reports (the numbers of the installer's status record).
enum service_state : std::uint32_t {
    service_stopped = 1,
    service_start_pending = 2,
    service_stop_pending = 3,
    service_running = 4,
    service_continue_pending = 5,
    service_pause_pending = 6,
    service_paused = 7,
};

// True iff a wait for `state` is over: stopped, running or paused.
bool is_settled_state(std::uint32_t state);

// A service's status as a query answers it. A zero-filled record holds no
// state yet. check_point grows while a pending operation makes progress;
// wait_hint_ms is how long that operation may take without progress.
struct service_status {
    std::uint32_t current_state = 0;
    std::uint32_t check_point = 0;
    std::uint32_t wait_hint_ms = 0;
};

// What a new service runs and how it is shown. Every text must pass the
// checks below (is_valid_service_name for name and dependency,
// is_valid_unit_value for the others); program is an absolute path.
struct service_definition {
    std::string name;
    std::string display_name;
    std::string dependency;  // one service or unit name; empty: none
    std::string program;
    std::vector<std::string> arguments;
};

// True iff `name` can name a service: one or more letters, digits and
// "_", ".", "@", "-", and neither "." nor "..". Such a name never leaves the
// unit folder and is never taken for an option.
bool is_valid_service_name(std::string_view name);

// True iff `value` can stand in a unit file as one setting's text: no
// control character (below 0x20, or 0x7f), so no line break, and no
// backslash at its end (which would join the next line to it).
bool is_valid_unit_value(std::string_view value);

class service_manager {
public:
    virtual ~service_manager() = default;

    // true iff this process may create and delete services.
    virtual bool open_manager() = 0;

    // Creates, registers and enables the service so that it starts at boot.
    // false: invalid definition, the service exists already, or the manager
    // refused; nothing of the new service is left then.
    virtual bool create_service(const service_definition& definition) = 0;

    // true iff the service exists.
    virtual bool open_service(std::string_view name) = 0;

    // Sets (or replaces) the service's long description. false: the service
    // does not exist, the text is not a valid unit value, or writing failed.
    virtual bool set_description(std::string_view name, std::string_view description) = 0;

    // Reads the service's status into `status`. false: the manager gave no
    // state it knows; `status` is unchanged then.
    virtual bool query_status(std::string_view name, service_status& status) = 0;

    // Asks the service to stop without waiting for it. true: the request was
    // accepted and `status` holds the state right after it.
    virtual bool control_stop(std::string_view name, service_status& status) = 0;

    // Disables the service and removes it. false: some step failed.
    virtual bool delete_service(std::string_view name) = 0;
};

// systemd: unit files "<unit folder>/<name>.service" and `systemctl`.
class systemd_service_manager final : public service_manager {
public:
    // How long systemd lets a start or stop run before it ends it itself:
    // its default time-out, reported as the wait hint of pending states.
    static constexpr std::uint32_t pending_wait_hint_ms = 90'000;

    systemd_service_manager(std::string unit_folder, std::string systemctl_path);

    // The unit folder from VYR_UNIT_DIR (default "/etc/systemd/system") and
    // the program from VYR_SYSTEMCTL (default "/bin/systemctl").
    static systemd_service_manager from_environment();

    // true iff the unit folder is a writable folder.
    bool open_manager() override;
    // Writes the unit file (created exclusively, so an existing service is a
    // failure), then `systemctl daemon-reload` and `enable`; a failure after
    // the file was written removes it again.
    bool create_service(const service_definition& definition) override;
    // true iff the unit file exists in the unit folder.
    bool open_service(std::string_view name) override;
    // Rewrites the unit file (through a temporary file and a rename) with an
    // "X-Description=" line, then `daemon-reload`.
    bool set_description(std::string_view name, std::string_view description) override;
    // `systemctl show -p ActiveState -p StatusText`: active is running (or
    // paused when the service's status text says "paused"), reloading is
    // running, activating start pending, deactivating stop pending, inactive
    // and failed stopped.
    bool query_status(std::string_view name, service_status& status) override;
    // `systemctl stop --no-block`, then a query into `status` (stop pending
    // when that query fails).
    bool control_stop(std::string_view name, service_status& status) override;
    // `systemctl disable`, remove the unit file, `daemon-reload`.
    bool delete_service(std::string_view name) override;

    const std::string& unit_folder() const { return unit_folder_; }
    const std::string& systemctl_path() const { return systemctl_path_; }

private:
    std::string unit_path(std::string_view name) const;
    // Runs systemctl with `arguments`; true iff it exited with 0. Its standard
    // output goes to *output when given, else to this process's.
    bool run_systemctl(const std::vector<std::string>& arguments, std::string* output) const;

    std::string unit_folder_;
    std::string systemctl_path_;
};

}  // namespace orin::platform
