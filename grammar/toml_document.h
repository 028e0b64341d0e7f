// Building a TOML document from the token tree of a match: top-level pairs,
// [table] sections, [[array of tables]] sections, inline tables and arrays.
// Inconsistencies are printed on standard output (the address after "@0x"
// is that of the table concerned) and make the whole document fail.
#pragma once

#include "grammar/token.h"
#include "grammar/toml_value.h"

namespace orin::toml {

// The root table of the document whose items are the children of `root`
// (the match of the TOML start rule), or null when the document is
// inconsistent (repeated keys, a path through a non-table, a missing parent
// of an array of tables).  The caller frees it with free_toml_table.
toml_table* toml_build_document(const orin::grammar::token* root);

}  // namespace orin::toml
