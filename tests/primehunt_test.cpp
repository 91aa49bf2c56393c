// The prime finder as a user meets it: dialogues through the built binary.
#include "child.hpp"
#include "output_model.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

const std::string LOWER_PROMPT =
    "\nGeben Sie die Untergrenze an, ab der die Primzahlen ermittelt werden sollen:\t";
const std::string UPPER_PROMPT =
    "\nGeben Sie die Obergrenze an, bis zu der die Primzahlen ermittelt werden sollen:\t";
const std::string NEGATIVE =
    "\nBitte geben Sie als Untergrenze ganzzahlige Zahlen ein, die 0 oder groesser sind.\n\n";
const std::string NO_UPPER = "\nBitte geben Sie als Obergrenze eine ganze Zahl ein.\n\n";
const std::string RANGE = "\nDie Zahl liegt ausserhalb des Bereichs von -2147483648 bis 2147483647.\n\n";
const std::string ONLY_TWO = "\n\nDann gibt es nur eine Primzahl und das ist die \"2\".";
const std::string QUESTION = "\n\nWollen Sie eine weitere Primzahlermittlung durchfuehren? (J)a oder (N)ein?";
const std::string BYE = "\nUnd Tschuess ...";

const std::string TO_20 = "\n\n2\t3\t5\t7\t11\t13\t17\t19\t";
const std::string FROM_10_TO_30 = "11\t13\t17\t19\t23\t29\t";

std::string summary(const std::string& lower, const std::string& upper, int count)
{
    return "\n\nIm Intervall " + lower + " bis " + upper + " gibt es " + std::to_string(count) +
           " Primzahlen.";
}

// One pass after its two prompts: the list, the summary and the question.
std::string result(const std::string& lower, const std::string& upper, const std::string& list, int count)
{
    return list + summary(lower, upper, count) + QUESTION;
}

std::string pass(const std::string& lower, const std::string& upper, const std::string& list, int count)
{
    return LOWER_PROMPT + UPPER_PROMPT + result(lower, upper, list, count);
}

const std::string WORKED_INPUT = "0\n20\nj\n-5\n10\n30\nn\n\n";
const std::string FIRST_PASS = pass("0", "20", TO_20, 8);
const std::string WORKED_OUTPUT =
    FIRST_PASS + LOWER_PROMPT + NEGATIVE + pass("10", "30", FROM_10_TO_30, 6) + BYE;

std::string primes_to_100()
{
    std::string list = "\n\n2\t";
    for (int n :
         {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97}) {
        list += std::to_string(n) + "\t";
    }
    return list;
}

struct Dialogue {
    const char* what;
    std::string input;
    std::string output;
    // Standard input that cannot be read ends the dialogue like the end of input,
    // and the program says so and ends with status 1.
    Child::Input from = Child::Input::pipe;
    // How long the whole dialogue may take before it counts as hung.
    std::chrono::seconds limit = hang_limit;
};

// A search up to 2^31 - 1 makes 2^31 trial divisions for that prime alone: 3 s in
// every build here (5 s under qemu), 12 s four at once on two cores beside four
// spinning processes. Longer than a step that comes at once, and still only a
// bound for a hang.
constexpr std::chrono::seconds search_limit = std::chrono::minutes(10);

void PrintTo(const Dialogue& d, std::ostream* os)
{
    *os << d.what;
}

class PrimeDialogue : public testing::TestWithParam<Dialogue> {};

TEST_P(PrimeDialogue, WritesExactlyThis)
{
    const Dialogue& dialogue = GetParam();
    const bool readable = dialogue.from == Child::Input::pipe;
    const Outcome run = ::run("primehunt", dialogue.input, {.input = dialogue.from}, dialogue.limit);
    EXPECT_EQ(run.out, dialogue.output);
    EXPECT_EQ(run.status, readable ? 0 : 1);
    EXPECT_EQ(run.err, readable ? "" : read_failed);
}

