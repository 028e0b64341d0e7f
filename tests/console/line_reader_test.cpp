/*
 * Checks line_reader against a temporary stream and a scripted line editor. Plain read() splits
 * the stream at line ends, keeps embedded NUL bytes and a last line that has no line end, and
 * drops any line longer than the capacity whole, answering too_long. read_prompted() takes its
 * lines from the editor under the same capacity and leaves the stream alone. The fixture owns the
 * stream and closes it after each test, so a reader built on it is used only inside the test body.
 */
#include "console/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/line_editor.h"

namespace {

using orin::console::line_reader;
using outcome = line_reader::outcome;

// A stream holding `bytes`, closed with the fixture.
class LineReader : public ::testing::Test {
protected:
    // Rewinds after writing so the reader's first read starts at the first byte; the pointer is
    // kept so TearDown can close it.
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
    // The length is passed because the text holds a NUL byte, where the C-string constructor would
    // stop: 6 for "get a" and its line end, 1 for the empty line, 5 for kv, NUL, s and line end,
    // and 4 for last make 16.
    line_reader reader(stream_of(std::string("get a\n\nkv\0s\nlast", 16)));
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), "get a");
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), "");
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), std::string("kv\0s", 4));
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), "last");
    // Reading again after the end still answers end.
    EXPECT_EQ(reader.read(), outcome::end);
    EXPECT_EQ(reader.read(), outcome::end);
}

TEST_F(LineReader, DropsOverlongLinesWholeAndGoesOn) {
    // With capacity 7 the 8-byte line is refused and the 7-byte line fits exactly. The 24-byte
    // line is skipped through its line end, so the next read yields ok.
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
    // A last line with no line end that exceeds capacity 3 still answers too_long before the end.
    line_reader reader(stream_of("abcdef"), 3);
    EXPECT_EQ(reader.read(), outcome::too_long);
    EXPECT_EQ(reader.read(), outcome::end);
}

// An editor that answers scripted lines, then the end, and keeps the
// prompts it was asked to draw.
class scripted_editor final : public orin::platform::line_editor {
public:
    explicit scripted_editor(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // Records the prompt on every call, including the call that answers false once the script is
    // used up.
    bool read_line(const char* prompt, std::string& line) override {
        prompts.emplace_back(prompt);
        if (next_ == lines_.size()) return false;
        line = lines_[next_++];
        return true;
    }
    std::vector<std::string> prompts;

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

TEST_F(LineReader, PromptedReadsTakeTheEditorsLinesWithinTheCapacity) {
    scripted_editor editor({"get a", "", "12345678", "1234567"});
    line_reader reader(stream_of("secret\n"), 7, &editor);
    ASSERT_EQ(reader.read_prompted("p:>"), outcome::line);
    EXPECT_EQ(reader.line(), "get a");
    ASSERT_EQ(reader.read_prompted("p:>"), outcome::line);
    EXPECT_EQ(reader.line(), "");
    // The 8-byte scripted line exceeds capacity 7, and line() is empty after too_long.
    EXPECT_EQ(reader.read_prompted("p:>"), outcome::too_long);
    EXPECT_EQ(reader.line(), "");
    ASSERT_EQ(reader.read_prompted("p:>"), outcome::line);
    EXPECT_EQ(reader.line(), "1234567");
    EXPECT_EQ(reader.read_prompted("p:>"), outcome::end);
    // Five prompted reads give five prompts, because the read that met the end also drew one.
    EXPECT_EQ(editor.prompts, std::vector<std::string>(5, "p:>"));
}

// The password line of the network console is read past the editor.
TEST_F(LineReader, PlainReadsTakeTheStreamsBytesEvenWithAnEditor) {
    scripted_editor editor({"typed"});
    line_reader reader(stream_of("secret\n"), 7, &editor);
    // read() takes the stream's bytes although an editor is attached, and draws no prompt.
    ASSERT_EQ(reader.read(), outcome::line);
    EXPECT_EQ(reader.line(), "secret");
    EXPECT_TRUE(editor.prompts.empty());
    ASSERT_EQ(reader.read_prompted("p:>"), outcome::line);
    EXPECT_EQ(reader.line(), "typed");
}

}  // namespace
