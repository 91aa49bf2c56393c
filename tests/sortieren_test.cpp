// The sorting programs as a user meets them: built binaries on pipes.
#include "child.hpp"
#include "output_model.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Line indices of the layouts. They count from 0, where the layouts count from 1.
namespace twinrun_line {
constexpr std::size_t echo = 0;     // line 1
constexpr std::size_t report = 3;   // line 4
constexpr std::size_t echo1 = 12;   // line 13
constexpr std::size_t report1 = 16; // line 17
constexpr std::size_t last = 22;    // line 23
} // namespace twinrun_line
namespace pickmin_line {
constexpr std::size_t last_step_row = 44; // line 45: the row after step 9
constexpr std::size_t sorted = 47;        // line 48
constexpr std::size_t report = 49;        // line 50
} // namespace pickmin_line
namespace swapwatch_line {
constexpr std::size_t first_trace = 2;    // line 3
constexpr std::size_t last_footer = 5346; // line 5347
constexpr std::size_t report = 5348;      // line 5349
} // namespace swapwatch_line
constexpr std::size_t swapclock_report = 3; // line 4
constexpr std::size_t echo_line = 0;        // line 1 of every program

// An echo row of a fill: its line, its number of values and their upper end.
struct Echo {
    std::size_t line;
    std::size_t count;
    std::int32_t range;
};

struct Program {
    std::string name;
    // The whole output that the program must write, built from the values and
    // readings that `out` shows; nullopt while they cannot be read from it.
    std::optional<std::string> (*expected)(const std::string& out);
    std::vector<Echo> echoes;
    std::size_t first_report; // the line of the first reading
};

std::optional<std::string> twinrun_expected(const std::string& out)
{
    const auto lines = split_lines(out);
    if (lines.size() <= twinrun_line::last) {
        return std::nullopt;
    }
    const auto feld = parse_row(lines[twinrun_line::echo]);
    const auto feld1 = parse_row(lines[twinrun_line::echo1]);
    const auto bubble = parse_readings(lines, twinrun_line::report);
    const auto selection = parse_readings(lines, twinrun_line::report1);
    if (!feld || !feld1 || !bubble || !selection) {
        return std::nullopt;
    }
    return row(*feld) + "\n" + row(sorted(*feld)) + "\n\n" + report(bubble->first, bubble->second, true) +
           "\n\n\n" + row(*feld1) + "\n\n" + row(sorted(*feld1)) + "\n\n" +
           report(selection->first, selection->second, true);
}

// What a run of a program with one fill shows: the echo of `count` values on
// its first line and the readings on the line `readings`, once both have arrived.
struct OneFill {
    Values feld;
    std::int32_t start;
    std::int32_t end;
};

std::optional<OneFill> one_fill(const std::string& out, std::size_t count, std::size_t readings)
{
    const auto lines = split_lines(out);
    const auto feld = parse_row(lines[echo_line]);
    const auto reading = parse_readings(lines, readings);
    if (!feld || feld->size() != count || !reading) {
        return std::nullopt;
    }
    return OneFill{*feld, reading->first, reading->second};
}

// The traced selection sort of `feld`, its steps and its final row. Among equal
// smallest values the search keeps the first one, or with `take_last` the last.
std::string selection_trace(Values feld, bool take_last = false)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < feld.size(); i++) {
        std::size_t min = i;
        for (std::size_t k = i + 1; k < feld.size(); k++) {
            if (feld[k] < feld[min] || (take_last && feld[k] == feld[min])) {
                min = k;
            }
        }
        const std::string step = std::to_string(i + 1);
        text += "Minimum " + step + ": " + std::to_string(feld[i]);
        text += "\tNeues Minimum " + step + ": " + std::to_string(feld[min]) + "\n\n";
        std::swap(feld[i], feld[min]);
        text += row(feld) + "\n\n\n";
    }
    return text + row(feld) + "\n\n";
}

std::optional<std::string> pickmin_expected(const std::string& out)
{
    const auto run = one_fill(out, 10, pickmin_line::report);
    if (!run) {
        return std::nullopt;
    }
    return row(run->feld) + "\n\n" + selection_trace(run->feld) + report(run->start, run->end, true);
}

// The head of a trace line: the two positions compared.
std::string pair(std::size_t j)
{
    std::string text = "(";
    text += std::to_string(j);
    text += " <=> ";
    text += std::to_string(j + 1);
    text += "):\t";
    return text;
}

