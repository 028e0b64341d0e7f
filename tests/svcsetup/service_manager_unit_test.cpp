// The texts the systemd service manager writes and reads: unit files, the
// quoting of ExecStart words, the description line and `systemctl show`.
#include "platform/service_manager_unit.h"

#include <gtest/gtest.h>

namespace orin::platform {
namespace {

// Each row pairs a candidate with the answer is_valid_service_name must give: dots, at signs,
// dashes and even a leading dash pass, while empty, ".", "..", a slash, a space, a percent sign, a
// backslash, a newline and bytes above 0x7f are refused.
TEST(ServiceManagerUnitTest, NamesAndValuesThatCanStandInAUnitFile) {
    struct name_case {
        std::string_view name;
        bool valid;
    };
    const name_case names[] = {
        {"vyr_nosql_server", true}, {"a.b@c-d", true}, {"-x", true}, {"", false},  {".", false},
        {"..", false},              {"a/b", false},    {"a b", false}, {"a%i", false}, {"a\\b", false},
        {"a\nb", false},            {"\xc3\xa9", false},
    };
    for (const name_case& c : names) {
        // SCOPED_TRACE prints the row's text with any failure inside the loop, so a broken case
        // names itself.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_valid_service_name(c.name), c.valid);
    }
    struct value_case {
        std::string_view value;
        bool valid;
    };
    // Values may hold spaces, percent and dollar signs, backslashes and bytes above 0x7f, but no
    // newline, carriage return, tab, NUL or DEL, and no trailing backslash, which would join the
    // next line in a unit file; the NUL row needs the explicit length 3 because a plain literal
    // would end at the NUL.
    const value_case values[] = {
        {"", true},       {"vyr 100% server $HOME", true}, {"a\\b", true}, {"caf\xc3\xa9", true},
        {"a\nb", false},  {"a\rb", false},                 {"a\tb", false}, {std::string_view("a\0b", 3), false},
        {"a\x7f", false}, {"ends\\", false},
    };
    for (const value_case& c : values) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(is_valid_unit_value(c.value), c.valid);
    }
}

TEST(ServiceManagerUnitTest, ExecWordsAreQuotedSoSystemdReadsBackTheSameBytes) {
    struct word_case {
        std::string_view word;
        bool always_quote;
        std::string_view written;
    };
    // Expected forms: always_quote wraps even a plain path; "$" doubles to "$$" and "%" to "%%" so
    // systemd expands neither; a double quote and a backslash each gain a backslash; ";", single
    // quotes and an empty word force quotes; a plain option word is written bare.
    const word_case cases[] = {
        {"--as_service", false, "--as_service"},
        {"/opt/vyr/bin/vyr_server", true, "\"/opt/vyr/bin/vyr_server\""},
        {"/opt/my tools/vyr_server", true, "\"/opt/my tools/vyr_server\""},
        {"$HOME", false, "\"$$HOME\""},
        {"100%", false, "\"100%%\""},
        {"a\"b\\c", false, "\"a\\\"b\\\\c\""},
        {";", false, "\";\""},
        {"'x'", false, "\"'x'\""},
        {"", false, "\"\""},
    };
    for (const word_case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(exec_word(c.word, c.always_quote), c.written);
    }
}

TEST(ServiceManagerUnitTest, DependenciesNameAUnit) {
    // ".service" is appended unless the name already ends in a unit suffix such as ".target" or
    // ".socket"; "my.db" shows that a dot alone is not enough.
    EXPECT_EQ(dependency_unit("Tcpip"), "Tcpip.service");
    EXPECT_EQ(dependency_unit("network-online.target"), "network-online.target");
    EXPECT_EQ(dependency_unit("db.socket"), "db.socket");
    EXPECT_EQ(dependency_unit("my.db"), "my.db.service");
}

TEST(ServiceManagerUnitTest, UnitFileOfADefinition) {
    // Fields in order are name, display name, dependency, program path and arguments; the "%" and
    // "$x" check that escaping reaches the written file.
    service_definition definition{"vyr", "vyr 100% server", "Tcpip", "/opt/my tools/vyr_server",
                                  {"--as_service", "$x"}};
    // The one dependency becomes both After= and Requires=, the program path is quoted, and
    // Type=notify, Restart=no and WantedBy= are fixed.
    EXPECT_EQ(unit_file_text(definition),
              "[Unit]\n"
              "Description=vyr 100%% server\n"
              "After=Tcpip.service\n"
              "Requires=Tcpip.service\n"
              "\n"
              "[Service]\n"
              "Type=notify\n"
              "ExecStart=\"/opt/my tools/vyr_server\" --as_service \"$$x\"\n"
              "Restart=no\n"
              "\n"
              "[Install]\n"
              "WantedBy=multi-user.target\n");
    // With no dependency the After= and Requires= lines vanish, and with no arguments ExecStart
    // holds only the quoted path.
    definition.dependency.clear();
    definition.arguments.clear();
    EXPECT_EQ(unit_file_text(definition),
              "[Unit]\nDescription=vyr 100%% server\n\n[Service]\nType=notify\n"
              "ExecStart=\"/opt/my tools/vyr_server\"\nRestart=no\n\n[Install]\nWantedBy=multi-user.target\n");
}

TEST(ServiceManagerUnitTest, DescriptionLineIsAddedAfterDescriptionOrReplaced) {
    const std::string unit = "[Unit]\nDescription=D\n\n[Service]\n";
    std::string once;
    // The first call inserts X-Description on the line right after Description=.
    ASSERT_TRUE(with_description(unit, "long text", once));
    EXPECT_EQ(once, "[Unit]\nDescription=D\nX-Description=long text\n\n[Service]\n");
    std::string twice;
    // Run on its own output, the call replaces the X-Description line instead of adding a second
    // one.
    ASSERT_TRUE(with_description(once, "other", twice));
    EXPECT_EQ(twice, "[Unit]\nDescription=D\nX-Description=other\n\n[Service]\n");
    std::string unterminated;
    // A Description= line without a final newline gets one before the inserted line.
    ASSERT_TRUE(with_description("[Unit]\nDescription=D", "t", unterminated));
    EXPECT_EQ(unterminated, "[Unit]\nDescription=D\nX-Description=t\n");
    // Without a Description= line the call returns false and the preset "kept" shows the output
    // string is left as it was.
    std::string untouched = "kept";
    EXPECT_FALSE(with_description("[Unit]\nX-Description=x\n", "t", untouched));
    EXPECT_EQ(untouched, "kept");
}

TEST(ServiceManagerUnitTest, ShowOutputMapsToServiceStates) {
    struct show_case {
        std::string_view output;
        bool known;
        service_status status;
    };
    // active maps to paused when StatusText is paused and to running otherwise; reloading counts
    // as running; activating and deactivating give pending states whose wait hint is the 500
    // passed in; inactive and failed give stopped whatever StatusText says; key order and a
    // missing final newline do not matter; an unknown state, a prefixed key or empty output return
    // false.
    const show_case cases[] = {
        {"ActiveState=active\nStatusText=running\n", true, {service_running, 0, 0}},
        {"ActiveState=active\nStatusText=paused\n", true, {service_paused, 0, 0}},
        {"ActiveState=reloading\n", true, {service_running, 0, 0}},
        {"ActiveState=activating\n", true, {service_start_pending, 0, 500}},
        {"StatusText=x\nActiveState=deactivating\n", true, {service_stop_pending, 0, 500}},
        {"ActiveState=inactive\nStatusText=paused\n", true, {service_stopped, 0, 0}},
        {"ActiveState=failed", true, {service_stopped, 0, 0}},
        {"ActiveState=maintenance\n", false, {}},
        {"XActiveState=active\n", false, {}},
        {"", false, {}},
    };
    for (const show_case& c : cases) {
        SCOPED_TRACE(c.output);
        // Presetting 99s lets the checks below tell an untouched status from a written one: on
        // false all three fields must still be 99.
        service_status status{99, 99, 99};
        EXPECT_EQ(parse_show_output(c.output, 500, status), c.known);
        const service_status expected = c.known ? c.status : service_status{99, 99, 99};
        EXPECT_EQ(status.current_state, expected.current_state);
        EXPECT_EQ(status.check_point, expected.check_point);
        EXPECT_EQ(status.wait_hint_ms, expected.wait_hint_ms);
    }
}

}  // namespace
}  // namespace orin::platform
