// The C host of libvyr_embed.so as a whole program: what loading, print and
// unloading write on the host's standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"

namespace {

TEST(EmbeddedLibrary, BannerAtLoadTablesOnPrintAndExitAtUnload) {
    const std::string folder = vyr_test::make_temp_folder();
    std::ofstream(folder + "/init.qdr", std::ios::binary) << "c map i32 string \"from_init\"\n";
    const vyr_test::process_result ended = vyr_test::run_process(VYR_EMBED_HOST_PATH, {}, folder, "");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(ended.output,
              "vyr_nosql_local_mem version: " VYR_VERSION_TEXT " by " VYR_AUTHOR ", mail: " VYR_MAIL ". code: tarn.\n"
              "\n|-vkey-|-vkey(hex)-| \n| 1    | 0x1       |\n"
              "\n|---skey----|-vkey-|-vkey(hex)-|-count-|-ctype-|-ktype-|-vtype--| \n"
              "| from_init | 0    | 0x0       | 0     | map   | i32   | string |\n"
              "| host_map  | 1    | 0x1       | 0     | map   | u64   | double |\n"
              "exit!\n");
}

}  // namespace
