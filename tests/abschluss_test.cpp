// The exit status, in one executable with the frame and the input layer, as a
// program that used both would be linked.
#include "eingabe.hpp"
#include "rahmen.hpp"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

struct ExitCase {
    const char* name;
    bool output_fails; // standard output is /dev/full
    bool input_fails;  // standard input is a folder
    int status;
    std::string errors; // what standard error shows
};

void PrintTo(const ExitCase& c, std::ostream* os)
{
    *os << c.name;
}

class Exit : public testing::TestWithParam<ExitCase> {};

// Writes through the frame and reads through the input layer, then ends.
TEST_P(Exit, ReportsEachFailureOnItsOwnLine)
{
    const ExitCase& c = GetParam();
    std::fflush(stdout);
    std::fflush(stderr);
    const int saved_out = dup(1);
    const int saved_in = dup(0);
    const int saved_err = dup(2);
    std::FILE* errors = std::tmpfile();
    dup2(fileno(errors), 2);
    const int out = open(c.output_fails ? "/dev/full" : "/dev/null", O_WRONLY);
    const int in = c.input_fails ? open(".", O_RDONLY | O_DIRECTORY) : open("/dev/null", O_RDONLY);
    ASSERT_GE(out, 0);
    ASSERT_GE(in, 0);
    dup2(out, 1);
    dup2(in, 0);
    std::clearerr(stdin);

    schreiben("Und Tschuess ...");
    verwerfen(stdin);
    const int status = beenden();

    dup2(saved_out, 1);
    dup2(saved_in, 0);
    dup2(saved_err, 2);
    for (const int fd : {saved_out, saved_in, saved_err, out, in}) {
        close(fd);
    }
    std::clearerr(stdout);
    std::clearerr(stdin);
    std::string shown;
    std::rewind(errors);
    for (int ch; (ch = std::fgetc(errors)) != EOF;) {
        shown += static_cast<char>(ch);
    }
    std::fclose(errors);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(shown, c.errors);
}

const ExitCase exit_cases[] = {
    {"both_work", false, false, 0, ""},
    {"output_fails", true, false, 1, "Die Ausgabe konnte nicht geschrieben werden.\n"},
    {"input_fails", false, true, 1, "Die Eingabe konnte nicht gelesen werden.\n"},
    {"both_fail", true, true, 1,
     "Die Ausgabe konnte nicht geschrieben werden.\nDie Eingabe konnte nicht gelesen werden.\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Exit, testing::ValuesIn(exit_cases));

} // namespace
