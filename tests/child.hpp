// Runs a built program as a child process with its standard streams on pipes.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Path of a built program, by its name.
std::string program_path(const std::string& name);

// The command that starts the programs under test (wine, qemu), or "" when they
// run directly.
std::string test_launcher();

// How long a test waits at most for what a working program does at once: its
// output, a read of the keys it was given, its end after the last key. It only
// turns a hang into a failure: such a step takes milliseconds, under wine too
// (70 ms for a start, four at once on two cores beside four spinning processes),
// so that no working run comes near it.
inline constexpr std::chrono::seconds hang_limit{120};

class Child {
public:
    // What the child's standard input is: a pipe from the test, or one that
    // cannot be read (a directory, a descriptor open for writing only).
    enum class Input { pipe, directory, write_only };

    struct Options {
        bool stdout_to_dev_full = false; // standard output on /dev/full
        Input input = Input::pipe;
        std::vector<std::string> environment{}; // NAME=value, added to the test's own
        int output_pipe_size = 0;               // bytes the standard output pipe holds; 0: the system's
        bool watch_input = false;               // keep a reading end of standard input for input_unread()
        std::vector<std::string> tool{};        // a command that starts the program (its launcher) in turn
        // Standard output a pipe in packet mode: each read takes one write of the
        // program (a page of a longer one), so that what arrives together was
        // written together, however late the test reads. No bytewise reads then.
        bool output_packets = false;
    };

    explicit Child(const std::string& name, Options options);
    explicit Child(const std::string& name) : Child(name, Options{}) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child(); // kills the child if it still runs

    void write(std::string_view bytes); // to its standard input
    void close_input();

    // Reads standard output and standard error until done(out()) holds, standard
    // output ends, or the timeout passes. Returns whether done(out()) holds.
    bool read_until(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds timeout);
    // The same, one byte of standard output at a time, so that nothing after the
    // point where done() first holds is taken out of the pipe (not with
    // Options::output_packets, where a short read drops the rest of a write).
    bool read_bytewise_until(const std::function<bool(const std::string&)>& done,
                             std::chrono::milliseconds timeout);
    // Reads until both output streams end; returns false on timeout.
    bool read_to_end(std::chrono::milliseconds timeout);
    // Collects what arrives within the given time.
    void read_for(std::chrono::milliseconds time);

    // Whether standard output is still open: the child has not ended it.
    [[nodiscard]] bool output_open() const { return out_fd_ >= 0; }
    // What standard output's pipe holds at most (Options::output_pipe_size).
    [[nodiscard]] int output_capacity() const { return output_capacity_; }
    // Bytes written to standard input that the child has not read yet
    // (Options::watch_input).
    [[nodiscard]] std::size_t input_unread() const;
    // Waits until the child has read all its input, or has ended, or the timeout
    // passes; returns whether it has read all.
    bool wait_input_taken(std::chrono::milliseconds timeout);

    bool running();
    // Waits for the child to end: its exit status, or -1 when it was killed by a
    // signal or did not end within the timeout (it is killed then).
    int wait(std::chrono::milliseconds timeout);

    // What the child wrote, with line ends as on a Unix console: where programs end
    // their lines with CR LF (Windows), each CR LF becomes LF, and a bare LF shows as
    // "<LF without CR>" so that no comparison can pass.
    [[nodiscard]] std::string out() const { return console_text(out_); }
    [[nodiscard]] std::string err() const { return console_text(err_); }

private:
    static std::string console_text(const std::string& bytes);

    // One poll over the open output pipes; false when none is open or the time is up.
    bool read_some(std::chrono::steady_clock::time_point deadline, std::size_t limit = 65536);

    pid_t pid_ = -1;
    int in_ = -1;
    int in_watch_ = -1; // a reading end of standard input, for input_unread()
    int output_capacity_ = 0;
    bool output_packets_ = false;
    int out_fd_ = -1;
    int err_fd_ = -1;
    bool exited_ = false;
    int status_ = -1;
    std::string out_;
    std::string err_;
};

struct Outcome {
    std::string out;
    std::string err;
    int status; // exit status, or -1 (killed by a signal or timed out)
};

// Starts the program, writes the whole input, closes its standard input and
// collects everything until it ends.
Outcome run(const std::string& name, std::string_view input, Child::Options options = {},
            std::chrono::milliseconds timeout = hang_limit);
