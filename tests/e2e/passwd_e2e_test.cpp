// vyr_passwd through a pipe: one password line in, its digest line out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/child_process.h"

namespace {

TEST(Passwd, PrintsTheDigestOfOnePasswordLine) {
    struct line_case {
        const char* name;
        std::string input;
        int exit_code;
        std::string output;
    };
    const std::string secret = "943F096B5494396C2BEB24902FDE2D9D\n";
    const line_case cases[] = {
        {"a line", "secret\n", 0, secret},
        {"no line end", "secret", 0, secret},
        {"a carriage return before the line end", "secret\r\n", 0, secret},
        {"only the first line", "secret\nother\n", 0, secret},
        {"the empty password", "\n", 0, "8312284F331C276EEC2C981D7487E98D\n"},
        {"no input", "", 1, ""},
        {"longer than a login can carry", std::string(4089, 'x') + "\n", 1, ""},
    };
    const std::string folder = vyr_test::make_temp_folder();
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.name);
        const vyr_test::process_result ran = vyr_test::run_process(VYR_PASSWD_PATH, {}, folder, c.input);
        EXPECT_EQ(ran.exit_code, c.exit_code);
        EXPECT_EQ(ran.output, c.output);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