// Bubble sort of the echoed values with every comparison and every pass.
std::optional<std::string> swapwatch_expected(const std::string& out)
{
    auto run = one_fill(out, 100, swapwatch_line::report);
    if (!run) {
        return std::nullopt;
    }
    Values& f = run->feld;
    std::string text = row(f) + "\n\n";
    for (std::size_t i = f.size() - 1; i >= 1; i--) {
        for (std::size_t j = 0; j < i; j++) {
            if (f[j] > f[j + 1]) {
                std::swap(f[j], f[j + 1]);
            }
            text += pair(j) + std::to_string(f[j]) + " <=> " + std::to_string(f[j + 1]) + "\n";
        }
        text += "\n\n";
        text += std::to_string(f.size() - i) + ". Durchlauf beendet:\t" + row(f) + "\n\n";
    }
    return text + report(run->start, run->end, true);
}

std::optional<std::string> swapclock_expected(const std::string& out)
{
    const auto run = one_fill(out, 1000, swapclock_report);
    if (!run) {
        return std::nullopt;
    }
    return row(run->feld) + "\n" + row(sorted(run->feld)) + "\n\n" + report(run->start, run->end, false);
}

const Program programs[] = {
    {"twinrun",
     twinrun_expected,
     {{twinrun_line::echo, 1000, 1000}, {twinrun_line::echo1, 1000, 1000}},
     twinrun_line::report},
    {"pickmin", pickmin_expected, {{echo_line, 10, 100}}, pickmin_line::report},
    {"swapwatch", swapwatch_expected, {{echo_line, 100, 100}}, swapwatch_line::report},
    {"swapclock", swapclock_expected, {{echo_line, 1000, 100}}, swapclock_report},
};

void PrintTo(const Program& program, std::ostream* os)
{
    *os << program.name;
}

bool complete(const Program& program, const std::string& out)
{
    const auto expected = program.expected(out);
    return expected && *expected == out;
}

// Whether `out` has reached the length of the output it implies, right or wrong.
std::function<bool(const std::string&)> written(const Program& program)
{
    return [&program](const std::string& out) {
        const auto expected = program.expected(out);
        return expected && out.size() >= expected->size();
    };
}

// Waits until the lagging clock, time(), shows the next second: a program started
// now reads that second or a later one.
void next_second()
{
    const std::time_t now = std::time(nullptr);
    while (std::time(nullptr) == now) {
        std::this_thread::sleep_for(20ms);
    }
}

