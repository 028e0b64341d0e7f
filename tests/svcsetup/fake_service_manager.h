// A scripted service manager and clock for the installer's tests. The
// manager answers each call as its fields say, records the calls in order,
// and answers queries from a script whose last entry repeats. The clock's
// sleeps only move its tick, so no test waits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/service_manager.h"
#include "svcsetup/wait_clock.h"

namespace vyr_test {

using orin::platform::service_status;

// One scripted query answer; ok == false makes the query fail.
struct query_answer {
    bool ok = true;
    service_status status{};
};

inline query_answer state_answer(std::uint32_t state, std::uint32_t check_point = 0,
                                 std::uint32_t wait_hint_ms = 0) {
    return {true, {state, check_point, wait_hint_ms}};
}

class fake_service_manager final : public orin::platform::service_manager {
public:
    bool manager_opens = true;
    bool service_exists = true;
    bool create_succeeds = true;
    bool description_succeeds = true;
    bool stop_accepted = true;
    service_status after_stop{orin::platform::service_stop_pending, 0, 0};
    bool delete_succeeds = true;
    std::vector<query_answer> queries{state_answer(orin::platform::service_stopped)};

    std::vector<std::string> calls;
    orin::platform::service_definition created;
    std::string description;

    bool open_manager() override {
        calls.push_back("open_manager");
        return manager_opens;
    }
    bool create_service(const orin::platform::service_definition& definition) override {
        calls.push_back("create " + definition.name);
        created = definition;
        return create_succeeds;
    }
    bool open_service(std::string_view name) override {
        calls.push_back("open " + std::string(name));
        return service_exists;
    }
    bool set_description(std::string_view name, std::string_view text) override {
        calls.push_back("describe " + std::string(name));
        description = text;
        return description_succeeds;
    }
    bool query_status(std::string_view name, service_status& status) override {
        calls.push_back("query " + std::string(name));
        const query_answer& answer = queries[std::min(next_query_, queries.size() - 1)];
        ++next_query_;
        if (answer.ok) status = answer.status;
        return answer.ok;
    }
    bool control_stop(std::string_view name, service_status& status) override {
        calls.push_back("stop " + std::string(name));
        if (stop_accepted) status = after_stop;
        return stop_accepted;
    }
    bool delete_service(std::string_view name) override {
        calls.push_back("delete " + std::string(name));
        return delete_succeeds;
    }

private:
    std::size_t next_query_ = 0;
};

class fake_clock final : public orin::svcsetup::wait_clock {
public:
    std::uint32_t now = 0xFFFF'F000;  // close to the wrap, which waits must survive
    std::vector<std::uint32_t> sleeps;

    std::uint32_t tick_ms() override { return now; }
    void sleep_ms(std::uint32_t milliseconds) override {
        sleeps.push_back(milliseconds);
        now += milliseconds;
    }
};

}  // namespace vyr_test
