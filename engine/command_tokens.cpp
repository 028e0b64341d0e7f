#include "engine/command_tokens.h"

namespace orin::db::nosql::nosql_db {

bool command_tokens::split(const char* text, std::uint64_t length) {
    count = command_tokenizer(text, length, items, copies);
    return count != 0;
}

const command_token& empty_token() {
    static constexpr command_token none{};
    return none;
}

}  // namespace orin::db::nosql::nosql_db