double milliseconds(std::chrono::steady_clock::duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

// What a program's reading of `ms` milliseconds may lie beyond the test's own
// measure of that time: a reading is whole milliseconds, cut down, and the
// program's clock may run a little apart from the test's under an emulator.
double slack(double ms)
{
    return 2 + ms / 1000;
}

class SortingProgram : public testing::TestWithParam<Program> {};

INSTANTIATE_TEST_SUITE_P(All, SortingProgram, testing::ValuesIn(programs),
                         [](const auto& info) { return info.param.name; });

TEST_P(SortingProgram, PrintsItsLayoutToTheByte)
{
    const Program& program = GetParam();
    // time() may read a clock that lags the precise one by a few milliseconds, and
    // a program may read either: the run's seconds lie from the lagging one before
    // it to the precise one after it.
    const std::time_t before = std::time(nullptr);
    const auto spawned = std::chrono::steady_clock::now();
    const Outcome run = ::run(program.name, "\n\n");
    const auto ended = std::chrono::steady_clock::now();
    const std::time_t after = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto expected = program.expected(run.out);
    ASSERT_TRUE(expected) << run.out;
    EXPECT_EQ(run.out, *expected);

    const auto lines = split_lines(run.out);
    Values echoed;
    std::vector<std::pair<std::size_t, std::int32_t>> fills;
    for (const Echo& echo : program.echoes) {
        const Values values = *parse_row(lines[echo.line]);
        EXPECT_EQ(values.size(), echo.count) << "line " << echo.line + 1;
        for (const std::int32_t value : values) {
            ASSERT_GE(value, 1);
            ASSERT_LE(value, echo.range);
        }
        echoed.insert(echoed.end(), values.begin(), values.end());
        fills.emplace_back(echo.count, echo.range);
    }
    // The fills are the generator's sequence for a seed of the run's calendar
    // second, drawn into each range in turn (twinrun's second fill goes on from the first).
    bool seeded_in_the_run = false;
    for (std::time_t second = before; second <= after; second++) {
        seeded_in_the_run = seeded_in_the_run || drawn(static_cast<unsigned>(second), fills) == echoed;
    }
    EXPECT_TRUE(seeded_in_the_run) << "no seed from " << before << " to " << after << " draws the echo";

    // The clock counts from the program's start, so its first reading is no more
    // than the whole run lasted as the test saw it, however long that was.
    const auto readings = parse_readings(lines, program.first_report);
    ASSERT_TRUE(readings);
    EXPECT_GE(readings->first, 0);
    const double run_time = milliseconds(ended - spawned);
    EXPECT_LE(readings->first, run_time + slack(run_time))
        << "the clock started before the program: it read " << readings->first << " ms in a run of "
        << run_time << " ms";
}

TEST_P(SortingProgram, WaitsForTwoCharactersWithEverythingOnTheConsole)
{
    // Whether the program has read a key is seen in its input pipe, so that no
    // pause of the test decides whether it still waits: a program that ends
    // before its second read leaves the second line feed unread.
    const Program& program = GetParam();
    Child child(program.name, {.watch_input = true});
    ASSERT_TRUE(child.read_until(written(program), hang_limit)) << child.out();
    EXPECT_TRUE(complete(program, child.out())) << child.out();
    EXPECT_TRUE(child.running());
    child.write("\n");
    ASSERT_TRUE(child.wait_input_taken(hang_limit)) << "ended without reading the first line feed";
    EXPECT_TRUE(child.running()) << "one line feed ended the pause";
    child.write("\n");
    EXPECT_EQ(child.wait(hang_limit), 0);
    EXPECT_EQ(child.input_unread(), 0U) << "one line feed ended the pause: the second is unread";
    child.read_to_end(hang_limit);
    EXPECT_TRUE(complete(program, child.out())) << "output after the pause: " << child.out();
    EXPECT_EQ(child.err(), "");
}

TEST_P(SortingProgram, LetterAndEnterEndThePause)
{
    const Program& program = GetParam();
    Child child(program.name);
    ASSERT_TRUE(child.read_until(written(program), hang_limit)) << child.out();
    child.write("xyz\n");
    EXPECT_EQ(child.wait(hang_limit), 0);
}

TEST_P(SortingProgram, EndOfInputEndsThePause)
{
    const Program& program = GetParam();
    const Outcome run = ::run(program.name, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(complete(program, run.out));
}

TEST_P(SortingProgram, ReadErrorEndsThePauseWithStatusOne)
{
    const Program& program = GetParam();
    for (const Child::Input input : {Child::Input::directory, Child::Input::write_only}) {
        const Outcome run = ::run(program.name, "", {.input = input});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, read_failed);
        EXPECT_TRUE(complete(program, run.out)) << run.out;
    }
    const Outcome both =
        ::run(program.name, "", {.stdout_to_dev_full = true, .input = Child::Input::directory});
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.err, write_failed + read_failed);
}

// Arrays that random fills draw seldom or never, for the sorts' edge cases.
struct ChosenArray {
    const char* what;
    std::int32_t (*value)(std::size_t i, std::size_t count, std::int32_t range);
};

const ChosenArray chosen_arrays[] = {
    {"descending",
     [](std::size_t i, std::size_t count, std::int32_t range) {
         return range - static_cast<std::int32_t>(i * static_cast<std::size_t>(range) / count);
     }},
    {"the minimum last",
     [](std::size_t i, std::size_t count, std::int32_t range) {
         return i + 1 == count ? 1 : static_cast<std::int32_t>(i % static_cast<std::size_t>(range - 1)) + 2;
     }},
    {"all values equal", [](std::size_t, std::size_t, std::int32_t) { return 7; }},
    {"already sorted",
     [](std::size_t i, std::size_t count, std::int32_t range) {
         return 1 + static_cast<std::int32_t>(i * static_cast<std::size_t>(range) / count);
     }},
    {"two distinct values",
     [](std::size_t i, std::size_t, std::int32_t range) { return i % 3 == 0 ? 1 : range; }},
};

TEST_P(SortingProgram, SortsChosenArrays)
{
    // The test build in chosen/ is the same program over a frame whose fill takes
    // the listed values; each of its fills takes them from the start.
    const Program& program = GetParam();
    const Echo& fill = program.echoes.front();
    for (const ChosenArray& array : chosen_arrays) {
        Values values;
        std::string list;
        for (std::size_t i = 0; i < fill.count; i++) {
            values.push_back(array.value(i, fill.count, fill.range));
            list += i == 0 ? "" : ",";
            list += std::to_string(values.back());
        }
        const Outcome run =
            ::run("chosen/" + program.name, "\n\n", {.environment = {"ALGODEMOS_CHOSEN_VALUES=" + list}});
        EXPECT_EQ(run.status, 0) << array.what;
        EXPECT_TRUE(complete(program, run.out)) << array.what << ":\n" << run.out;
        for (const Echo& echo : program.echoes) {
            EXPECT_EQ(split_lines(run.out)[echo.line], row(values)) << array.what;
        }
    }
}

