#include "harness.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "documents.h"
#include "messages.h"
#include "paths.h"

namespace {

int socketTypeOf(Output output)
{
    switch (output) {
    case Output::streamPeerGone:
        return SOCK_STREAM;
    case Output::packets:
    case Output::packetsPeerGone:
        return SOCK_SEQPACKET;
    case Output::datagramsPeerGone:
        return SOCK_DGRAM;
    default:
        return 0; // a pipe
    }
}

bool readerGone(Output output)
{
    return output == Output::pipeReaderGone || output == Output::streamPeerGone ||
           output == Output::packetsPeerGone || output == Output::datagramsPeerGone;
}

// Reads both pipes to their ends together, so that neither can fill up and
// stall the child. A descriptor of -1 is not read.
void drain(int outFd, int errFd, Result &result)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int reading = (outFd >= 0 ? 1 : 0) + (errFd >= 0 ? 1 : 0);
    while (reading > 0) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR) {
            FAIL() << "poll: " << std::strerror(errno);
        }
        for (pollfd &fd : fds) {
            if (fd.fd < 0 || fd.revents == 0) {
                continue;
            }
            // Large enough for any one write, which a socket of packets would
            // otherwise cut short.
            char buffer[65536];
            const ssize_t n = read(fd.fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fd.fd);
                fd.fd = -1;
                --reading;
            } else if (&fd == &fds[0]) {
                result.out.append(buffer, static_cast<std::size_t>(n));
                result.outReads.emplace_back(buffer, static_cast<std::size_t>(n));
            } else {
                result.err.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
}

