// The demonstration frame's pieces, called in-process.
#include "rahmen.hpp"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <stdio_ext.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Everything that `action` writes to standard output.
std::string captured(const std::function<void()>& action)
{
    std::fflush(stdout);
    std::FILE* file = std::tmpfile();
    const int saved = dup(1);
    dup2(fileno(file), 1);
    action();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
}

// Standard input reads `input`, then ends, while `action` runs; returns what
// `action` left unread.
std::string with_input(const std::string& input, const std::function<void()>& action)
{
    std::FILE* file = std::tmpfile();
    std::fputs(input.c_str(), file);
    std::rewind(file);
    const int saved = dup(0);
    dup2(fileno(file), 0);
    std::clearerr(stdin);
    action();
    std::string rest;
    for (int c; (c = std::getchar()) != EOF;) {
        rest += static_cast<char>(c);
    }
    std::clearerr(stdin);
    dup2(saved, 0);
    close(saved);
    std::fclose(file);
    return rest;
}

struct Figures {
    std::int32_t start;
    std::int32_t end;
    const char* seconds;
    const char* whole;
};

void PrintTo(const Figures& figures, std::ostream* os)
{
    *os << figures.start << " to " << figures.end;
}

class Report : public testing::TestWithParam<Figures> {};

TEST_P(Report, BothFormsToTheByte)
{
    const Figures& f = GetParam();
    const std::string readings =
        std::to_string(f.start) + "\n" + std::to_string(f.end) + ":1000\n\n\nBenoetigte Zeit: " + f.seconds;
    EXPECT_EQ(captured([&] { zeitbericht(f.start, f.end, Form::kurz); }), readings);
    EXPECT_EQ(captured([&] { zeitbericht(f.start, f.end, Form::lang); }),
              readings + " Sekunden\n\nBenoetigte Zeit: " + f.whole + " Sekunden");
}

// The figures are the elapsed time end - start: rounded to single precision and
// six digits for the seconds, truncated toward zero for the whole seconds.
const Figures figures[] = {
    {0, 0, "0", "0"},
    {0, 999, "0.999", "0"},
    {0, 1000, "1", "1"},
    {0, 59999, "59.999", "59"},
    {0, 1999999, "2000", "1999"},
    {0, 16777217, "16777.2", "16777"},
    {0, 99999999, "100000", "99999"},
    {0, 999999999, "1e+06", "999999"},
    {0, INT32_MAX, "2.14748e+06", "2147483"},
    {0, -1, "-0.001", "0"},
    {0, -1000, "-1", "-1"},
    {15, 2343, "2.328", "2"},
    {2343, 15, "-2.328", "-2"},
    {-1, -1, "0", "0"},
    {0, 10, "0.01", "0"},
    {INT32_MIN, INT32_MAX, "4.29497e+06", "4294967"},
    {INT32_MAX, INT32_MIN, "-4.29497e+06", "-4294967"},
    // Single precision rounds these up where double precision would not.
    {0, 1000005, "1000.01", "1000"},
    {0, 1000095, "1000.09", "1000"},
    // A quotient taken in double precision and only then rounded to single precision
    // lands on the other neighbour here (32768.1, 32768.2, 32768.9, 100650,
    // 2.14725e+06): found by a search over the whole 32-bit range.
    {0, 32768049, "32768", "32768"},
    {0, 32768251, "32768.3", "32768"},
    {0, 32768951, "32769", "32768"},
    {1, 32768050, "32768", "32768"},
    {0, 100650502, "100651", "100650"},
    {0, 2147254869, "2.14726e+06", "2147254"},
};

INSTANTIATE_TEST_SUITE_P(ElapsedTimes, Report, testing::ValuesIn(figures));

TEST(NumberRow, EveryValueIsFollowedByATab)
{
    const std::int32_t feld[] = {5, -3, 0, 100, INT32_MAX, INT32_MIN};
    EXPECT_EQ(captured([&] { ausgeben(feld, 6); }), "5\t-3\t0\t100\t2147483647\t-2147483648\t");
    EXPECT_EQ(captured([&] { ausgeben(feld, 0); }), "");
}

// A single character is no part of a line: as a number, '\t' would print 9.
template <typename Teil> constexpr bool writable = requires(Teil teil)
{
    schreiben(teil);
};
static_assert(!writable<char>);
static_assert(writable<std::int32_t> && writable<const char*>);

TEST(Writer, WritesItsPartsInOrder)
{
    EXPECT_EQ(captured([] { schreiben("(", 7, " <=> ", -8, "):\t"); }), "(7 <=> -8):\t");
    EXPECT_EQ(captured([] { schreiben(INT32_MIN, ":1000"); }), "-2147483648:1000");
}

