/*
 * Spawns a program with its standard streams redirected to pipes, or to files that make reading or
 * writing fail, and collects what it writes as raw bytes. The reading methods all loop over
 * read_some, which polls both output pipes and appends to out_ and err_. A descriptor of -1 means
 * closed, and those loops stop on it. The exit status is fetched once, by running or wait, and
 * kept in status_ behind exited_, because a process can be reaped only once.
 */
#include "child.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The reason comes from errno, so this has to be called before anything else can change it.
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The posix_spawn family returns its error number instead of setting errno, so it is stored there
// for fail to read.
void check(int result, const char* what)
{
    if (result != 0) {
        errno = result;
        fail(what);
    }
}

} // namespace

std::string program_path(const std::string& name)
{
    return std::string(PROGRAM_DIR) + "/" + name + PROGRAM_SUFFIX;
}

std::string test_launcher()
{
    const char* launcher = TEST_LAUNCHER;
    std::string words = launcher;
    // For display only: "a|b" becomes "a b". The constructor splits the same string at each '|'
    // itself.
    std::replace(words.begin(), words.end(), '|', ' ');
    return words;
}

// With PROGRAM_CRLF set, "a\r\nb\n" becomes "a\nb<LF without CR>\n"; a CR without a following LF
// stays. The conversion runs over all bytes collected so far, so a CR LF split between two reads
// still counts as one line end.
std::string Child::console_text(const std::string& bytes)
{
    if (!PROGRAM_CRLF) {
        return bytes;
    }
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i++) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue;
        }
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            text += "<LF without CR>";
        }
        text += bytes[i];
    }
    return text;
}

Child::Child(const std::string& name, Options options)
{
    // A child that ends early must not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);

    int in[2];
    int out[2];
    int err[2];
    // O_CLOEXEC keeps the pipe ends out of the child, apart from the copies made by dup2. If the
    // child inherited in[1], it would hold its own input open and never see its end.
    const int out_flags = O_CLOEXEC | (options.output_packets ? O_DIRECT : 0);
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, out_flags) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    output_packets_ = options.output_packets;
    if (options.output_pipe_size > 0 && fcntl(out[0], F_SETPIPE_SZ, options.output_pipe_size) < 0) {
        fail("F_SETPIPE_SZ");
    }
    // Asked back from the kernel, which may round the requested size up.
    output_capacity_ = fcntl(out[0], F_GETPIPE_SZ);
    posix_spawn_file_actions_t actions;
    check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    if (options.input == Input::directory) {
        check(posix_spawn_file_actions_addopen(&actions, 0, "/", O_RDONLY, 0), "addopen");
    } else if (options.input == Input::write_only) {
        check(posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_WRONLY, 0), "addopen");
    } else {
        check(posix_spawn_file_actions_adddup2(&actions, in[0], 0), "adddup2");
    }
    if (options.stdout_to_dev_full) {
        check(posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0), "addopen");
    } else {
        check(posix_spawn_file_actions_adddup2(&actions, out[1], 1), "adddup2");
    }
    check(posix_spawn_file_actions_adddup2(&actions, err[1], 2), "adddup2");

    // The command line is the tool, then the launcher's words, then the program. An empty launcher
    // adds no word.
    std::vector<std::string> words = options.tool;
    const char* launcher = TEST_LAUNCHER;
    for (const char* p = launcher; *p != '\0';) {
        const char* q = std::strchr(p, '|');
        words.emplace_back(p, q == nullptr ? std::strlen(p) : static_cast<std::size_t>(q - p));
        p = q == nullptr ? p + std::strlen(p) : q + 1;
    }
    words.push_back(program_path(name));
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words) {
        // argv points into the strings of words, so words must not change until the spawn is done.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; variable++) {
        envp.push_back(*variable);
    }
    for (auto& variable : options.environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (options.watch_input) {
        in_watch_ = in[0];
    } else {
        close(in[0]);
    }
    // The parent gives up its writing ends; otherwise the output pipes would never report their
    // end.
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_fd_ = out[0];
    err_fd_ = err[0];
    if (options.stdout_to_dev_full) {
        close(out_fd_);
        out_fd_ = -1;
    }
    check(spawned, ("posix_spawn " + words.front()).c_str());
}

