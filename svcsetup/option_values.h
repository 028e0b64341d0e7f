// The clean-up of option values and the path rules of the installer.
// Pure functions over text; thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace orin::svcsetup {

// A value that begins and ends with a double quote (a lone '"' counts) loses
// every double quote at its beginning and every one at its end; quotes
// inside, and single quotes, stay. Other values are answered as they are.
// The view points into `value`'s text.
std::string_view clean_option_value(std::string_view value);

// The folder part of the program path `argv0`, as text (not made absolute):
// the path without its last component and the "/" separators in front of
// it; "/" stays whole; a path without "/" gives "".
std::string installer_directory(std::string_view argv0);

// true iff `path` begins with "/".
bool is_absolute_path(std::string_view path);

// `folder` and `path` joined by one "/" (no second one when `folder` ends in
// "/"); an empty folder gives "/" + path.
std::string join_path(std::string_view folder, std::string_view path);

}  // namespace orin::svcsetup
