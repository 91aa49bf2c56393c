// The model of the programs' expected output, and the parser of what they wrote:
// number rows, clock readings and timing reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Values = std::vector<std::int32_t>;

// The one line that every program writes to standard error when its output fails.
inline const std::string write_failed = "Die Ausgabe konnte nicht geschrieben werden.\n";
// And the one line when its input cannot be read.
inline const std::string read_failed = "Die Eingabe konnte nicht gelesen werden.\n";

// The text split at each line feed; the last element is what follows the last one.
std::vector<std::string> split_lines(std::string_view text);

// A decimal integer as the programs write it ("-" for negatives, no leading zeros).
std::optional<std::int32_t> parse_int(std::string_view text);

// A number row: every value followed by one TAB. nullopt for anything else.
std::optional<Values> parse_row(std::string_view line);
std::string row(const Values& values);

Values sorted(Values values);

// The values that fills of these sizes and ranges draw, one after the other,
// from the programs' runtime library's generator seeded with `seed`.
Values drawn(unsigned seed, const std::vector<std::pair<std::size_t, std::int32_t>>& fills);

// The timing report for these readings, in the long or the short form.
std::string report(std::int32_t start, std::int32_t end, bool long_form);

// The readings that begin a report at lines[first]: "start" then "end:1000".
std::optional<std::pair<std::int32_t, std::int32_t>> parse_readings(const std::vector<std::string>& lines,
                                                                    std::size_t first);
