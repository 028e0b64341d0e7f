/*
 * Interprets a linked grammar tree directly against input bytes. match_node checks the nesting
 * depth, sends callback and rule references to their table slots and everything else to
 * match_by_kind, which picks one routine per node kind; those routines call match_node back for
 * their children, passing the byte limit by pointer. Sequences and repetitions gather child tokens
 * in a collector, which flattens anonymous tokens and frees whatever it still holds when a match
 * is abandoned. Two file-level variables are shared by all calls: the nesting depth and the
 * furthest failure position.
 */
#include "grammar/grammar_matcher.h"

#include <cstdio>

#include "core/utf8.h"
#include "grammar/text_search.h"

namespace orin::grammar {
namespace {

// Null until a failure is raised; afterwards the greatest input address at which any failure was
// raised.
const char* furthest = nullptr;
int depth = 0;

// Counts one level for its lifetime, so every return path of match_node, early ones included,
// gives the level back; the check comes after the increment, so the 1025th nested call is the
// first to fail.
class depth_guard {
public:
    depth_guard() { ++depth; }
    ~depth_guard() { --depth; }
    depth_guard(const depth_guard&) = delete;
    depth_guard& operator=(const depth_guard&) = delete;
    bool too_deep() const { return depth > max_match_depth; }
};

std::uint64_t consumed(const char* from, const char* to) {
    return static_cast<std::uint64_t>(to - from);
}

// Value of an integer node's text, as a 32-bit unsigned number.
std::uint32_t integer_value(const grammar_node* node) {
    std::uint32_t value = 0;
    const char* p = node->text_begin;
    if (node->kind == kind_integer_hex) {
        for (p += 2; p < node->text_end; ++p) {
            const char c = *p;
            // `c | 0x20` lowercases a hex letter so 'A' and 'a' both give 10; for "0x1F" the loop
            // gives 1, then 1 * 16 + 15 = 31.
            const std::uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            value = value * 16 + digit;
        }
        return value;
    }
    // Decimal text, one digit per byte; values beyond 32 bits wrap modulo 2^32 as unsigned
    // arithmetic does.
    for (; p < node->text_end; ++p) {
        value = value * 10 + static_cast<std::uint32_t>(*p - '0');
    }
    return value;
}

bool is_integer_node(const grammar_node* node) {
    return node != nullptr && (node->kind == kind_integer_dec || node->kind == kind_integer_hex);
}

// Length of one character at pos for the any/except forms: an invalid
// sequence counts as one byte.
std::uint64_t one_char_length(const char* pos, std::uint64_t remaining) {
    std::uint32_t code_point = 0;
    const int length = decode_char(pos, remaining, &code_point);
    return length < 0 ? 1 : static_cast<std::uint64_t>(length);
}

// Records the failure position before answering null, so failing returns stay one line.
token* fail_at(const char* pos) {
    raise_furthest_failure(pos);
    return nullptr;
}

// Collects the results of a sequence or repetition; flattens anonymous ones.
class collector {
public:
    // Frees every token still held, which is how a sequence that fails part way releases the
    // tokens of its earlier elements.
    ~collector() { free_token_list(list_); }

    // An anonymous token's children move into this list in order; its child count is set to zero
    // before the shell is freed, since those children now belong to this collector.
    void take_flattened(token* t) {
        if (t->kind == token_anonymous) {
            for (std::uint64_t i = 0; i < t->child_count(); ++i) {
                add(t->child(i));
            }
            // An anonymous token without children, such as a zero-length option, has no list and
            // contributes nothing.
            if (t->children != nullptr) {
                t->children->size = 0;
            }
            free_token(t);
            return;
        }
        add(t);
    }

    void add(token* t) {
        // The list is created on first use, so a collector that never receives a token allocates
        // nothing.
        if (list_ == nullptr) {
            list_ = new token_list;
        }
        list_->push_back(t);
    }