// Makes `path` run the built program: the program itself, or a script that
// runs it through the build's emulator, which names it on its command line.
void placeProgram(const std::filesystem::path &path)
{
    if (*programEmulator == '\0') {
        std::filesystem::create_symlink(programPath, path);
        return;
    }
    std::string command = "exec";
    std::istringstream words(programEmulator);
    for (std::string word; std::getline(words, word);) {
        command += " " + shellQuoted(word);
    }
    std::ofstream(path) << "#!/bin/sh\n"
                        << command << " " << shellQuoted(programPath) << " \"$@\"\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Opens a pseudo-terminal: its controller in fds[0], where the test reads,
// and its terminal in fds[1], in raw mode, so that what the program writes
// arrives as it is, without a carriage return before each newline.
bool openTerminal(int (&fds)[2])
{
    fds[0] = posix_openpt(O_RDWR | O_NOCTTY);
    if (fds[0] < 0 || grantpt(fds[0]) != 0 || unlockpt(fds[0]) != 0) {
        return false;
    }
    const char *name = ptsname(fds[0]);
    fds[1] = name == nullptr ? -1 : open(name, O_RDWR | O_NOCTTY);
    termios mode{};
    if (fds[1] < 0 || tcgetattr(fds[1], &mode) != 0) {
        return false;
    }
    cfmakeraw(&mode);
    return tcsetattr(fds[1], TCSANOW, &mode) == 0;
}

// The number of write(2)s that this process has made, and those of the
// children that it has waited for, as /proc/self/io counts them; -1 where
// that cannot be read.
long writesSoFar()
{
    std::ifstream io("/proc/self/io");
    for (std::string line; std::getline(io, line);) {
        if (startsWith(line, "syscw: ")) {
            return std::stol(line.substr(7));
        }
    }
    return -1;
}

// Leaves exactly `room` bytes free in the pipe's buffer, and makes a write
// that does not fit fail at once rather than wait.
bool leaveRoom(int fd, std::size_t room)
{
    // The kernel rounds the size up to a page at least.
    const int size = fcntl(fd, F_SETPIPE_SZ, 1) < 0 ? -1 : fcntl(fd, F_GETPIPE_SZ);
    if (size < 0 || static_cast<std::size_t>(size) < room) {
        return false;
    }
    const std::string filler(static_cast<std::size_t>(size) - room, '#');
    const int flags = fcntl(fd, F_GETFL);
    return write(fd, filler.data(), filler.size()) == static_cast<ssize_t>(filler.size()) &&
           flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace

std::optional<Result> run(const std::string &command, const std::optional<std::string> &setting,
                          Output output, std::size_t room)
{
    namespace fs = std::filesystem;
    std::string dir = testing::TempDir() + "login-match-XXXXXX";
    const int socketType = socketTypeOf(output);
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    // Each step that can fail, with what the failure means for the run.
    const char *failed = nullptr;
    if (mkdtemp(dir.data()) == nullptr) {
        failed = "cannot make the run's directory";
        dir.clear();
    } else if (output == Output::terminal ? !openTerminal(out)
               : socketType != 0          ? socketpair(AF_UNIX, socketType, 0, out) != 0
                                          : pipe(out) != 0) {
        failed = output == Output::terminal
                     ? "cannot open a pseudo-terminal (in a chroot, mount devpts on /dev/pts)"
                     : "cannot make the program's standard output";
    } else if (pipe(err) != 0) {
        failed = "cannot make the program's standard error";
    } else if (output == Output::almostFullPipe && !leaveRoom(out[1], room)) {
        failed = "cannot fill the pipe to leave the room that the case needs";
    }
    if (failed != nullptr) {
        const int reason = errno;
        ADD_FAILURE() << failed << ": " << std::strerror(reason);
        for (const int fd : {out[0], out[1], err[0], err[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        if (!dir.empty()) {
            fs::remove_all(dir);
        }
        return std::nullopt;
    }
    const fs::path bin = fs::path(dir) / "build";
    fs::create_directory(bin);
    placeProgram(bin / "login-match");
    const char *path = std::getenv("PATH");
    const std::string childPath = bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin");
    if (readerGone(output)) {
        close(out[0]);
        out[0] = -1;
    }
    // Whatever the PATH that the test was given, the program under test is
    // the one built.
    const std::string script =
        "[ \"$(command -v login-match)\" -ef build/login-match ] || "
        "{ echo 'login-match on PATH is not build/login-match' >&2; exit 125; }\n" +
        command;

    // Between here and the wait, this process makes no write(2) itself, so
    // the count covers only the child's.
    const long writesBefore = output == Output::terminal ? writesSoFar() : -1;
    const pid_t pid = fork();
    if (pid == 0) {
        // A shell cannot restore a signal that it was started with ignored,
        // and the cases rely on the defaults.
        std::signal(SIGPIPE, SIG_DFL);
        std::signal(SIGXFSZ, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (const int fd : {out[0], out[1], err[0], err[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        setenv("PATH", childPath.c_str(), 1);
        if (setting) {
            setenv(settingName, setting->c_str(), 1);
        } else {
            unsetenv(settingName);
        }
        if (chdir(dir.c_str()) == 0) {
            execl("/bin/sh", "sh", "-c", script.c_str(), nullptr);
        }
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    Result result;
    int status = 0;
    bool waited = false;
    if (output == Output::almostFullPipe) {
        // Reading would make room; the child blocks on nothing.
        waited = pid > 0 && waitpid(pid, &status, 0) == pid;
    }
    drain(out[0], err[0], result);
    if (!waited && (pid < 0 || waitpid(pid, &status, 0) != pid)) {
        ADD_FAILURE() << "cannot run /bin/sh";
    }
    const long writesAfter = writesBefore < 0 ? -1 : writesSoFar();
    if (writesAfter >= 0) {
        result.writes = writesAfter - writesBefore;
    }
    if (output == Output::almostFullPipe) {
        const std::size_t filler = result.out.find_first_not_of('#');
        result.out.erase(0, filler);
        result.outReads.clear();
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    fs::remove_all(dir);
    return result;
}

// Only a run that gives a report is cached: a failing one is run again for
// each test that asks for it, so that each of those tests fails and says why.
std::optional<Report> reportOf(const std::string &command,
                               const std::optional<std::string> &setting)
{
    static std::map<std::pair<std::string, std::optional<std::string>>, Report> known;
    const auto key = std::make_pair(command, setting);
    if (known.count(key) == 1) {
        return known[key];
    }
    const std::optional<Result> ran = run(command, setting, Output::packets);
    if (!ran) {
        return std::nullopt;
    }
    const Result &result = *ran;
    if (!result.err.empty() || result.out.empty()) {
        ADD_FAILURE() << "no report from \"" << command << "\" with the setting "
                      << (setting ? testing::PrintToString(*setting) : "unset") << ": status "
                      << result.status << ", standard error:\n"
                      << result.err;
        return std::nullopt;
    }
    known[key] = {result.outReads, result.status};
    return known[key];
}

std::optional<std::string> scoreOf(const std::string &block)
{
    const std::vector<std::string> lines = linesOf(block);
    if (lines.empty()) {
        return std::nullopt;
    }
    const std::string &last = lines.back();
    std::size_t at = last.find_last_not_of("0123456789") + 1;
    if (at > 0 && last[at - 1] == '-') {
        --at;
    }
    if (at < last.size() && decimalAt(last, at) == last.size() - at) {
        return last.substr(at);
    }
    return std::nullopt;
}