const Dialogue dialogues[] = {
    {"worked example", WORKED_INPUT, WORKED_OUTPUT},
    {"3 to 3", "3\n3\nn\n\n", pass("3", "3", "3\t", 1) + BYE},
    {"4 to 4", "4\n4\nn\n\n", pass("4", "4", "", 0) + BYE},
    {"1 to 3", "1\n3\nn\n\n", pass("1", "3", "\n\n2\t3\t", 2) + BYE},
    {"2 to 3", "2\n3\nn\n\n", pass("2", "3", "\n\n2\t3\t", 2) + BYE},
    {"upper bound 2", "0\n2\nj\n1\n2\nj\n2\n2\nn\n\n",
     pass("0", "2", ONLY_TWO, 1) + pass("1", "2", ONLY_TWO, 1) + pass("2", "2", ONLY_TWO, 1) + BYE},
    {"bounds in reverse", "10\n5\nn\n\n", pass("10", "5", "", 0) + BYE},
    {"no prime below 2 is listed", "0\n1\nj\n0\n0\nj\n1\n-7\nn\n\n",
     pass("0", "1", "", 0) + pass("0", "0", "", 0) + pass("1", "-7", "", 0) + BYE},
    {"upper bound 2 below the lower", "5\n2\nn\n\n", pass("5", "2", "", 0) + BYE},
    {"each pass counts its own primes", "0\n100\nJ\n0\n2\nn\n\n",
     pass("0", "100", primes_to_100(), 25) + pass("0", "2", ONLY_TWO, 1) + BYE},
    {"signs", "-1\n-0\n+7\nj\n- 5\n7\n+ 11\nn\n\n",
     LOWER_PROMPT + NEGATIVE + LOWER_PROMPT + UPPER_PROMPT + result("0", "7", "\n\n2\t3\t5\t7\t", 4) +
         LOWER_PROMPT + NEGATIVE + LOWER_PROMPT + UPPER_PROMPT + result("7", "11", "7\t11\t", 2) + BYE},
    {"leading zeros and hex", "007\n011\nj\n0x1A\n5\nn\n\n",
     pass("7", "11", "7\t11\t", 2) + LOWER_PROMPT + UPPER_PROMPT + NO_UPPER + UPPER_PROMPT +
         result("0", "5", "\n\n2\t3\t5\t", 3) + BYE},
    {"both bounds on one line", "  5 \t 13 \n\n n\n\n", pass("5", "13", "5\t7\t11\t13\t", 4) + BYE},
    {"answers that end the run", "3\n3\n.\n\n", pass("3", "3", "3\t", 1) + BYE},
    {"a digit as the answer", "3\n3\n1\n\n", pass("3", "3", "3\t", 1) + BYE},
    {"a byte above 127 as the answer", "3\n3\n\xca\n\n", pass("3", "3", "3\t", 1) + BYE},
    {"blank lines before the answer", "3\n3\n\n   \n\tj\n3\n3\nN\n\n",
     pass("3", "3", "3\t", 1) + pass("3", "3", "3\t", 1) + BYE},
    {"Ja leaves its a for the lower bound", "3\n3\nJa\n3\n3\nn\n\n",
     pass("3", "3", "3\t", 1) + LOWER_PROMPT + NEGATIVE + pass("3", "3", "3\t", 1) + BYE},
    {"no number for the lower bound", "abc 5\n\n  x\n5\n7\nn\n\n",
     LOWER_PROMPT + NEGATIVE + LOWER_PROMPT + NEGATIVE + pass("5", "7", "5\t7\t", 2) + BYE},
    {"no number for the upper bound", "5\nzehn 10\n-\n?\n10\nn\n\n",
     LOWER_PROMPT + UPPER_PROMPT + NO_UPPER + UPPER_PROMPT + NO_UPPER + UPPER_PROMPT +
         result("5", "10", "5\t7\t", 2) + BYE},
    {"numbers beyond 32 bits", "2147483648 3\n4\nj\n-2147483649\n99999999999999999999\n4\n5\nn\n\n",
     LOWER_PROMPT + RANGE + LOWER_PROMPT + UPPER_PROMPT + result("3", "4", "3\t", 1) + LOWER_PROMPT + RANGE +
         LOWER_PROMPT + RANGE + LOWER_PROMPT + UPPER_PROMPT + result("4", "5", "5\t", 1) + BYE},
    {"the lowest 32-bit number is a negative lower bound", "-2147483648\n3\n-2147483648\nn\n\n",
     LOWER_PROMPT + NEGATIVE + LOWER_PROMPT + UPPER_PROMPT + result("3", "-2147483648", "", 0) + BYE},
    {"an upper bound beyond 32 bits", "3\n4294967296\n5\nn\n\n",
     LOWER_PROMPT + UPPER_PROMPT + RANGE + UPPER_PROMPT + result("3", "5", "3\t5\t", 2) + BYE},
    {"end of input at the first prompt", "", LOWER_PROMPT + BYE},
    {"a directory as input", "", LOWER_PROMPT + BYE, Child::Input::directory},
    {"input open for writing only", "", LOWER_PROMPT + BYE, Child::Input::write_only},
    {"end of input after a sign", "3\n+", LOWER_PROMPT + UPPER_PROMPT + BYE},
    {"end of input right after the digits", "3\n7", pass("3", "7", "3\t5\t7\t", 3) + BYE},
    {"end of input at the answer", "3\n3\n \n", pass("3", "3", "3\t", 1) + BYE},
    {"the top of the 32-bit range", "2147483646\n2147483647\nn\n\n",
     pass("2147483646", "2147483647", "2147483647\t", 1) + BYE, Child::Input::pipe, search_limit},
};

