/*
 * Walks a format text once, copying plain characters and handing each directive to
 * parse_directive, then to emit_conversion, which reads its arguments from a format_args source
 * and writes through format_output. format_output holds the only state of a call: it either stores
 * up to size - 1 characters followed by a zero byte, or only counts. Numbers are built as
 * number_text, and finish_number then adds precision, padding, sign and prefix in one fixed order
 * before put_number writes them. The walk stops at the end of the text, at the first malformed
 * directive, or at a directive left without a conversion character.
 */
#include "logkit/log_format.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "logkit/number_text.h"

namespace orin::logkit {

namespace {

// Stores characters under the limit, or counts them when there is no buffer.
class format_output {
public:
    format_output(char* out, std::size_t size) : out_(out), size_(size) {}

    // False once the buffer is full: nothing more can be stored or counted.
    bool accepting() const { return out_ == nullptr || !full_; }
    std::size_t count() const { return count_; }

    // With size 4, 'a' and 'b' are stored and return early; storing 'c' makes the count 3, so
    // out[3] gets the zero and the buffer is full. With size 1 the first character is dropped and
    // only the zero is written; with size 0 nothing is ever written.
    void put(char c) {
        if (out_ == nullptr) {
            ++count_;
            return;
        }
        if (full_) return;
        if (count_ + 1 < size_) {
            out_[count_++] = c;
            if (count_ + 1 < size_) return;
        }
        if (size_ > 0) out_[count_] = '\0';
        full_ = true;
    }

    // Counting mode adds the whole run at once, so a precision's run of two billion zeros costs no
    // loop; storing mode stops at the character that fills the buffer.
    void put_run(char c, std::uint64_t n) {
        if (out_ == nullptr) {
            count_ += n;
            return;
        }
        for (; n > 0 && !full_; --n) put(c);
    }

    void put_text(std::string_view text) {
        for (const char c : text) put(c);
    }

