#include "svcsetup/cmdline_grammar_text.h"

namespace orin::svcsetup {

namespace {

// Options are "-x" or "--word", each followed by an optional "=" and any
// number of values: quoted in double or single quotes, or a run of
// non-blank characters that begins with neither a blank nor a hyphen.
constexpr std::string_view grammar_text = R"grammar(
//(*commandline param syntax define by vyr*)
/*first version*/
syntax            = cmd_param;
cmd_param         = <{space}, param_and_value>;
letter            = 'A'~'Z' | 'a'~'z' | '0'~'9' | '_';
short_param_name  = '-', letter;
long_param_name   = "--", <letter>;
param_and_value   = (long_param_name|short_param_name), ['='], {{space}, value};
value             = '"', {!'"'}, '"' | "'", {!"'"}, "'" | !` -`, {!` `};
space             = ' ';
)grammar";

static_assert(grammar_text.size() == 446);

}  // namespace

std::string_view cmdline_grammar_text() { return grammar_text; }

}  // namespace orin::svcsetup