TEST(Fill, ValuesCoverOneToRangeAndAreEchoedInOrder)
{
    for (const std::int32_t bereich : {1, 100, 1000}) {
        std::srand(4711);
        static std::int32_t feld[20000];
        const std::int32_t anzahl = bereich * 20;
        const std::string echo = captured([&] { fuellen(feld, anzahl, bereich); });
        std::string expected;
        std::vector<bool> seen(static_cast<std::size_t>(bereich) + 1);
        for (std::int32_t i = 0; i < anzahl; i++) {
            ASSERT_GE(feld[i], 1);
            ASSERT_LE(feld[i], bereich);
            seen[static_cast<std::size_t>(feld[i])] = true;
            expected += std::to_string(feld[i]) + "\t";
        }
        EXPECT_EQ(echo, expected);
        EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), bereich) << "range " << bereich;
    }
}

TEST(Fill, ContinuesTheSequenceOfOneSeed)
{
    std::int32_t erstes[10];
    std::int32_t zweites[10];
    std::int32_t beide[20];
    std::srand(99);
    captured([&] {
        fuellen(erstes, 10, 1000);
        fuellen(zweites, 10, 1000);
    });
    std::srand(99);
    captured([&] { fuellen(beide, 20, 1000); });
    EXPECT_TRUE(std::equal(erstes, erstes + 10, beide));
    EXPECT_TRUE(std::equal(zweites, zweites + 10, beide + 10));
}

TEST(Clock, CountsForwardFromTheProgramStart)
{
    // The readings are whole milliseconds of the steady clock, cut down: they lie
    // 30 or more apart when 30 ms of it pass between them, and less than one more
    // than the test saw pass around them, however long a busy machine makes that.
    const auto before = std::chrono::steady_clock::now();
    const std::int32_t first = messen();
    const auto read = std::chrono::steady_clock::now();
    EXPECT_GE(first, 0);
    std::this_thread::sleep_until(read + std::chrono::milliseconds(30));
    const std::int32_t second = messen();
    const auto after = std::chrono::steady_clock::now();
    const double around = std::chrono::duration<double, std::milli>(after - before).count();
    EXPECT_GE(second - first, 30);
    EXPECT_LT(second - first, around + 1)
        << "the readings lie further apart than the " << around << " ms that passed around them";
}

// What `action` has handed to standard output's file descriptor by the time it
// returns, with nothing flushed after it. Standard output is fully buffered while
// it runs, as on a pipe or a file (on a terminal it is line-buffered, and a line
// feed alone would bring the text out), so that only a flush of its own does.
std::string on_descriptor(const std::function<void()>& action)
{
    std::fflush(stdout);
    const bool line_buffered = __flbf(stdout) != 0;
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    std::FILE* file = std::tmpfile();
    const int saved = dup(1);
    dup2(fileno(file), 1);
    action();
    char seen[256];
    const ssize_t length = pread(fileno(file), seen, sizeof seen, 0);
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::fclose(file);
    if (line_buffered) {
        std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    }
    return {seen, static_cast<std::size_t>(length < 0 ? 0 : length)};
}

struct LineEnd {
    const char* text;
    std::int32_t anzahl;
    const char* seen;
};

void PrintTo(const LineEnd& line, std::ostream* os)
{
    *os << testing::PrintToString(std::string(line.text)) << " and " << line.anzahl << " line ends";
}

class LineEnds : public testing::TestWithParam<LineEnd> {};

TEST_P(LineEnds, PutTheLineOnTheDescriptor)
{
    const LineEnd& line = GetParam();
    EXPECT_EQ(on_descriptor([&] {
                  schreiben(line.text);
                  zeilenende(line.anzahl);
              }),
              line.seen);
}

const LineEnd line_ends[] = {
    {"12\t7\t", 1, "12\t7\t\n"},
    {"Benoetigte Zeit: 2", 2, "Benoetigte Zeit: 2\n\n"},
    {"", 1, "\n"},
    {"-1:1000", 0, "-1:1000"},
};

INSTANTIATE_TEST_SUITE_P(Texts, LineEnds, testing::ValuesIn(line_ends));

struct Pause {
    const char* input;
    const char* left;
};

void PrintTo(const Pause& pause, std::ostream* os)
{
    *os << testing::PrintToString(std::string(pause.input));
}

class Waiting : public testing::TestWithParam<Pause> {};

TEST_P(Waiting, ReadsTwoCharactersAndSkipsNothing)
{
    const Pause& pause = GetParam();
    std::string out;
    EXPECT_EQ(with_input(pause.input, [&] { out = captured(warten); }), pause.left);
    EXPECT_EQ(out, "");
}

const Pause pauses[] = {
    {"\n\n", ""}, {"\n\nx", "x"}, {"x\ny\n", "y\n"}, {"  \t", "\t"}, {"abc\n", "c\n"}, {"\n", ""}, {"", ""},
};

INSTANTIATE_TEST_SUITE_P(Inputs, Waiting, testing::ValuesIn(pauses));

TEST(Exit, StatusZeroWhileOutputWorks)
{
    EXPECT_EQ(beenden(), 0);
}

} // namespace
