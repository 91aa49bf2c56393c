/*
 * Works in two directions: it takes program output apart into numbers, and it builds the text that
 * given numbers should produce. Output is cut into lines, and the row and readings parsers pass
 * their fields to one strict integer parser, so a single malformed field makes the whole result
 * nullopt. In the other direction, drawn values can be sorted and joined into a row, and two clock
 * readings become a report. The functions keep no state between calls, apart from the C library's
 * generator, which drawing reseeds.
 */
#include "output_model.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

// The result has one element more than the text has line feeds: "a\nb\n" gives "a", "b" and "",
// and an empty text gives one empty string.
std::vector<std::string> split_lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('\n', begin)) != std::string_view::npos; begin = end + 1) {
        lines.emplace_back(text.substr(begin, end - begin));
    }
    lines.emplace_back(text.substr(begin));
    return lines;
}

std::optional<std::int32_t> parse_int(std::string_view text)
{
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    // from_chars would accept "007" and "-0", so these are refused beforehand. A lone "-" fails
    // here because no digits remain.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0') || text == "-0") {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error covers overflow such as 2147483648; the end check refuses trailing characters as
    // in "12x".
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// An empty line is a valid row without values. "3\t5\t" gives 3 and 5, but "3\t5" is refused
// because its last value lacks the TAB.
std::optional<Values> parse_row(std::string_view line)
{
    Values values;
    while (!line.empty()) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            return std::nullopt;
        }
        const auto value = parse_int(line.substr(0, tab));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        line.remove_prefix(tab + 1);
    }
    return values;
}

std::string row(const Values& values)
{
    std::string text;
    for (const std::int32_t value : values) {
        text += std::to_string(value) + '\t';
    }
    return text;
}

Values sorted(Values values)
{
    std::sort(values.begin(), values.end());
    return values;
}

namespace {

// Programs built for Windows (the ones that end their lines with CR LF) draw from
// the Windows C runtime, whose rand is this linear congruential generator.
int windows_rand(std::uint32_t& state)
{
    // Unsigned arithmetic wraps modulo 2^32, as the generator needs. From state 1 the new state is
    // 2745024, and its bits 16 to 30 give 41.
    state = state * 214013U + 2531011U;
    return static_cast<int>((state >> 16) & 0x7fffU);
}

} // namespace

// One generator runs through all the fills, so their order and counts decide every later value. A
// range must not be 0; a draw of 41 with range 100 gives 41 % 100 + 1 = 42.
Values drawn(unsigned seed, const std::vector<std::pair<std::size_t, std::int32_t>>& fills)
{
    std::uint32_t state = seed;
    std::srand(seed);
    Values values;
    for (const auto& [count, range] : fills) {
        for (std::size_t i = 0; i < count; i++) {
            values.push_back((PROGRAM_CRLF ? windows_rand(state) : std::rand()) % range + 1);
        }
    }
    return values;
}

// The same arithmetic as the frame's on purpose: the report table of the frame's
// tests pins the exact figures, and this model only has to place them in the layout.
std::string report(std::int32_t start, std::int32_t end, bool long_form)
{
    // Widened before subtracting, since the difference of two 32-bit readings may not fit in 32
    // bits.
    const std::int64_t elapsed = std::int64_t{end} - start;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(static_cast<float>(elapsed) / 1000.0F));
    std::string text =
        std::to_string(start) + "\n" + std::to_string(end) + ":1000\n\n\nBenoetigte Zeit: " + seconds;
    if (long_form) {
        // The integer division drops the fraction: 1999 shows as 1.999 above and as 1 here.
        text += " Sekunden\n\nBenoetigte Zeit: " + std::to_string(elapsed / 1000) + " Sekunden";
    }
    return text;
}

std::optional<std::pair<std::int32_t, std::int32_t>> parse_readings(const std::vector<std::string>& lines,
                                                                    std::size_t first)
{
    // The size check comes first so that both lines exist before either is read.
    if (lines.size() < first + 2 || !lines[first + 1].ends_with(":1000")) {
        return std::nullopt;
    }
    const auto start = parse_int(lines[first]);
    // The 5 is the length of ":1000", so "1500:1000" leaves "1500".
    const auto end = parse_int(std::string_view(lines[first + 1]).substr(0, lines[first + 1].size() - 5));
    if (!start || !end) {
        return std::nullopt;
    }
    return std::pair{*start, *end};
}