    // One collected token: that token; several: an anonymous token over
    // [pos, cur) holding them; none: null.
    token* finish(const char* pos, const char* cur) {
        if (list_ == nullptr || list_->size == 0) {
            return nullptr;
        }
        if (list_->size == 1) {
            token* only = list_->data[0];
            // Emptying the list keeps the destructor from freeing the token being answered.
            list_->size = 0;
            return only;
        }
        token* result = make_token(token_anonymous, pos, consumed(pos, cur));
        // The list itself becomes the new token's children; clearing list_ leaves the destructor
        // nothing to free.
        result->children = list_;
        list_ = nullptr;
        return result;
    }

private:
    token_list* list_ = nullptr;
};

// Every child must match in turn, each starting where the previous one ended. Terminals and rule
// tokens are kept whole; groups, options, repeats and nested sequences are flattened into this
// level. Example: `'a', ['b'], 'c'` on "ac" keeps 'a' and 'c', drops the empty option, and answers
// one anonymous token over "ac" with two children.
token* match_sequence(const grammar_node* node, const char* pos, std::uint64_t remaining,
                      const rule_table& table) {
    collector collected;
    const char* cur = pos;
    bool empty_structure = false;
    for (child_cell* cell = node->head; cell != nullptr; cell = cell->next) {
        const grammar_node* child = cell->value;
        // The limit shrinks by what earlier children consumed, so no child reads past the
        // sequence's own limit.
        const std::uint64_t left = remaining - consumed(pos, cur);
        token* result = match_node(child, cur, &left, table);
        if (result == nullptr) {
            return nullptr;
        }
        cur = result->end();
        const std::uint16_t k = child->kind;
        const bool structural = k == kind_concatenation || k == kind_group ||
                                k == kind_option || k == kind_repeat ||
                                k == kind_repeat_one_or_more;
        if (!structural) {
            collected.add(result);
        } else if (result->length == 0) {
            free_token(result);
            empty_structure = true;
        } else {
            collected.take_flattened(result);
        }
    }
    if (token* result = collected.finish(pos, cur)) {
        return result;
    }
    // Example: `['x'], {'y'}` on "z" collects no token yet succeeds here with a zero-length token
    // at pos.
    if (empty_structure) {
        return make_token(token_anonymous, pos, 0);
    }
    return nullptr;
}

// Counted repetition.  An iteration that consumes no bytes could repeat for
// ever: it ends the loop, and since it could be taken any number of times it
// also satisfies the lower count.
token* match_repeat(const grammar_node* node, const char* pos, std::uint64_t remaining,
                    const rule_table& table) {
    std::uint64_t lower = 0;
    std::uint64_t upper = 0;
    bool has_upper = false;
    const grammar_node* body = first_child(node);
    if (node->kind == kind_repeat_one_or_more) {
        lower = 1;
    } else {
        // A leading integer child is the lower count and the body is the child after it; a
        // trailing integer other than the body is the upper count. Example: `2{x}4` has children
        // 2, x, 4, giving lower 2, body x, upper 4; in `{x}` x is both first and last child, so no
        // count is read.
        if (is_integer_node(body)) {
            lower = integer_value(body);
            body = child_at(node, 1);
        }
        const grammar_node* last = last_child(node);
        if (last != body && is_integer_node(last)) {
            upper = integer_value(last);
            has_upper = true;
        }
    }
    collector collected;
    const char* cur = pos;
    std::uint64_t count = 0;
    bool empty_iteration = false;
    for (;;) {
        const std::uint64_t left = remaining - consumed(pos, cur);
        token* result = match_node(body, cur, &left, table);
        if (result == nullptr) {
            break;
        }
        ++count;
        empty_iteration = result->length == 0;
        cur = result->end();
        collected.take_flattened(result);
        // Besides an empty iteration and the upper count, the loop also stops once the whole limit
        // is consumed, so no iteration is tried at the end of the input.
        if (empty_iteration || consumed(pos, cur) >= remaining ||
            (has_upper && count >= upper)) {
            break;
        }
    }
    // A failing attempt leaves empty_iteration as the last successful one set it. Example: `2{x}4`
    // on "xy" matches once, fails on 'y' and answers null since 1 < 2; had that iteration been
    // empty, the lower count would count as met.
    if (count < lower && !empty_iteration) {
        return nullptr;
    }
    if (token* result = collected.finish(pos, cur)) {
        return result;
    }
    // With nothing collected, as after zero iterations, the repeat still succeeds with an
    // anonymous token over the consumed bytes, so a lower count of 0 never fails.
    return make_token(token_anonymous, pos, consumed(pos, cur));
}

token* match_except(const grammar_node* node, const char* pos, std::uint64_t remaining,
                    const rule_table& table) {
    // The end of input fails before the inner element is tried, since there is no character to
    // take.
    if (remaining == 0) {
        return fail_at(pos);
    }
    // The inner match is only a test: its token is freed, and an inner success fails this form at
    // the same position.
    if (token* inner = match_node(first_child(node), pos, &remaining, table)) {
        free_token(inner);
        return fail_at(pos);
    }
    // Otherwise exactly one character is taken: a whole UTF-8 sequence, or one byte of an invalid
    // one.
    return make_token(token_terminal, pos, one_char_length(pos, remaining));
}

// One byte of the set, searched by bisection with bytes as signed values.
token* match_set(const grammar_node* node, const char* pos, std::uint64_t remaining) {
    // The set's bytes lie between the backticks, so the last index is the text length minus 3.
    // Example: "`ace`" has length 5, giving indexes 0 to 2; looking for 'c' probes index 1 and
    // matches.
    const char* set = node->text_begin + 1;
    std::int64_t low = 0;
    std::int64_t high = static_cast<std::int64_t>(node->text_length()) - 3;
    if (remaining == 0) {
        return fail_at(pos);
    }
    // Bytes compare as signed values, the order the set is written in, so a byte of 0x80 or above
    // sorts before ASCII.
    const auto wanted = static_cast<signed char>(*pos);
    while (low <= high) {
        const std::int64_t mid = low + (high - low) / 2;
        const auto probe = static_cast<signed char>(set[mid]);
        if (probe == wanted) {
            return make_token(token_terminal, pos, 1);
        }
        if (probe < wanted) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return fail_at(pos);
}

token* match_literal(const grammar_node* node, const char* pos, std::uint64_t remaining) {
    // Strips the opening and closing quote: the 4-byte text 'ab' gives a 2-byte literal.
    const char* literal = node->text_begin + 1;
    const std::uint64_t length = node->text_length() - 2;
    // Checking the length first keeps the comparison within the available bytes.
    if (length > remaining || byte_compare(literal, length, pos, length) != 0) {
        return fail_at(pos);
    }
    return make_token(token_terminal, pos, length);
}

token* match_range(const grammar_node* node, const char* pos, std::uint64_t remaining) {
    // At the end of the input this fails without raising the furthest failure position.
    if (remaining == 0) {
        return nullptr;
    }
    const grammar_node* low = first_child(node);
    const grammar_node* high = last_child(node);
    // Quoted bounds compare one byte each, the byte after the opening quote, as signed values.
    if (!is_integer_node(low)) {
        const auto c = static_cast<signed char>(*pos);
        const auto from = static_cast<signed char>(low->text_begin[1]);
        const auto to = static_cast<signed char>(high->text_begin[1]);
        if (c < from || c > to) {
            return fail_at(pos);
        }
        return make_token(token_terminal, pos, 1);
    }
    // Integer bounds compare against the decoded code point. Example: `0x80~0x10FFFF` on bytes C3
    // A9 decodes 0xE9, which lies within, and takes 2 bytes; an invalid sequence fails.
    std::uint32_t code_point = 0;
    const int length = decode_char(pos, remaining, &code_point);
    if (length < 0 || code_point < integer_value(low) || code_point > integer_value(high)) {
        return fail_at(pos);
    }
    return make_token(token_terminal, pos, static_cast<std::uint64_t>(length));
}

token* match_any(const char* pos, std::uint64_t remaining) {
    // Like a range, fails at the end of the input without raising the furthest failure position.
    if (remaining == 0) {
        return nullptr;
    }
    return make_token(token_terminal, pos, one_char_length(pos, remaining));
}

// Ordered choice: alternatives are tried in order and the first success is answered, even when a
// later one would consume more.
token* match_alternatives(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                          const rule_table& table) {
    for (child_cell* cell = node->head; cell != nullptr; cell = cell->next) {
        if (token* result = match_node(cell->value, pos, remaining, table)) {
            return result;
        }
    }
    return nullptr;
}

token* match_rule_reference(const grammar_node* node, const char* pos,
                            const std::uint64_t* remaining, const rule_table& table) {
    // The slot is found by the node's kind alone; an empty slot makes the reference match nothing.
    const rule_cell* cell = table.cell(node->kind);
    if (cell == nullptr) {
        return nullptr;
    }
    const grammar_node* rule = cell->rule;
    // A rule node's children are its name and its definition; only the definition is matched.
    token* result = match_node(child_at(rule, 1), pos, remaining, table);
    if (result == nullptr) {
        return nullptr;
    }
    // The rule's name node was linked like any identifier, so its kind is 1024 + id and
    // subtracting 1022 gives id + 2. Example: the rule at position 3 yields tokens of kind 5.
    const auto kind = static_cast<std::int16_t>(first_child(rule)->kind - 1022);
    // An anonymous result is relabelled in place; any other token is wrapped, so the rule token
    // spans exactly its match.
    if (result->kind == token_anonymous) {
        result->kind = kind;
        return result;
    }
    token* wrapper = make_token(kind, pos, consumed(pos, result->end()));
    append_token(wrapper, result);
    return wrapper;
}

token* match_by_kind(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                     const rule_table& table) {
    switch (node->kind) {
    case kind_rule:
        return match_node(child_at(node, 1), pos, remaining, table);
    case kind_alternation:
        return match_alternatives(node, pos, remaining, table);
    case kind_concatenation:
        return match_sequence(node, pos, *remaining, table);
    case kind_meta_definition:
    case kind_group:
        return match_node(first_child(node), pos, remaining, table);
    case kind_option:
        if (token* result = match_alternatives(node, pos, remaining, table)) {
            return result;
        }
        // An option never fails: when no alternative matches it answers a zero-length token.
        return make_token(token_anonymous, pos, 0);
    case kind_repeat:
    case kind_repeat_one_or_more:
        return match_repeat(node, pos, *remaining, table);
    case kind_except_terminal_string:
        return match_except(node, pos, *remaining, table);
    case kind_sort_string:
        return match_set(node, pos, *remaining);
    case kind_quote_string:
    case kind_dquote_string:
        return match_literal(node, pos, *remaining);
    case kind_range_string:
        return match_range(node, pos, *remaining);
    case kind_any_char:
        return match_any(pos, *remaining);
    // An identifier that linking left unresolved matches nothing.
    case kind_identifier:
        return nullptr;
    default:
        std::printf("unkown type with type = %d\n", static_cast<int>(node->kind));
        return nullptr;
    }
}

}  // namespace

token* match_node(const grammar_node* node, const char* pos, const std::uint64_t* remaining,
                  const rule_table& table) {
    // The depth check precedes everything, callbacks included, so every level on any path counts
    // toward the limit.
    depth_guard guard;
    if (guard.too_deep()) {
        return fail_at(pos);
    }
    // Callback kinds are tested first because 2048 and above also lies in the rule range.
    if (node->kind >= kind_callback_reference) {
        const rule_cell* cell = table.cell(node->kind);
        return cell == nullptr ? nullptr : cell->callback(node, pos, remaining, table);
    }
    if (node->kind >= kind_rule_reference) {
        return match_rule_reference(node, pos, remaining, table);
    }
    return match_by_kind(node, pos, remaining, table);
}

void reset_furthest_failure() { furthest = nullptr; }

const char* furthest_failure() { return furthest; }

void raise_furthest_failure(const char* pos) {
    // Only a strictly further position replaces the stored one; the first failure after a reset is
    // always taken.
    if (furthest == nullptr || pos - furthest > 0) {
        furthest = pos;
    }
}

int decode_char(const char* pos, std::uint64_t remaining, std::uint32_t* code_point) {
    *code_point = 0;
    if (remaining == 0) {
        return -1;
    }
    // The lead byte tells the length; a sequence cut by the end of the
    // available bytes is invalid, so the decoder never reads past them.
    const auto lead = static_cast<unsigned char>(pos[0]);
    // The length comes from the lead byte alone. Example: lead 0xE2 asks for 3 bytes, so with 2
    // remaining the answer is -1 before any decoding.
    const std::uint64_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length > remaining) {
        return -1;
    }
    return orin::utf8_decode(pos, *code_point);
}

}  // namespace orin::grammar
