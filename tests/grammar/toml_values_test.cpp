// TOML values read through the whole reader: every value form and its
// conversion, and the longest-prefix rule for text the grammar stops at.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "toml_test_support.h"

namespace {

struct value_case {
    std::string text;
    const char* document;  // rendering of the root table
};

const value_case value_cases[] = {
    // Integers in four bases, underscores, signs; wrapping in 64 bits.
    {"a = 0b101\nb = 0o17\nc = 0x1F\nd = 1_000\ne = +5\nf = -0x10\n",
     "{a=i:5, b=i:15, c=i:31, d=i:1000, e=i:5, f=i:-16}"},
    {"port = 0x1_F\n", "{port=i:31}"},
    {"a = 007\nb = -0\n", "{a=i:7, b=i:0}"},
    {"a = 18446744073709551617\n", "{a=i:1}"},
    {"a = 9223372036854775808\n", "{a=i:-9223372036854775808}"},
    {"a = 0xffffffffffffffff\n", "{a=i:-1}"},
    // Base prefixes are lower case only: the text stops after the 0.
    {"a = 0X1F\nb = 2\n", "{a=i:0}"},
    // Floats: fraction, exponent, underscores, inf and nan with signs.
    {"a = 1_000.5\nb = 6.25e2\nc = -2.5E-1\nd = 1e3\ne = 3.\n",
     "{a=f:1000.5, b=f:625, c=f:-0.25, d=f:1000, e=f:3}"},
    {"a = 1e400\nb = -1e400\n", "{a=f:inf, b=f:-inf}"},
    // A float text is read from its first 95 bytes only.
    {"a = 1" + std::string(199, '0') + ".5\n", "{a=f:1e+94}"},
    {"a = inf\nb = -inf\nc = +inf\nd = nan\ne = -nan\n",
     "{a=f:inf, b=f:-inf, c=f:inf, d=f:nan, e=f:nan}"},
    // Booleans.
    {"a = true\nb = false\n", "{a=b:true, b=b:false}"},
    // Basic strings and their escapes, raw bytes included.
    {"a = \"q\\\"\\\\\\b\\f\\n\\r\\t|\\u00E9|\\U0001F600|\\x41\\xff\"\n",
     "{a=s:q\"\\\b\f\n\r\t|\xC3\xA9|\xF0\x9F\x98\x80|A\xFF}"},
    {"a = \"x\\U00110000y\"\n", "{a=s:x}"},
    {"a = \"\"\nb = ''\n", "{a=s:, b=s:}"},
    // Literal strings keep backslashes.
    {"a = 'C:\\path\\n'\n", "{a=s:C:\\path\\n}"},
    // Multi-line basic: opening line break dropped, line-ending backslash
    // joins lines and drops the blanks after it.
    {"a = \"\"\"\nline1 \\\n   \tline2\nline3\"\"\"\n", "{a=s:line1 line2\nline3}"},
    {"a = \"\"\"\r\nx\\\r\n y\"\"\"\n", "{a=s:xy}"},
    {"a = \"\"\"a\\\\\nb\"\"\"\n", "{a=s:a\\\nb}"},
    {"a = \"\"\"say \"hi\" \\u0041\"\"\"\n", "{a=s:say \"hi\" A}"},
    // Multi-line literal: opening line break dropped, content as written.
    {"a = '''\nraw \\n 'q'\n'''\n", "{a=s:raw \\n 'q'\n}"},
    // Two multi-line strings in a row form one value.
    {"a = \"\"\"a\"\"\"\n'''b'''\n", "{a=s:ab}"},
    {"a = '''x''' \"\"\"\\ty\"\"\"\n", "{a=s:x\ty}"},
    // Dates, times and date-times with offsets.
    {"d = 2024-02-29\nt = 07:32:00\nu = 07:32:00.250\nv = 07:32:00.1234567891\n",
     "{d=d:2024-02-29, t=t:07:32:00.000000000, u=t:07:32:00.250000000, "
     "v=t:07:32:00.123456789}"},
    {"a = 1979-05-27T07:32:00\nb = 1979-05-27 00:32:00.999999\n",
     "{a=ldt:1979-05-27T07:32:00.000000000, b=ldt:1979-05-27T00:32:00.999999000}"},
    {"a = 1979-05-27T07:32:00Z\nb = 1979-05-27T00:32:00.500-07:30\nc = 1979-05-27 07:32:00+08:00\n",
     "{a=odt:1979-05-27T07:32:00.000000000+00:00, b=odt:1979-05-27T00:32:00.500000000-07:30, "
     "c=odt:1979-05-27T07:32:00.000000000+08:00}"},
    // An invalid date is not a date: the longest accepted prefix is read.
    {"d = 2023-02-29\n", "{d=i:2023}"},
    {"t = 07:32:00.5\n", "{t=i:7}"},
    // Arrays of every kind, nested, with comments and a trailing comma.
    {"a = [1, 2.5, \"s\", [true, []], {k = 1}]\n",
     "{a=[i:1, f:2.5, s:s, [b:true, []], {k=i:1}]}"},
    {"a = [\n  1, # one\n  2,\n]\n", "{a=[i:1, i:2]}"},
};

TEST(TomlValues, EveryValueFormConverts) {
    for (const value_case& c : value_cases) {
        SCOPED_TRACE("text: " + c.text);
        const vyr_test::toml_outcome outcome = vyr_test::read_toml(c.text);
        EXPECT_TRUE(outcome.read);
        EXPECT_EQ(outcome.document, c.document);
        EXPECT_EQ(outcome.printed, "");
    }
}

TEST(TomlValues, FloatsIgnoreTheProcessLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* comma_locale = nullptr;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "zh_CN.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            comma_locale = name;
            break;
        }
    }
    const vyr_test::toml_outcome outcome = vyr_test::read_toml("a = 1.5\nb = 2.5e1\n");
    std::setlocale(LC_ALL, saved.c_str());
    SCOPED_TRACE(comma_locale == nullptr ? "no other locale installed" : comma_locale);
    EXPECT_EQ(outcome.document, "{a=f:1.5, b=f:25}");
}

}  // namespace