INSTANTIATE_TEST_SUITE_P(Table, PrimeDialogue, testing::ValuesIn(dialogues));

// Every cut of the worked example's input ends the dialogue where the input ends.
TEST(PrimeDialogueCut, EndOfInputAtEveryByte)
{
    const std::string second_lower = FIRST_PASS + LOWER_PROMPT + NEGATIVE + LOWER_PROMPT;
    // The expected output for each length of the input that is left.
    const std::string expected[] = {
        LOWER_PROMPT + BYE,                                           // ""
        LOWER_PROMPT + UPPER_PROMPT + BYE,                            // "0"
        LOWER_PROMPT + UPPER_PROMPT + BYE,                            // "0\n"
        pass("0", "2", ONLY_TWO, 1) + BYE,                            // "0\n2"
        FIRST_PASS + BYE,                                             // "0\n20"
        FIRST_PASS + BYE,                                             // "0\n20\n"
        FIRST_PASS + LOWER_PROMPT + BYE,                              // "...j"
        FIRST_PASS + LOWER_PROMPT + BYE,                              // "...j\n"
        FIRST_PASS + LOWER_PROMPT + BYE,                              // "...-"
        second_lower + BYE,                                           // "...-5"
        second_lower + BYE,                                           // "...-5\n"
        second_lower + UPPER_PROMPT + BYE,                            // "...1"
        second_lower + UPPER_PROMPT + BYE,                            // "...10"
        second_lower + UPPER_PROMPT + BYE,                            // "...10\n"
        second_lower + UPPER_PROMPT + result("10", "3", "", 0) + BYE, // "...3"
        WORKED_OUTPUT,                                                // "...30"
        WORKED_OUTPUT,                                                // "...30\n"
        WORKED_OUTPUT,                                                // "...n"
        WORKED_OUTPUT,                                                // "...n\n"
        WORKED_OUTPUT,                                                // the whole input
    };
    ASSERT_EQ(std::size(expected), WORKED_INPUT.size() + 1);
    for (std::size_t length = 0; length <= WORKED_INPUT.size(); length++) {
        const Outcome run = ::run("primehunt", WORKED_INPUT.substr(0, length));
        EXPECT_EQ(run.out, expected[length]) << "input cut after " << length << " bytes";
        EXPECT_EQ(run.status, 0) << "input cut after " << length << " bytes";
    }
}

bool is(const std::string& text, const std::string& out)
{
    return out == text;
}

std::function<bool(const std::string&)> shows(const std::string& text)
{
    return [text](const std::string& out) { return is(text, out); };
}

TEST(PrimeDialogueInteractive, EveryPromptArrivesBeforeTheAnswer)
{
    // Whether the program has read the keys is seen in its input pipe, so that no
    // pause of the test decides whether it still waits.
    Child child("primehunt", {.watch_input = true});
    ASSERT_TRUE(child.read_until(shows(LOWER_PROMPT), hang_limit)) << child.out();
    child.write("0\n");
    ASSERT_TRUE(child.read_until(shows(LOWER_PROMPT + UPPER_PROMPT), hang_limit)) << child.out();
    child.write("20\n");
    ASSERT_TRUE(child.read_until(shows(FIRST_PASS), hang_limit)) << child.out();
    child.write("n\n");
    ASSERT_TRUE(child.read_until(shows(FIRST_PASS + BYE), hang_limit)) << child.out();
    // The line feed after the n is discarded; the program then waits for one more key.
    ASSERT_TRUE(child.wait_input_taken(hang_limit)) << "ended without reading the answer's line feed";
    EXPECT_TRUE(child.running()) << "ended without the last key";
    child.write("\n");
    EXPECT_EQ(child.wait(hang_limit), 0);
    EXPECT_EQ(child.input_unread(), 0U) << "ended before it read the last key";
    child.read_to_end(hang_limit);
    EXPECT_EQ(child.out(), FIRST_PASS + BYE);
}

