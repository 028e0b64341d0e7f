/*
 * Compiles rule text into a grammar_node tree by recursive descent. compile reads rules of the
 * form name = alternation ; under one syntax node. An alternation is concatenations separated by
 * bars, a concatenation is elements separated by commas, and an element is a terminal, group,
 * option, repeat or name. Each parse routine takes a position and returns either a node whose
 * text_end marks where it stopped or null; the caller resumes from text_end. skip_unused drops
 * blanks and comments between pieces, and depth_ bounds the nesting so deep input yields null.
 */
#include "grammar/grammar_compiler.h"

#include "grammar/grammar_words.h"
#include "grammar/text_search.h"

namespace orin::grammar {
namespace {

bool is_blank(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Digits may start a name, so a bare number that is no range or repeat ends up as an identifier.
bool is_name_start(char c) { return is_letter(c) || is_digit(c) || c == '_'; }

class compiler {
public:
    compiler(const char* text, std::uint64_t length)
        : begin_(text), end_(text + length) {}

    grammar_node* compile() {
        // Rules are read until the first one fails. Text after that rule is left unread, and
        // syntax->text_end shows how far compilation got.
        const char* p = skip_unused(begin_);
        grammar_node* syntax = nullptr;
        while (grammar_node* rule = parse_rule(p)) {
            if (syntax == nullptr) {
                // The syntax node is created only with the first rule, so text holding no rule
                // yields null. It starts at begin_ so that it spans leading comments.
                syntax = make_grammar_node(kind_syntax, begin_, begin_);
            }
            append_child(syntax, rule);
            p = rule->text_end;
        }
        if (syntax != nullptr) {
            syntax->text_end = skip_unused(p);
        }
        return syntax;
    }

private:
    // Counts one level of nesting for the life of a parse routine.
    class nesting_guard {
    public:
        explicit nesting_guard(int& depth) : depth_(depth) { ++depth_; }
        ~nesting_guard() { --depth_; }
        nesting_guard(const nesting_guard&) = delete;
        nesting_guard& operator=(const nesting_guard&) = delete;
        // The depth is tested after the increment. The destructor undoes the increment on every
        // return path, including the early return on too deep.
        bool too_deep() const { return depth_ > max_grammar_nesting; }

    private:
        int& depth_;
    };

    bool at(const char* p, const xstr& word) const {
        // This size test keeps the byte comparison from reading past end_.
        if (static_cast<std::uint64_t>(end_ - p) < word.size) {
            return false;
        }
        for (std::uint64_t i = 0; i < word.size; ++i) {
            if (p[i] != word.data[i]) {
                return false;
            }
        }
        return true;
    }

    // Index (as a pointer) of the first `word` in [from, end), or null.
    const char* find_from(const char* from, const xstr& word) const {
        // The search runs on offsets from begin_; a negative result means not found.
        const std::int64_t found =
            find_in_range(begin_, from - begin_, (end_ - begin_) - 1, word.data,
                          word.size);
        return found < 0 ? nullptr : begin_ + found;
    }

    // End of the comment opening at p, or null when none opens there.  An
    // opener counts only with at least one byte after it and its closer
    // somewhere after it.
    const char* comment_end(const char* p) const {
        const grammar_words& w = punctuation();
        // There are three comment forms, each with its own closer. A line comment ends at the line
        // feed, which is counted as part of the comment.
        const xstr* closers[3][2] = {
            {&w.paren_comment_open, &w.paren_comment_close},
            {&w.slash_comment_open, &w.slash_comment_close},
            {&w.line_comment_open, &w.line_feed},
        };
        for (const auto& pair : closers) {
            if (!at(p, *pair[0]) ||
                static_cast<std::uint64_t>(end_ - p) <= pair[0]->size) {
                continue;
            }
            const char* close = find_from(p + pair[0]->size, *pair[1]);
            // The first opener that matches decides. An unclosed comment yields null instead of
            // another form being tried, so its opener is left as text.
            return close == nullptr ? nullptr : close + pair[1]->size;
        }
        return nullptr;
    }

    const char* skip_unused(const char* p) const {
        while (p < end_) {
            // Comments and blanks may alternate in any order.
            if (const char* after = comment_end(p)) {
                p = after;
            } else if (is_blank(*p)) {
                ++p;
            } else {
                break;
            }
        }
        return p;
    }

    grammar_node* parse_rule(const char* p) {
        const grammar_words& w = punctuation();
        // The rule node starts at p, before any skipped comments, so consecutive rules cover the
        // text without gaps.
        grammar_node* name = parse_name(skip_unused(p));
        if (name == nullptr) {
            return nullptr;
        }
        const char* q = skip_unused(name->text_end);
        grammar_node* definition = nullptr;
        if (at(q, w.equals)) {
            definition = parse_alternation(q + w.equals.size);
        }
        if (definition != nullptr) {
            q = skip_unused(definition->text_end);
            if (at(q, w.semicolon)) {
                grammar_node* rule = make_grammar_node(kind_rule, p, q + w.semicolon.size);
                append_child(rule, name);
                append_child(rule, definition);
                return rule;
            }
        }
        // Failure frees the nodes built so far and returns null, which ends compile's loop.
        free_grammar_node(name);
        free_grammar_node(definition);
        return nullptr;
    }

    // A name: a letter, digit or "_", then letters, digits, "_" and blanks;
    // blanks at its end do not belong to it.
    grammar_node* parse_name(const char* p) const {
        if (p >= end_ || !is_name_start(*p)) {
            return nullptr;
        }
        const char* q = p + 1;
        // Inner blanks belong to the name, so "my rule" is one identifier.
        while (q < end_ && (is_name_start(*q) || is_blank(*q))) {
            ++q;
        }
        // The trim stops at the first byte at the latest, because that byte is a name start and
        // never a blank.
        while (is_blank(q[-1])) {
            --q;
        }
        return make_grammar_node(kind_identifier, p, q);
    }

    // Parses items of `item` separated by `separator`; a separator not
    // followed by an item is consumed and ends the list.
    template <typename ParseItem>
    grammar_node* parse_list(const char* p, std::uint16_t kind, const xstr& separator,
                             ParseItem parse_item) {
        grammar_node* item = parse_item(p);
        if (item == nullptr) {
            return nullptr;
        }
        grammar_node* list = make_grammar_node(kind, p, p);
        append_child(list, item);
        const char* cur = item->text_end;
        for (;;) {
            const char* q = skip_unused(cur);
            // Without a separator, the list ends after the blanks and comments that were skipped.
            if (!at(q, separator)) {
                cur = q;
                break;
            }
            grammar_node* next = parse_item(q + separator.size);
            if (next == nullptr) {
                // A dangling separator is consumed. In "x = a | ;" the alternation ends after the
                // bar, and the rule then finds its ';'.
                cur = q + separator.size;
                break;
            }
            append_child(list, next);
            cur = next->text_end;
        }
        list->text_end = cur;
        return list;
    }

    grammar_node* parse_alternation(const char* p) {
        return parse_list(p, kind_alternation, punctuation().bar,
                          [this](const char* q) { return parse_concatenation(q); });
    }

    grammar_node* parse_concatenation(const char* p) {
        return parse_list(p, kind_concatenation, punctuation().comma,
                          [this](const char* q) { return parse_element(skip_unused(q)); });
    }

    grammar_node* parse_element(const char* p) {
        // Each nesting level (group, option or repeat) returns here through parse_alternation, so
        // every level adds one to the depth.
        nesting_guard guard(depth_);
        if (guard.too_deep()) {
            return nullptr;
        }
        const grammar_words& w = punctuation();
        // Terminals come first so that "1~9" is a range, and repeats come before names so that "3
        // {x}" is a repeat and not the identifier "3".
        if (grammar_node* node = parse_terminal(p)) {
            return node;
        }
        if (grammar_node* node = parse_enclosed(p, kind_group, w.open_paren, w.close_paren)) {
            return node;
        }
        if (grammar_node* node =
                parse_enclosed(p, kind_option, w.open_bracket, w.close_bracket)) {
            return node;
        }
        if (grammar_node* node = parse_repeat(p)) {
            return node;
        }
        return parse_name(p);
    }

    grammar_node* parse_terminal(const char* p) {
        const grammar_words& w = punctuation();
        if (at(p, w.full_stop)) {
            return make_grammar_node(kind_any_char, p, p + w.full_stop.size);
        }
        // A range is tried before plain strings, so 'a'~'z' does not stop after 'a'.
        if (grammar_node* node = parse_range(p)) {
            return node;
        }
        if (grammar_node* node = parse_quoted(p, w.double_quote, kind_dquote_string)) {
            return node;
        }
        if (grammar_node* node = parse_quoted(p, w.single_quote, kind_quote_string)) {
            return node;
        }
        if (grammar_node* node = parse_quoted(p, w.backtick, kind_sort_string)) {
            return node;
        }
        return parse_except(p);
    }

    grammar_node* parse_except(const char* p) {
        const grammar_words& w = punctuation();
        if (!at(p, w.exclamation)) {
            return nullptr;
        }
        // A chain such as "!!!x" recurses through parse_terminal without passing parse_element, so
        // it needs its own guard.
        nesting_guard guard(depth_);
        if (guard.too_deep()) {
            return nullptr;
        }
        grammar_node* inner = parse_terminal(p + w.exclamation.size);
        if (inner == nullptr) {
            return nullptr;
        }
        grammar_node* node = make_grammar_node(kind_except_terminal_string, p, inner->text_end);
        append_child(node, inner);
        return node;
    }

    // A literal or set: the bytes up to the next `quote` of the same kind.
    grammar_node* parse_quoted(const char* p, const xstr& quote, std::uint16_t kind) const {
        if (!at(p, quote)) {
            return nullptr;
        }
        // There is no escape: the literal ends at the next quote of the same kind, and an unclosed
        // one yields null.
        const char* close = find_from(p + quote.size, quote);
        if (close == nullptr) {
            return nullptr;
        }
        return make_grammar_node(kind, p, close + quote.size);
    }

    // "0x" or "0X" and hex digits, or decimal digits.
    grammar_node* parse_integer(const char* p) const {
        const grammar_words& w = punctuation();
        const std::uint64_t prefix = w.hex_prefix_lower.size;
        // The prefix counts only when a hex digit follows it. "0x" alone reads as the decimal "0"
        // and leaves "x" unread.
        if ((at(p, w.hex_prefix_lower) || at(p, w.hex_prefix_upper)) &&
            p + prefix < end_ && is_hex_digit(p[prefix])) {
            const char* q = p + prefix;
            while (q < end_ && is_hex_digit(*q)) {
                ++q;
            }
            return make_grammar_node(kind_integer_hex, p, q);
        }
        if (p >= end_ || !is_digit(*p)) {
            return nullptr;
        }
        const char* q = p;
        while (q < end_ && is_digit(*q)) {
            ++q;
        }
        return make_grammar_node(kind_integer_dec, p, q);
    }

    // Two bounds of one form joined by "~" with nothing between.
    grammar_node* parse_range(const char* p) {
        const grammar_words& w = punctuation();
        // The bound parser is chosen once from the first byte, so both bounds are read by the same
        // rule.
        grammar_node* (compiler::*parse_bound)(const char*) const = nullptr;
        if (at(p, w.single_quote) || at(p, w.double_quote)) {
            parse_bound = &compiler::parse_literal_bound;
        } else {
            parse_bound = &compiler::parse_integer;
        }
        grammar_node* low = (this->*parse_bound)(p);
        if (low == nullptr) {
            return nullptr;
        }
        grammar_node* high = nullptr;
        // The tilde must follow the low bound directly, so "1 ~ 5" is no range.
        if (at(low->text_end, w.tilde)) {
            high = (this->*parse_bound)(low->text_end + w.tilde.size);
        }
        // 'a'~"z" is refused because the quote kinds differ, while 0x30~57 is accepted because
        // both bounds are integers.
        if (high == nullptr || !same_bound_form(low, high)) {
            free_grammar_node(low);
            free_grammar_node(high);
            return nullptr;
        }
        grammar_node* range = make_grammar_node(kind_range_string, p, high->text_end);
        append_child(range, low);
        append_child(range, high);
        return range;
    }

    grammar_node* parse_literal_bound(const char* p) const {
        const grammar_words& w = punctuation();
        if (grammar_node* node = parse_quoted(p, w.single_quote, kind_quote_string)) {
            return node;
        }
        return parse_quoted(p, w.double_quote, kind_dquote_string);
    }

    static bool same_bound_form(const grammar_node* low, const grammar_node* high) {
        auto is_integer = [](std::uint16_t k) {
            return k == kind_integer_dec || k == kind_integer_hex;
        };
        return low->kind == high->kind || (is_integer(low->kind) && is_integer(high->kind));
    }

    // "(" definition ")" or "[" definition "]".
    grammar_node* parse_enclosed(const char* p, std::uint16_t kind, const xstr& open,
                                 const xstr& close) {
        if (!at(p, open)) {
            return nullptr;
        }
        grammar_node* definition = parse_alternation(p + open.size);
        if (definition == nullptr) {
            return nullptr;
        }
        const char* q = skip_unused(definition->text_end);
        if (!at(q, close)) {
            free_grammar_node(definition);
            return nullptr;
        }
        grammar_node* node = make_grammar_node(kind, p, q + close.size);
        append_child(node, definition);
        return node;
    }

    // [count] "{" definition "}" [count], or "<" definition ">".
    grammar_node* parse_repeat(const char* p) {
        const grammar_words& w = punctuation();
        grammar_node* lower = parse_integer(p);
        const char* q = p;
        std::uint16_t kind = kind_repeat;
        const xstr* close = &w.close_brace;
        if (lower != nullptr) {
            // With a leading count a brace must follow, so "3 x" is no repeat and the count is
            // freed.
            q = skip_unused(lower->text_end);
            if (!at(q, w.open_brace)) {
                free_grammar_node(lower);
                return nullptr;
            }
        } else if (at(q, w.open_angle)) {
            kind = kind_repeat_one_or_more;
            close = &w.close_angle;
        } else if (!at(q, w.open_brace)) {
            return nullptr;
        }
        grammar_node* definition = parse_alternation(q + close->size);
        const char* r = definition != nullptr ? skip_unused(definition->text_end) : q;
        if (definition == nullptr || !at(r, *close)) {
            free_grammar_node(lower);
            free_grammar_node(definition);
            return nullptr;
        }
        const char* node_end = r + close->size;
        grammar_node* upper = nullptr;
        if (kind == kind_repeat) {
            // A closing count may follow after blanks. "2{a}5" yields children lower, definition,
            // upper in that order.
            upper = parse_integer(skip_unused(node_end));
            if (upper != nullptr) {
                node_end = upper->text_end;
            }
        }
        grammar_node* node = make_grammar_node(kind, p, node_end);
        if (lower != nullptr) {
            append_child(node, lower);
        }
        append_child(node, definition);
        if (upper != nullptr) {
            append_child(node, upper);
        }
        return node;
    }

    const char* begin_;
    // Every node stores pointers into [begin_, end_), so the caller's text must outlive the
    // returned tree.
    const char* end_;
    // depth_ is shared by every parse routine and managed only through nesting_guard.
    int depth_ = 0;
};

}  // namespace

grammar_node* compile_grammar(const char* text, std::uint64_t length) {
    // Null or empty text yields null without starting a parse.
    if (text == nullptr || length == 0) {
        return nullptr;
    }
    return compiler(text, length).compile();
}

}  // namespace orin::grammar
