// The prime finder's reads, called in-process on a table of inputs.
#include "eingabe.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// A stream that holds `text` and then ends.
std::FILE* stream(const std::string& text)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    // Writing and reading share one stream, and C demands a positioning call between the two;
    // without it the function under test would start behind the text instead of at its first byte.
    std::rewind(file);
    return file;
}

// Drains what the function under test left unread, including a character it pushed back, and
// closes the stream. It therefore has to be the last use of the file in a test.
std::string rest(std::FILE* file)
{
    std::string text;
    // The int keeps EOF apart from the byte 255, which a char could not do.
    for (int c; (c = std::getc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
}

struct NumberCase {
    std::string input;
    Gelesen result;
    std::int32_t value; // the variable afterwards; it starts at 1234
    std::string left;   // what stays unread
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase. PrintToString escapes control characters, which keeps white space visible in a
// failure.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.input);
}

class NumberRead : public testing::TestWithParam<NumberCase> {};

// No row reads the number 1234, so finding it afterwards proves that a failed read left the
// variable alone.
TEST_P(NumberRead, ReadsAsADialogueExpects)
{
    const NumberCase& c = GetParam();
    std::FILE* file = stream(c.input);
    std::int32_t zahl = 1234;
    EXPECT_EQ(zahl_lesen(file, zahl), c.result);
    EXPECT_EQ(zahl, c.value);
    EXPECT_EQ(rest(file), c.left);
}

// Reading stops before the first character that is no digit: "5.5" gives 5 and leaves ".5". A
// number out of range is consumed to its last digit but the rest of its line stays, while
// keine_zahl takes the line with its line feed. The long inputs catch wrapping arithmetic:
// 4294967296 is 2^32 and would wrap to 0, 18446744073709551621 is 2^64 + 5 and would wrap to 5.
const NumberCase number_cases[] = {
    {"42\n", Gelesen::zahl, 42, "\n"},
    {" \t\n\r\v\f\n 42 x", Gelesen::zahl, 42, " x"},
    {"-5x", Gelesen::zahl, -5, "x"},
    {"- 5\n", Gelesen::zahl, -5, "\n"},
    {"-\n\n  5", Gelesen::zahl, -5, ""},
    {"+7 8", Gelesen::zahl, 7, " 8"},
    {"-0", Gelesen::zahl, 0, ""},
    {"010", Gelesen::zahl, 10, ""},
    {"0x1A\n", Gelesen::zahl, 0, "x1A\n"},
    {"5.5", Gelesen::zahl, 5, ".5"},
    {"00000000000000000000000042", Gelesen::zahl, 42, ""},
    {"2147483647", Gelesen::zahl, 2147483647, ""},
    {"-2147483648\n", Gelesen::zahl, INT32_MIN, "\n"},
    {"2147483648\n", Gelesen::ausserhalb, 1234, "\n"},
    {"-2147483649 7\n", Gelesen::ausserhalb, 1234, " 7\n"},
    {"4294967296", Gelesen::ausserhalb, 1234, ""},
    {"99999999999999999999999999999999x", Gelesen::ausserhalb, 1234, "x"},
    {"21474836470", Gelesen::ausserhalb, 1234, ""},
    {"-21474836480", Gelesen::ausserhalb, 1234, ""},
    {"18446744073709551621", Gelesen::ausserhalb, 1234, ""},
    {"", Gelesen::ende, 1234, ""},
    {" \n\t\n", Gelesen::ende, 1234, ""},
    {"-", Gelesen::ende, 1234, ""},
    {"+ \n", Gelesen::ende, 1234, ""},
    {"x", Gelesen::keine_zahl, 1234, ""},
    {"  abc def\n12\n", Gelesen::keine_zahl, 1234, "12\n"},
    {"+-5\n9", Gelesen::keine_zahl, 1234, "9"},
    {"- x\n", Gelesen::keine_zahl, 1234, ""},
    {"\xc4\n1", Gelesen::keine_zahl, 1234, "1"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, NumberRead, testing::ValuesIn(number_cases));

struct AnswerCase {
    std::string input;
    bool read;
    char answer; // the variable afterwards; it starts at '?'
    std::string left;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.input);
}

class AnswerRead : public testing::TestWithParam<AnswerCase> {};

// No row reads a '?', so that value afterwards shows that nothing was stored.
TEST_P(AnswerRead, TakesTheFirstCharacterAfterWhiteSpace)
{
    const AnswerCase& c = GetParam();
    std::FILE* file = stream(c.input);
    char antwort = '?';
    EXPECT_EQ(antwort_lesen(file, antwort), c.read);
    EXPECT_EQ(antwort, c.answer);
    EXPECT_EQ(rest(file), c.left);
}

// Only one character is taken: "Nein" gives 'N' and leaves "ein\n". The byte 0xff equals the usual
// EOF value where char is signed, so its row shows that it is not mistaken for the end of input.
const AnswerCase answer_cases[] = {
    {"j\n", true, 'j', "\n"},    {" \n\n\t Nein\n", true, 'N', "ein\n"},
    {"\xff", true, '\xff', ""},  {"", false, '?', ""},
    {"  \n \n", false, '?', ""},
};

INSTANTIATE_TEST_SUITE_P(Inputs, AnswerRead, testing::ValuesIn(answer_cases));

struct AskCase {
    Gelesen gelesen;
    Grenze grenze;
    std::int32_t zahl;
    const char* meldung; // nullptr: not asked again
};

// The bound is written as a word and the read result as its number, since a scoped enumeration has
// no stream output of its own.
void PrintTo(const AskCase& c, std::ostream* os)
{
    *os << "read " << static_cast<int>(c.gelesen) << ", " << (c.grenze == Grenze::unter ? "lower" : "upper")
        << " bound, " << c.zahl;
}

class AskAgain : public testing::TestWithParam<AskCase> {};

TEST_P(AskAgain, DecidesAndNamesTheMessage)
{
    const AskCase& c = GetParam();
    const char* meldung = nochmal_fragen(c.gelesen, c.grenze, c.zahl);
    if (c.meldung == nullptr) {
        // The message is streamed only when this check fails, and then it is not null.
        EXPECT_EQ(meldung, nullptr) << meldung;
    } else {
        // ASSERT ends the test here, so the comparison below, which is by characters and not by
        // address, has a text to work on.
        ASSERT_NE(meldung, nullptr);
        EXPECT_STREQ(meldung, c.meldung);
    }
}

// These three texts also stand in primehunt_test.cpp as RANGE, NEGATIVE and NO_UPPER, so a change
// of wording has to reach both files.
constexpr const char* outside =
    "\nDie Zahl liegt ausserhalb des Bereichs von -2147483648 bis 2147483647.\n\n";
constexpr const char* lower =
    "\nBitte geben Sie als Untergrenze ganzzahlige Zahlen ein, die 0 oder groesser sind.\n\n";
constexpr const char* upper = "\nBitte geben Sie als Obergrenze eine ganze Zahl ein.\n\n";

// The sign counts for the lower bound alone: -1 is asked again there and accepted as the upper
// bound. The end of input is not asked again, even with -1 in the number, because no further
// answer could come.
const AskCase ask_cases[] = {
    {Gelesen::zahl, Grenze::unter, 0, nullptr},        {Gelesen::zahl, Grenze::unter, 2147483647, nullptr},
    {Gelesen::zahl, Grenze::unter, -1, lower},         {Gelesen::zahl, Grenze::unter, INT32_MIN, lower},
    {Gelesen::keine_zahl, Grenze::unter, 0, lower},    {Gelesen::ausserhalb, Grenze::unter, 0, outside},
    {Gelesen::ende, Grenze::unter, -1, nullptr},       {Gelesen::zahl, Grenze::ober, -1, nullptr},
    {Gelesen::zahl, Grenze::ober, INT32_MIN, nullptr}, {Gelesen::keine_zahl, Grenze::ober, 0, upper},
    {Gelesen::ausserhalb, Grenze::ober, 0, outside},   {Gelesen::ende, Grenze::ober, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Reads, AskAgain, testing::ValuesIn(ask_cases));

// The input starts with a line feed and a space so that a discard which skips white space would be
// noticed: its first call would already swallow the x. At the end of input the call has nothing to
// take and the stream stays empty.
TEST(Discard, TakesOneCharacterOfAnyKind)
{
    std::FILE* file = stream("\n x");
    verwerfen(file);
    verwerfen(file);
    EXPECT_EQ(rest(file), "x");
    std::FILE* empty = stream("");
    verwerfen(empty);
    EXPECT_EQ(rest(empty), "");
}

} // namespace