TEST(PrimeDialogueInteractive, TheKeyAfterTheAnswerIsDiscardedAndOneMoreAwaited)
{
    // Each key goes in on its own once the program has read everything before it,
    // as a user types, and which keys it read is seen in its input pipe.
    Child child("primehunt", {.watch_input = true});
    child.write("0\n20\nn");
    ASSERT_TRUE(child.wait_input_taken(hang_limit)) << child.out();
    child.write("\n");
    ASSERT_TRUE(child.wait_input_taken(hang_limit)) << "ended without reading the key after the answer";
    // The discard read the line feed; the goodbye was out before it.
    EXPECT_TRUE(child.read_until(shows(FIRST_PASS + BYE), hang_limit)) << child.out();
    EXPECT_TRUE(child.running()) << "the line feed after the answer ended the program";
    EXPECT_TRUE(child.output_open()) << "closed its output before the last key";
    child.write("x");
    EXPECT_EQ(child.wait(hang_limit), 0);
    EXPECT_EQ(child.input_unread(), 0U) << "ended before it read the last key";
    child.read_to_end(hang_limit);
    EXPECT_EQ(child.out(), FIRST_PASS + BYE);
}

TEST(PrimeDialogueInteractive, NeinEndsWithoutAnotherKey)
{
    Child child("primehunt");
    child.write("3\n3\nNein");
    EXPECT_EQ(child.wait(hang_limit), 0);
    child.read_to_end(hang_limit);
    EXPECT_EQ(child.out(), pass("3", "3", "3\t", 1) + BYE);
}

TEST(PrimeDialogueInteractive, EachPrimeIsOnTheConsoleWhenFound)
{
    // A prime above 10^8 takes 10^8 divisions; the first one must arrive long
    // before a buffer of them could fill: in a write of its own, which the pipe in
    // packet mode keeps apart from the next one however late the test reads.
    Child child("primehunt", {.output_packets = true});
    child.write("100000000\n200000000\n");
    const std::string first = LOWER_PROMPT + UPPER_PROMPT + "100000007\t";
    ASSERT_TRUE(
        child.read_until([&](const std::string& out) { return out.size() >= first.size(); }, hang_limit))
        << child.out();
    EXPECT_EQ(child.out().substr(0, first.size()), first);
    EXPECT_EQ(child.out().size(), first.size()) << "the first prime came in one write with "
                                                << child.out().size() - first.size() << " bytes after it";
    EXPECT_TRUE(child.running());
}

TEST(PrimeDialogueInteractive, SmallPrimesArriveWhileTheSearchGoesOn)
{
    // Each prime near 900000 takes 900000 divisions, and the whole list up to 905000
    // fits in one buffer of the runtime library: output held back until the summary
    // would bring 900001 together with the summary, seconds of search later. The
    // pipe in packet mode keeps each write apart, so that a test that reads late
    // still sees which write brought 900001.
    Child child("primehunt", {.output_packets = true});
    child.write("900000\n905000\n");
    const std::string first = LOWER_PROMPT + UPPER_PROMPT + "900001\t";
    ASSERT_TRUE(
        child.read_until([&](const std::string& out) { return out.size() >= first.size(); }, hang_limit))
        << child.out();
    EXPECT_EQ(child.out().substr(0, first.size()), first);
    EXPECT_EQ(child.out().find("Im Intervall"), std::string::npos) << "the list came with the summary";
}

// The C library's standard output on a pipe: a buffer of one page, written out when
// it is full and when the program flushes it.
class PipeOutput {
public:
    void put(const std::string& text)
    {
        for (const char c : text) {
            pending_ += c;
            if (pending_.size() == 4096) {
                flush();
            }
        }
    }
    void flush()
    {
        if (!pending_.empty()) {
            writes_.push_back(pending_);
            pending_.clear();
        }
    }
    [[nodiscard]] const std::vector<std::string>& writes() const { return writes_; }

private:
    std::string pending_;
    std::vector<std::string> writes_;
};

bool prime(std::int32_t zahl)
{
    for (std::int32_t teiler = 2; teiler * teiler <= zahl; teiler++) {
        if (zahl % teiler == 0) {
            return false;
        }
    }
    return zahl >= 2;
}