    // In counting mode the bytes are never read, only counted.
    void put_bytes(const char* bytes, std::uint64_t n) {
        if (out_ == nullptr) {
            count_ += n;
            return;
        }
        for (std::uint64_t i = 0; i < n && !full_; ++i) put(bytes[i]);
    }

private:
    char* out_;
    std::size_t size_;
    std::size_t count_ = 0;
    // Set together with writing the zero byte, after which count_ stays at size - 1.
    bool full_ = false;
};

enum class length_kind { none, hh, h, l, ll, big_l, z, j, t };

// The width is kept modulo 256, and conversion stays '\0' until the parser reaches it.
struct format_directive {
    char flag = '\0';
    std::uint8_t width = 0;
    bool width_from_args = false;
    std::int32_t precision = 0;  // 0: no precision
    bool precision_from_args = false;
    length_kind length = length_kind::none;
    char conversion = '\0';
};

enum class parse_status { complete, ended, malformed };

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_flag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }

bool is_one_of(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// The lengths whose argument is read as 64 bits; l and L are not among them, so %ld reads an
// int-sized argument.
bool is_wide(length_kind length) {
    return length == length_kind::ll || length == length_kind::z || length == length_kind::j ||
           length == length_kind::t;
}

// Tab, line feed, vertical tab, form feed, carriage return and 0x20..0x7E.
bool is_printable(unsigned char byte) {
    return (byte >= 0x20 && byte <= 0x7E) || (byte >= 0x09 && byte <= 0x0D);
}

// Reads flag, width, precision and length from `format` at `at`, leaving `at`
// on the conversion character. `at` ends on the character where the walk stops.
parse_status parse_directive(const char* format, std::size_t& at, format_directive& directive) {
    // Only one flag is read, so in "%-+d" the '+' becomes the conversion character, which prints
    // nothing, and the d is copied as plain text.
    if (is_flag(format[at])) directive.flag = format[at++];
    if (format[at] == '*') {
        directive.width_from_args = true;
        ++at;
    } else if (is_digit(format[at])) {
        while (is_digit(format[at])) {
            // Each step is cut to 8 bits, which keeps the width modulo 256: "%300d" gets width 44.
            directive.width = static_cast<std::uint8_t>(directive.width * 10 + (format[at++] - '0'));
        }
        // Digits that run into the end of the text are an error, whereas a lone "%" at the end
        // only ends the walk.
        if (format[at] == '\0') return parse_status::malformed;
    }
    // A "." followed by neither "*" nor digits leaves the precision at 0, which means none.
    if (format[at] == '.') {
        ++at;
        if (format[at] == '*') {
            directive.precision_from_args = true;
            ++at;
        } else if (is_digit(format[at])) {
            std::uint32_t value = 0;
            while (is_digit(format[at])) value = value * 10 + static_cast<std::uint32_t>(format[at++] - '0');
            if (format[at] == '\0') return parse_status::malformed;
            // A count that wraps past the signed range means no precision.
            directive.precision = value > INT32_MAX ? 0 : static_cast<std::int32_t>(value);
        }
    }
    const char first = format[at];
    if (first == 'h' || first == 'l') {
        const bool doubled = format[at + 1] == first;
        // A single h or l right before the end is an error, with `at` moved past it, while "hh",
        // "ll" or L before the end only end the walk.
        if (!doubled && format[at + 1] == '\0') {
            ++at;
            return parse_status::malformed;
        }
        if (first == 'h') directive.length = doubled ? length_kind::hh : length_kind::h;
        if (first == 'l') directive.length = doubled ? length_kind::ll : length_kind::l;
        at += doubled ? 2 : 1;
    } else if (is_one_of(first, "Lzjt")) {
        directive.length = first == 'L' ? length_kind::big_l
                      : first == 'z' ? length_kind::z
                      : first == 'j' ? length_kind::j
                                     : length_kind::t;
        ++at;
    }
    // No conversion character: the caller stops without an error, and the partial directive prints
    // nothing.
    if (format[at] == '\0') return parse_status::ended;
    directive.conversion = format[at];
    return parse_status::complete;
}

// L is refused on the integer conversions; f and F take only no length, l or L. Every other
// conversion accepts any length, which it then ignores.
bool length_fits(const format_directive& directive) {
    if (is_one_of(directive.conversion, "diuxXb")) return directive.length != length_kind::big_l;
    if (is_one_of(directive.conversion, "fF")) {
        return directive.length == length_kind::none || directive.length == length_kind::l ||
               directive.length == length_kind::big_l;
    }
    return true;
}

// Short lengths still read an int-sized argument and then truncate it: %hhd of 200 gives -56.
std::int64_t next_signed(format_args& args, length_kind length) {
    if (is_wide(length)) return args.next_int64();
    const std::int32_t value = args.next_int();
    if (length == length_kind::hh) return static_cast<std::int8_t>(value);
    if (length == length_kind::h) return static_cast<std::int16_t>(value);
    return value;
}

// After truncation, %hhu of -1 gives 255 and %hu of -1 gives 65535.
std::uint64_t next_unsigned(format_args& args, length_kind length) {
    if (is_wide(length)) return static_cast<std::uint64_t>(args.next_int64());
    const auto value = static_cast<std::uint32_t>(args.next_int());
    if (length == length_kind::hh) return static_cast<std::uint8_t>(value);
    if (length == length_kind::h) return static_cast<std::uint16_t>(value);
    return value;
}

// A converted number: `front`, then `zero_run` "0" characters, then `back`.
// The run holds the zeros a precision adds, so a precision of two billion
// costs no memory.
struct number_text {
    std::string front;
    std::uint64_t zero_run = 0;
    std::string back;

    std::uint64_t size() const { return front.size() + zero_run + back.size(); }
    bool empty() const { return size() == 0; }
    // Called only on a non-empty text; the run is checked before back because it prints first.
    char first() const {
        if (!front.empty()) return front[0];
        return zero_run > 0 ? '0' : back[0];
    }
    // Joined into a fresh string: g++ 12 at -O3 warns falsely (-Wrestrict) on insert(0, ...).
    void prepend(std::string_view text) {
        std::string joined;
        joined.reserve(text.size() + front.size());
        joined.append(text).append(front);
        front = std::move(joined);
    }
    void prepend(std::size_t n, char c) { front.insert(0, n, c); }
    // Padding appended after a precision's zeros goes to back, so it prints after the run, not
    // before it.
    void append(std::size_t n, char c) { (zero_run > 0 ? back : front).append(n, c); }
};

// Precision: decimal places for the numbers; f and F keep exactly p digits
// after the point, cutting without rounding.
void apply_precision(number_text& text, char conversion, std::int32_t precision) {
    // For f, "3.14159" with precision 2 becomes "3.14", and "2.5" with precision 3 gets a run of
    // two zeros, giving "2.500". Any other conversion, or a float text with no point, gets a point
    // and `precision` zeros: %.3d of 42 prints "42.000".
    const auto places = static_cast<std::uint64_t>(precision);
    const std::size_t point = text.front.find('.');
    if ((conversion == 'f' || conversion == 'F') && point != std::string::npos) {
        const std::size_t decimals = text.front.size() - point - 1;
        if (places <= decimals) {
            text.front.resize(point + 1 + places);
        } else {
            text.zero_run = places - decimals;
        }
        return;
    }
    text.front.push_back('.');
    text.zero_run = places;
}

// Width, sign and prefix of a converted number, in the fixed order the
// formatter's output depends on.
void finish_number(number_text& text, const format_directive& directive, bool negative) {
    const char conversion = directive.conversion;
    const bool reserves_sign = is_one_of(conversion, "diuxXpfF");
    if (directive.precision > 0) apply_precision(text, conversion, directive.precision);

    // The width counts the whole field: '+' on a sign-reserving conversion keeps one place for the
    // sign, and '#' on x or X keeps two for "0x"; for b neither is taken from the width.
    int reduced = directive.width;
    if (directive.flag == '+' && directive.width > 0 && reserves_sign) reduced -= 1;
    if (directive.flag == '#' && (conversion == 'x' || conversion == 'X') && !text.empty()) reduced -= 2;
    if (reduced < 0) reduced = 0;

    // The padding counts the precision's zero run. Example: %+5d of 42 leaves 4 places, fills "42"
    // with zeros to "0042", and the '+' then gives "+0042".
    if (text.size() < static_cast<std::uint64_t>(reduced)) {
        const auto missing = static_cast<std::size_t>(reduced - static_cast<int>(text.size()));
        if (directive.flag == '-') {
            text.append(missing, ' ');
        } else {
            const bool zero_fill = directive.flag == '0' || (directive.flag == '+' && reserves_sign);
            text.prepend(missing, zero_fill ? '0' : ' ');
        }
    }
    // d, i, f and F print their own '-', so '+' is added only to their non-negative values; every
    // other conversion gets the '+' whatever its value.
    if (directive.flag == '+') {
        const bool keeps_own_sign = is_one_of(conversion, "difF");
        if (!keeps_own_sign || !negative) text.prepend("+");
    }
    // b gets one leading character unless a sign already leads: '0' under the '0' flag, a blank
    // otherwise. This comes after the width, so it widens the field by one.
    if (conversion == 'b' && (text.empty() || (text.first() != '+' && text.first() != '-'))) {
        text.prepend(1, directive.flag == '0' ? '0' : ' ');
    }
    // The prefixes are added last, in front of any padding, and X also gets a lowercase "0x".
    if (directive.flag == '#' && !text.empty()) {
        if (conversion == 'x' || conversion == 'X') text.prepend("0x");
        if (conversion == 'b') text.prepend("0b");
    }
}

void put_number(format_output& output, const number_text& text) {
    output.put_text(text.front);
    output.put_run('0', text.zero_run);
    output.put_text(text.back);
}

// Under the hex option, an unprintable byte is followed by its value read as a signed 8-bit
// number, so the byte 0xFF prints itself and then "(-1)".
void put_char(format_output& output, std::int32_t argument, bool hex) {
    const auto byte = static_cast<unsigned char>(argument);
    output.put(static_cast<char>(byte));
    if (hex && !is_printable(byte)) {
        output.put('(');
        output.put_text(decimal_text(static_cast<std::int64_t>(static_cast<std::int8_t>(byte))));
        output.put(')');
    }
}

// A null text prints nothing.
void put_string(format_output& output, const char* text, std::int32_t precision, bool hex) {
    if (text == nullptr) return;
    // A positive precision is an exact byte count, read even past a zero byte; otherwise the text
    // is measured up to its zero byte.
    const std::uint64_t length = precision > 0 ? static_cast<std::uint64_t>(precision) : std::strlen(text);
    if (!hex) {
        output.put_bytes(text, length);
        return;
    }
    // Under the hex option each unprintable byte is shown as '.', and only if some byte was
    // replaced is every byte, printable or not, dumped again in hex inside parentheses. Both
    // passes stop once the buffer is full.
    bool replaced = false;
    for (std::uint64_t i = 0; i < length && output.accepting(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        replaced = replaced || !is_printable(byte);
        output.put(is_printable(byte) ? static_cast<char>(byte) : '.');
    }
    if (!replaced) return;
    output.put('(');
    for (std::uint64_t i = 0; i < length && output.accepting(); ++i) {
        output.put_text(hex_text(static_cast<unsigned char>(text[i]), true, true));
    }
    output.put(')');
}

void emit_conversion(format_directive& directive, bool hex, format_args& args, format_output& output) {
    // The star arguments are read before the value, width first, and they are consumed even when
    // the conversion prints nothing. A star width keeps only the low 8 bits of its argument.
    if (directive.width_from_args) directive.width = static_cast<std::uint8_t>(args.next_int());
    if (directive.precision_from_args) {
        const std::int32_t precision = args.next_int();
        directive.precision = precision < 0 ? 0 : precision;
    }
    number_text text;
    bool negative = false;
    switch (directive.conversion) {
        // Reached when a flag, width or length comes before '%', as in "%5%"; it prints a bare '%'
        // with no padding.
        case '%':
            output.put('%');
            return;
        // c and s return before finish_number, so width and flags never pad them.
        case 'c':
            put_char(output, args.next_int(), hex);
            return;
        case 's':
            put_string(output, static_cast<const char*>(args.next_pointer()), directive.precision, hex);
            return;
        case 'd':
        case 'i': {
            const std::int64_t value = next_signed(args, directive.length);
            negative = value < 0;
            text.front = decimal_text(value);
            break;
        }
        case 'u':
            text.front = decimal_text(next_unsigned(args, directive.length));
            break;
        case 'x':
        case 'X':
            text.front = hex_text(next_unsigned(args, directive.length));
            break;
        case 'b':
            text.front = binary_text(hex_text(next_unsigned(args, directive.length)));
            break;
        case 'f':
        case 'F':
            text.front = float_text(args.next_double());
            // The sign is taken from the text because finish_number needs it only to decide about
            // '+'.
            negative = !text.front.empty() && text.front[0] == '-';
            break;
        case 'p': {
            const auto address = reinterpret_cast<std::uintptr_t>(args.next_pointer());
            // The address is padded on the left to 16 characters before the usual width handling.
            text.front = pad_left(hex_text(address, true, true), 16);
            break;
        }
        default:
            return;
    }
    finish_number(text, directive, negative);
    put_number(output, text);
}

int clamp_to_int(std::size_t value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

}  // namespace

// Once the buffer is full, no further conversion runs, so later arguments are never read; counting
// mode runs every conversion.
int log_format(bool hex, char* out, std::size_t size, const char* format, format_args& args,
               std::size_t* stored_out) {
    format_output output(out, size);
    std::size_t at = 0;
    bool malformed = false;
    while (format[at] != '\0') {
        if (format[at] != '%') {
            output.put(format[at++]);
            continue;
        }
        ++at;
        // A doubled '%' is handled before parsing, so it needs no directive.
        if (format[at] == '%') {
            output.put('%');
            ++at;
            continue;
        }
        format_directive directive;
        const parse_status status = parse_directive(format, at, directive);
        if (status == parse_status::ended) break;
        // For a malformed directive, `at` stays where the parser stopped. "ab%5" stops at the end,
        // offset 4, and answers -4. A refused length stops on the conversion character, so "ab%Ld"
        // also answers -4.
        if (status == parse_status::malformed || !length_fits(directive)) {
            malformed = true;
            break;
        }
        // Steps past the conversion character, which the parser left under `at`.
        ++at;
        if (output.accepting()) emit_conversion(directive, hex, args, output);
    }
    if (stored_out != nullptr) *stored_out = output.count();
    // In storing mode the count covers only stored characters, so output cut at the limit answers
    // at most size - 1, not its full length.
    return malformed ? -clamp_to_int(at) : clamp_to_int(output.count());
}

}  // namespace orin::logkit
