// A fresh temporary directory that a test works in: the process's current
// directory while the object lives; removed with its files afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace orin::db::nosql::nosql_db::testing {

// Changes the current directory of the whole process, so relative names such as backup files and
// write_file land inside it. Copying is deleted so the directory is left and removed only once.
class scoped_temp_dir {
public:
    scoped_temp_dir() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vyr_engine_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so afterwards pattern names the created
        // directory.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~scoped_temp_dir() {
        // Leaves the directory before removing it. The error_code overload stops remove_all from
        // throwing inside a destructor.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    scoped_temp_dir(const scoped_temp_dir&) = delete;
    scoped_temp_dir& operator=(const scoped_temp_dir&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline void write_file(const std::string& name, std::string_view bytes) {
    // trunc replaces anything the file held before.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    // Reads every byte unchanged. If the file cannot be opened, the result is empty.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace orin::db::nosql::nosql_db::testing