Child::~Child()
{
    // After a reap the pid may belong to another process, and kill with -1 would signal every
    // process it may reach.
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, in_watch_, out_fd_, err_fd_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

// A pipe may take only part of the bytes, so the loop goes on with the remainder. With SIGPIPE
// ignored, a broken pipe arrives here as an exception.
void Child::write(std::string_view bytes) // NOLINT(readability-make-member-function-const)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(in_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("write to child");
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void Child::close_input()
{
    if (in_ >= 0) {
        close(in_);
        in_ = -1;
    }
}

// True means only that another call is worthwhile: poll may have timed out or been interrupted
// without any data. The limit applies to standard output alone.
bool Child::read_some(std::chrono::steady_clock::time_point deadline, std::size_t limit)
{
    pollfd fds[2];
    nfds_t count = 0;
    for (int fd : {out_fd_, err_fd_}) {
        if (fd >= 0) {
            fds[count++] = pollfd{fd, POLLIN, 0};
        }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (count == 0 || left.count() <= 0) {
        return false;
    }
    const int ready = poll(fds, count, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) {
        fail("poll");
    }
    for (nfds_t i = 0; i < count && ready > 0; i++) {
        // Tests for any event, since a closed writing end can show as POLLHUP without POLLIN; the
        // read then returns 0.
        if (fds[i].revents == 0) {
            continue;
        }
        char buffer[65536];
        const bool is_out = fds[i].fd == out_fd_;
        const ssize_t n = read(fds[i].fd, buffer, is_out && limit < sizeof buffer ? limit : sizeof buffer);
        // A reference to the member, so that setting -1 below marks the stream itself as ended.
        int& fd = is_out ? out_fd_ : err_fd_;
        if (n > 0) {
            (is_out ? out_ : err_).append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            close(fd);
            fd = -1;
        }
    }
    return true;
}

bool Child::read_until(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Output already collected is tested before any read. Standard error is drained too, so the
    // child cannot block on it.
    while (!done(out()) && out_fd_ >= 0 && read_some(deadline)) {
    }
    return done(out());
}

bool Child::read_bytewise_until(const std::function<bool(const std::string&)>& done,
                                std::chrono::milliseconds timeout)
{
    if (output_packets_) {
        throw std::logic_error("read_bytewise_until would drop bytes of a packet (Options::output_packets)");
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done(out()) && out_fd_ >= 0 && read_some(deadline, 1)) {
    }
    return done(out());
}

bool Child::read_to_end(std::chrono::milliseconds timeout)
{
    read_for(timeout);
    return out_fd_ < 0 && err_fd_ < 0;
}

void Child::read_for(std::chrono::milliseconds time)
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (read_some(deadline)) {
    }
}

std::size_t Child::input_unread() const
{
    if (in_watch_ < 0) {
        throw std::logic_error("input_unread needs Options::watch_input");
    }
    int unread = 0;
    if (ioctl(in_watch_, FIONREAD, &unread) != 0) {
        fail("FIONREAD on standard input");
    }
    return static_cast<std::size_t>(unread);
}

bool Child::wait_input_taken(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A child that ends with input left over stops the loop, and the final count then gives false.
    while (input_unread() > 0 && running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    return input_unread() == 0;
}

bool Child::running()
{
    if (exited_) {
        return false;
    }
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        exited_ = true;
        // Exit code 3 gives 3; death by a signal gives -1.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return !exited_;
}

// Reads no output meanwhile, so a child blocked on a full pipe runs into the timeout; collect its
// output first.
int Child::wait(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            exited_ = true;
            status_ = -1;
            break;
        }
        std::this_thread::sleep_for(2ms);
    }
    return status_;
}

// Closing the input before reading lets a program that reads to the end finish. Reading and
// waiting each get the full timeout.
Outcome run(const std::string& name, std::string_view input, Child::Options options,
            std::chrono::milliseconds timeout)
{
    Child child(name, std::move(options));
    child.write(input);
    child.close_input();
    child.read_to_end(timeout);
    const int status = child.wait(timeout);
    return Outcome{child.out(), child.err(), status};
}
