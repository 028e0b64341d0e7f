// A logger over a fake environment whose console is a temporary file, with a
// scratch folder for log files. The console stream is closed before the
// logger dies, as the logger's contract asks.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fake_environment.h"
#include "logkit/log_prefix.h"
#include "logkit/log_state.h"

namespace logkit_test {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class log_state_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/logkit_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        console_ = std::tmpfile();
        ASSERT_NE(console_, nullptr);
        state_ = std::make_unique<orin::logkit::log_state>(environment_, console_);
    }

    void TearDown() override {
        std::fclose(console_);
        state_.reset();
        std::filesystem::remove_all(folder_);
    }

    orin::logkit::log_state& state() { return *state_; }
    // Closes the logger's file and sockets; the test must not use it after.
    void destroy_logger() { state_.reset(); }
    orin::logkit::log_settings& settings() { return state_->settings(); }
    std::filesystem::path file(const char* name) const { return folder_ / name; }

    void open_log_file(const std::filesystem::path& path) {
        const std::string name = path.string();
        state().set_log2file(name.c_str(), static_cast<int>(name.size()));
    }

    std::string console_text() {
        std::fflush(console_);
        std::rewind(console_);
        std::string text;
        char chunk[4096];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, console_)) > 0) text.append(chunk, got);
        return text;
    }

    int level_line(int level, const char* format, ...) {
        va_list list;
        va_start(list, format);
        orin::logkit::va_format_args args(list);
        const int written = state_->write_level_line(level, format, args);
        va_end(list);
        return written;
    }

    int plain(const char* format, ...) {
        va_list list;
        va_start(list, format);
        orin::logkit::va_format_args args(list);
        const int written = state_->write_plain(format, args);
        va_end(list);
        return written;
    }

    // The prefix the default settings give at `level` with the fake clock.
    static std::string date_prefix(int level) {
        return "[2024-03-01 09:05:03.042|" + std::string(orin::logkit::level_text(level)) + "] ";
    }

    fake_environment environment_;

private:
    std::filesystem::path folder_;
    std::FILE* console_ = nullptr;
    std::unique_ptr<orin::logkit::log_state> state_;
};

}  // namespace logkit_test
