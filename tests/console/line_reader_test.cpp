#include "console/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using orin::console::line_reader;
using outcome = line_reader::outcome;

// A stream holding `bytes`, closed with the fixture.
class LineReader : public ::testing::Test {
protected:
    std::FILE* stream_of(const std::string& bytes) {
        stream_ = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), stream_);
        std::rewind(stream_);
        return stream_;
    }
    void TearDown() override {
        if (stream_ != nullptr) std::fclose(stream_);
    }

private:
    std::FILE* stream_ = nullptr;
};

TEST_F(LineReader, SplitsAtLineEndsAndKeepsALastLineWithoutOne) {
    line_reader reader(stream_of(std::string("get a\n\nkv\0s\nlast", 16)));
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), "get a");
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), "");
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), std::string("kv\0s", 4));
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), "last");
    EXPECT_EQ(reader.read(), outcome::end);
    EXPECT_EQ(reader.read(), outcome::end);
}

TEST_F(LineReader, DropsOverlongLinesWholeAndGoesOn) {
    line_reader reader(stream_of("12345678\n1234567\n123456789012345678901234\nok\n"), 7);
    EXPECT_EQ(reader.read(), outcome::too_long);
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), "1234567");
    EXPECT_EQ(reader.read(), outcome::too_long);
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), "ok");
    EXPECT_EQ(reader.read(), outcome::end);
}

TEST_F(LineReader, OverlongLastLineWithoutLineEnd) {
    line_reader reader(stream_of("abcdef"), 3);
    EXPECT_EQ(reader.read(), outcome::too_long);
    EXPECT_EQ(reader.read(), outcome::end);
}

}  // namespace