// The write calls of one search from lower to upper (lower at least 0, upper from 3 to
// 2^30), answered with n: every read flushes the prompts, and the search flushes after
// the prime with which its primes' trial divisions (p - 2 for a prime p) reach 2^20
// since its last flush.
std::vector<std::string> modelled_writes(std::int32_t lower, std::int32_t upper)
{
    PipeOutput out;
    out.put(LOWER_PROMPT);
    out.flush();
    out.put(UPPER_PROMPT);
    out.flush();
    int count = 0;
    if (lower <= 2) {
        out.put("\n\n2\t");
        count = 1;
    }
    std::int64_t divisions = 0;
    for (std::int32_t zahl = lower < 3 ? 3 : lower; zahl <= upper; zahl++) {
        if (prime(zahl)) {
            out.put(std::to_string(zahl) + "\t");
            count++;
            divisions += zahl - 2;
            if (divisions >= std::int64_t{1} << 20) {
                out.flush();
                divisions = 0;
            }
        }
    }
    out.put(summary(std::to_string(lower), std::to_string(upper), count) + QUESTION);
    out.flush();
    out.put(BYE);
    out.flush();
    return out.writes();
}

// A write as the failure shows it: its length and how it ends.
std::string described(const std::string& write)
{
    const std::size_t shown = std::min<std::size_t>(write.size(), 16);
    return std::to_string(write.size()) + " bytes ending " +
           testing::PrintToString(write.substr(write.size() - shown));
}

struct Search {
    std::int32_t lower;
    std::int32_t upper;
};

void PrintTo(const Search& search, std::ostream* os)
{
    *os << search.lower << " to " << search.upper;
}

class PrimeSearchWrites : public testing::TestWithParam<Search> {};

TEST_P(PrimeSearchWrites, FollowTheFlushRule)
{
    // The C library writes through its own internal call, which no preloaded
    // library sees: the write calls are seen from outside, by strace.
    if (!test_launcher().empty()) {
        GTEST_SKIP() << "strace cannot follow the program through " << test_launcher()
                     << ": the write calls it sees would be the emulator's";
    }
    const std::string strace = STRACE;
    ASSERT_FALSE(strace.ends_with("NOTFOUND")) << "strace is not installed (Debian package strace)";
    const Search& search = GetParam();
    const char* asan = std::getenv("ASAN_OPTIONS");
    // LeakSanitizer cannot stop a program that strace already traces.
    const std::string asan_options = std::string(asan == nullptr ? "" : asan) + ":detect_leaks=0";
    const Outcome run =
        ::run("primehunt", std::to_string(search.lower) + "\n" + std::to_string(search.upper) + "\nn\n\n",
              {.tool = {strace, "-qq", "-e", "trace=write", "-e", "signal=none", "-s", "0", "-E",
                        "ASAN_OPTIONS=" + asan_options}});
    ASSERT_EQ(run.status, 0) << strace << ":\n" << run.err;

    const std::vector<std::string> expected = modelled_writes(search.lower, search.upper);
    std::string whole;
    std::vector<std::string> model;
    for (const std::string& write : expected) {
        whole += write;
        model.push_back(described(write));
    }
    ASSERT_EQ(run.out, whole);

    // strace's line for a write to standard output: write(1, ""..., 4096) = 4096.
    // Others (a coverage build writing its counters) are no output of the program.
    std::vector<std::string> seen;
    std::size_t at = 0;
    std::istringstream trace(run.err);
    for (std::string line; std::getline(trace, line);) {
        if (!line.starts_with("write(1, ")) {
            continue;
        }
        const auto length = parse_int(line.substr(line.rfind(' ') + 1));
        ASSERT_TRUE(length && *length > 0 && at + static_cast<std::size_t>(*length) <= run.out.size())
            << line;
        seen.push_back(described(run.out.substr(at, static_cast<std::size_t>(*length))));
        at += static_cast<std::size_t>(*length);
    }
    EXPECT_EQ(at, run.out.size());
    EXPECT_EQ(seen, model);
}

// From 0 the flushes come after dozens of primes at first and after a handful near
// 30000; from 2^20 on, each prime costs 2^20 divisions or more and goes out at once.
// The primes from 7 to 4051 cost exactly 2^20 divisions, so the flush comes at 4051
// and not one prime later; from 8 they cost 5 fewer, so it comes at 4057, and would
// come at 4051 if each prime p were counted as p divisions instead of p - 2.
INSTANTIATE_TEST_SUITE_P(Ranges, PrimeSearchWrites,
                         testing::Values(Search{0, 30000}, Search{1048576, 1048800}, Search{7, 4100},
                                         Search{8, 4100}));

TEST(PrimeDialogueOutput, BothFailuresAreReported)
{
    const Outcome run =
        ::run("primehunt", "", {.stdout_to_dev_full = true, .input = Child::Input::directory});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, write_failed + read_failed);
}

TEST(PrimeDialogueOutput, FailedWriteGivesStatusOne)
{
    const Outcome run = ::run("primehunt", WORKED_INPUT, {.stdout_to_dev_full = true});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, write_failed);
}

} // namespace
