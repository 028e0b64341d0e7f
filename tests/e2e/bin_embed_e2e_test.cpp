// The C host of libvyr_bin_embed.so as a whole program: what loading,
// print and unloading write on the host's standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"

namespace {

TEST(EmbeddedBinaryLibrary, BannerAtLoadTablesOnPrintAndExitAtUnload) {
    const std::string folder = vyr_test::make_temp_folder();
    std::ofstream(folder + "/init.qdr.bin", std::ios::binary)
        << "090104000000000000000000\n030000000000000000020400050000000000\n";
    const vyr_test::process_result ended = vyr_test::run_process(
        VYR_BIN_EMBED_HOST_PATH, {}, folder, "", {"LD_LIBRARY_PATH=" VYR_BIN_EMBED_LIBRARY_DIR});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(ended.exit_code, 0);
    EXPECT_EQ(ended.output,
              "vyr_nosql_local_mem version: " VYR_BIN_EMBED_VERSION_TEXT " by " VYR_AUTHOR ", mail: " VYR_MAIL
              ". code: tarn.\n"
              "\n|-vkey-|-vkey(hex)-| \n| 1    | 0x1       |\n"
              "\n|-vkey-|-vkey(hex)-|-count-|-ctype--|-ktype-|-vtype--| \n"
              "| 0    | 0x0       | 1     | vector | i32   | u08    |\n"
              "| 1    | 0x1       | 1     | map    | u64   | double |\n"
              "exit!\n"  // at the unload, before the host goes on
              "unloaded\n");
}

}  // namespace