TEST_P(SortingProgram, FailedWriteGivesStatusOne)
{
    const Outcome run = ::run(GetParam().name, "\n\n", {.stdout_to_dev_full = true});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, write_failed);
}

TEST(Twinrun, SecondArrayHoldsFreshDrawsAndReadingsRunForward)
{
    const Outcome run = ::run("twinrun", "\n\n");
    const auto lines = split_lines(run.out);
    ASSERT_TRUE(complete(programs[0], run.out));
    EXPECT_NE(lines[twinrun_line::echo], lines[twinrun_line::echo1]);
    const auto bubble = *parse_readings(lines, twinrun_line::report);
    const auto selection = *parse_readings(lines, twinrun_line::report1);
    EXPECT_GE(bubble.first, 0);
    EXPECT_LE(bubble.first, bubble.second);
    EXPECT_LE(bubble.second, selection.first);
    EXPECT_LE(selection.first, selection.second);
}

TEST(Twinrun, EachReportTimesItsOwnStretchOnAClockFromTheProgramStart)
{
    // With every value 1000 each echo is 5000 bytes, more than a pipe of one page
    // holds: while the test holds back, the program cannot finish an echo, and so
    // cannot take the reading after it. The readings then show where each stretch
    // and the clock's zero lie against the times the test sees.
    const auto spawned = std::chrono::steady_clock::now();
    Child child("chosen/twinrun",
                {.environment = {"ALGODEMOS_CHOSEN_VALUES=1000"}, .output_pipe_size = 4096});
    if (child.output_capacity() != 4096) {
        GTEST_SKIP() << "standard output's pipe holds " << child.output_capacity() << " bytes, not 4096";
    }
    const auto lines_read = [](std::size_t count) {
        return [count](const std::string& out) {
            return static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) >= count;
        };
    };
    // The first byte of the echo: the program runs, and its clock has started.
    ASSERT_TRUE(child.read_bytewise_until([](const std::string& out) { return !out.empty(); }, hang_limit));
    const auto first_byte = std::chrono::steady_clock::now();
    const auto hold = 300ms + (first_byte - spawned);
    std::this_thread::sleep_until(first_byte + hold);
    const auto released = std::chrono::steady_clock::now();
    // Up to the end of the first report's readings (line 5) and not a byte further:
    // the rest of that report and the second echo cannot go out before the test reads on.
    ASSERT_TRUE(child.read_bytewise_until(lines_read(twinrun_line::report + 2), hang_limit)) << child.out();
    const auto first_report = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(first_report + 300ms);
    const auto released1 = std::chrono::steady_clock::now();
    ASSERT_TRUE(child.read_until(lines_read(twinrun_line::report1 + 2), hang_limit)) << child.out();
    const auto second_report = std::chrono::steady_clock::now();
    child.close_input();
    child.read_to_end(hang_limit);
    EXPECT_EQ(child.wait(hang_limit), 0);
    ASSERT_TRUE(complete(programs[0], child.out())) << child.out();

    const auto lines = split_lines(child.out());
    const auto [start, end] = *parse_readings(lines, twinrun_line::report);
    const auto [start1, end1] = *parse_readings(lines, twinrun_line::report1);
    // The clock starts before the first byte and after the test started the program.
    const double before_start = milliseconds(released - first_byte);
    EXPECT_GE(start, before_start - slack(before_start)) << "the first reading leaves out time before it";
    const double run_so_far = milliseconds(first_report - spawned);
    EXPECT_LE(start, run_so_far + slack(run_so_far)) << "the clock started before the program";
    // Each stretch begins after its echo and ends before its report.
    const double first_stretch = milliseconds(first_report - released);
    EXPECT_LE(end - start, first_stretch + slack(first_stretch)) << "the first report holds its echo";
    const double between = milliseconds(released1 - first_report);
    EXPECT_GE(start1 - end, between - slack(between)) << "the second stretch began before its echo";
    const double second_stretch = milliseconds(second_report - released1);
    EXPECT_LE(end1 - start1, second_stretch + slack(second_stretch))
        << "the second report holds the first report and its echo";
}

