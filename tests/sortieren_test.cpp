// The sorting programs as a user meets them: built binaries on pipes.
#include "child.hpp"
#include "rows.hpp"

#include <ctime>
#include <gtest/gtest.h>
#include <thread>

namespace {

const std::string write_failed = "Die Ausgabe konnte nicht geschrieben werden.\n";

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
};

std::optional<std::string> twinrun_expected(const std::string& out)
{
    const auto lines = split_lines(out);
    if (lines.size() < 23) {
        return std::nullopt;
    }
    const auto feld = parse_row(lines[0]);
    const auto feld1 = parse_row(lines[12]);
    const auto bubble = parse_readings(lines, 3);
    const auto selection = parse_readings(lines, 16);
    if (!feld || !feld1 || !bubble || !selection) {
        return std::nullopt;
    }
    return row(*feld) + "\n" + row(sorted(*feld)) + "\n\n" +
           report(bubble->first, bubble->second, true) + "\n\n\n" + row(*feld1) + "\n\n" +
           row(sorted(*feld1)) + "\n\n" + report(selection->first, selection->second, true);
}

const Program programs[] = {
    {"twinrun", twinrun_expected, {{0, 1000, 1000}, {12, 1000, 1000}}},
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

class SortingProgram : public testing::TestWithParam<Program> {};

INSTANTIATE_TEST_SUITE_P(All, SortingProgram, testing::ValuesIn(programs),
                         [](const auto& info) { return info.param.name; });

TEST_P(SortingProgram, PrintsItsLayoutToTheByte)
{
    const Program& program = GetParam();
    const Outcome run = ::run(program.name, "\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto expected = program.expected(run.out);
    ASSERT_TRUE(expected) << run.out;
    EXPECT_EQ(run.out, *expected);

    const auto lines = split_lines(run.out);
    for (const Echo& echo : program.echoes) {
        const Values values = *parse_row(lines[echo.line]);
        EXPECT_EQ(values.size(), echo.count) << "line " << echo.line + 1;
        for (const std::int32_t value : values) {
            ASSERT_GE(value, 1);
            ASSERT_LE(value, echo.range);
        }
    }
}

TEST_P(SortingProgram, WaitsForTwoCharactersWithEverythingOnTheConsole)
{
    const Program& program = GetParam();
    Child child(program.name);
    ASSERT_TRUE(child.read_until(written(program), 60s)) << child.out();
    child.read_for(200ms);
    EXPECT_TRUE(complete(program, child.out())) << child.out();
    EXPECT_TRUE(child.running());
    child.write("\n");
    child.read_for(200ms);
    EXPECT_TRUE(child.running()) << "one line feed ended the pause";
    child.write("\n");
    EXPECT_EQ(child.wait(10s), 0);
    child.read_to_end(10s);
    EXPECT_TRUE(complete(program, child.out())) << "output after the pause: " << child.out();
    EXPECT_EQ(child.err(), "");
}

TEST_P(SortingProgram, LetterAndEnterEndThePause)
{
    const Program& program = GetParam();
    Child child(program.name);
    ASSERT_TRUE(child.read_until(written(program), 60s)) << child.out();
    child.write("xyz\n");
    EXPECT_EQ(child.wait(10s), 0);
}

TEST_P(SortingProgram, EndOfInputEndsThePause)
{
    const Program& program = GetParam();
    const Outcome run = ::run(program.name, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(complete(program, run.out));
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
    EXPECT_NE(lines[0], lines[12]);
    const auto bubble = *parse_readings(lines, 3);
    const auto selection = *parse_readings(lines, 16);
    EXPECT_GE(bubble.first, 0);
    EXPECT_LE(bubble.first, bubble.second);
    EXPECT_LE(bubble.second, selection.first);
    EXPECT_LE(selection.first, selection.second);
}

TEST(Twinrun, RunsInTheSameSecondDrawTheSameValues)
{
    for (int attempt = 0; attempt < 5; attempt++) {
        const std::time_t before = std::time(nullptr);
        Child first("twinrun");
        Child second("twinrun");
        const bool same_second = std::time(nullptr) == before;
        first.close_input();
        second.close_input();
        first.read_to_end(60s);
        second.read_to_end(60s);
        if (!same_second) {
            continue;
        }
        const auto a = split_lines(first.out());
        const auto b = split_lines(second.out());
        ASSERT_GE(a.size(), 15U);
        ASSERT_GE(b.size(), 15U);
        EXPECT_EQ(a[0], b[0]);
        EXPECT_EQ(a[12], b[12]);
        return;
    }
    FAIL() << "no two runs started within one second";
}

} // namespace
