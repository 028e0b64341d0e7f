// Feeds arbitrary bytes to the grammar compiler as a grammar text, then links
// the result, and checks that every node lies inside the text and inside its
// parent.  The input is an exact-size buffer without a NUL, so a read past
// the given length is caught by the address sanitizer.  Run with
// -close_fd_mask=1 to silence the "unkown identifier" messages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "grammar/grammar_compiler.h"
#include "grammar/grammar_linker.h"
#include "grammar/grammar_node.h"
#include "grammar/rule_table.h"

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void check_node(const orin::grammar::grammar_node* node, const char* begin, const char* end) {
    check(node->text_begin >= begin && node->text_end <= end &&
          node->text_begin <= node->text_end);
    for (auto* cell = node->head; cell != nullptr; cell = cell->next) {
        check(cell->next == nullptr || cell->next->prev == cell);
        check_node(cell->value, node->text_begin, node->text_end);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<char[]> text(new char[size]);
    if (size > 0) {
        std::memcpy(text.get(), data, size);
    }
    orin::grammar::grammar_node* syntax = orin::grammar::compile_grammar(text.get(), size);
    if (syntax == nullptr) {
        return 0;
    }
    check_node(syntax, text.get(), text.get() + size);
    orin::grammar::rule_table table(3072);
    orin::grammar::link_grammar(syntax, table, nullptr, 0);
    orin::grammar::free_grammar_node(syntax);
    return 0;
}