TEST(Twinrun, RunsInTheSameSecondDrawTheSameValues)
{
    // Each run draws its values from the clock before its first byte: once both
    // have written, their seconds lie between the lagging clock read before the
    // start and the precise one read now (see PrintsItsLayoutToTheByte). A pair
    // that may straddle a second proves nothing, and the next one starts as a new
    // second begins; pairs go on until one fits, which takes milliseconds here.
    const auto written = [](const std::string& out) { return !out.empty(); };
    const auto began = std::chrono::steady_clock::now();
    auto quickest = std::chrono::steady_clock::duration::max();
    int pairs = 0;
    while (std::chrono::steady_clock::now() - began < hang_limit) {
        if (pairs > 0) {
            next_second();
        }
        pairs++;
        const std::time_t before = std::time(nullptr);
        const auto started = std::chrono::steady_clock::now();
        Child first("twinrun");
        Child second("twinrun");
        first.close_input();
        second.close_input();
        ASSERT_TRUE(first.read_until(written, hang_limit)) << "no byte from the first run";
        ASSERT_TRUE(second.read_until(written, hang_limit)) << "no byte from the second run";
        const auto now = std::chrono::system_clock::now();
        quickest = std::min(quickest, std::chrono::steady_clock::now() - started);
        const bool same_second = std::chrono::system_clock::to_time_t(now) == before;
        first.read_to_end(hang_limit);
        second.read_to_end(hang_limit);
        if (!same_second) {
            continue;
        }
        const auto a = split_lines(first.out());
        const auto b = split_lines(second.out());
        ASSERT_GE(a.size(), 15U);
        ASSERT_GE(b.size(), 15U);
        EXPECT_EQ(a[twinrun_line::echo], b[twinrun_line::echo]);
        EXPECT_EQ(a[twinrun_line::echo1], b[twinrun_line::echo1]);
        return;
    }
    const auto ms = [](std::chrono::steady_clock::duration time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
    };
    FAIL() << "no two runs started within one second in " << pairs << " pairs over "
           << ms(std::chrono::steady_clock::now() - began) << " ms; the quickest pair wrote after "
           << ms(quickest) << " ms";
}

TEST(Pickmin, EqualMinimaTakeTheLowestPosition)
{
    // Runs within one second draw the same values; try new seconds until the
    // ten values make the choice among equal minima visible in the trace.
    for (int attempt = 0; attempt < 60; attempt++) {
        const Outcome run = ::run("pickmin", "\n\n");
        const auto lines = split_lines(run.out);
        const Values echo = *parse_row(lines[echo_line]);
        if (selection_trace(echo) != selection_trace(echo, true)) {
            EXPECT_TRUE(complete(programs[1], run.out)) << run.out;
            EXPECT_EQ(lines[pickmin_line::last_step_row], row(sorted(echo)));
            EXPECT_EQ(lines[pickmin_line::sorted], lines[pickmin_line::last_step_row]);
            return;
        }
        next_second();
    }
    FAIL() << "no run with equal minima at different positions";
}

TEST(Swapwatch, TraceLinesAndFootersShowTheSortGrowingFromTheRight)
{
    const Outcome run = ::run("swapwatch", "\n\n");
    ASSERT_TRUE(complete(programs[2], run.out));
    const auto lines = split_lines(run.out);
    const Values largest_last = sorted(*parse_row(lines[echo_line]));
    std::size_t line = swapwatch_line::first_trace;
    for (int pass = 1; pass <= 99; pass++) {
        for (int j = 0; j < 100 - pass; j++, line++) {
            const std::string prefix = pair(static_cast<std::size_t>(j));
            ASSERT_TRUE(lines[line].starts_with(prefix)) << lines[line];
            const std::string values = lines[line].substr(prefix.size());
            const std::size_t between = values.find(" <=> ");
            EXPECT_LE(*parse_int(values.substr(0, between)), *parse_int(values.substr(between + 5)))
                << lines[line];
        }
        const std::string footer = std::to_string(pass) + ". Durchlauf beendet:\t";
        ASSERT_TRUE(lines[line + 2].starts_with(footer)) << lines[line + 2];
        const Values feld = *parse_row(std::string_view(lines[line + 2]).substr(footer.size()));
        EXPECT_TRUE(std::equal(feld.end() - pass, feld.end(), largest_last.end() - pass)) << "pass " << pass;
        line += 4;
    }
    EXPECT_EQ(lines[swapwatch_line::last_footer], "99. Durchlauf beendet:\t" + row(largest_last));
    EXPECT_EQ(line, swapwatch_line::report);
}

} // namespace
