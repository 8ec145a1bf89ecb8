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

namespace {

// The variable that the documents say holds the base password.
constexpr char settingVariable[] = "LOGIN_MATCH_BASE_PASSWORD";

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

std::string shellQuoted(const std::string &word)
{
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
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

// What the documents say each block holds: the record's user name, against
// the request dbusr, with the third text sqlplus in both, and every password
// masked; and the sign of its score.
struct Expected {
    const char *userName;
    int sign;
};
constexpr Expected expectedBlocks[] = {{"dbusr", 0}, {"dbusr2", 1}, {"dbusr3", 1}};

std::string textsOf(const std::string &userName)
{
    return userName + "\n********\nsqlplus\n";
}

// Splits `out` into the blocks that `expected` describes, or fails the
// calling test at the first line that differs and returns none.
Blocks checkedBlocks(const std::string &out, const std::string &base)
{
    const std::vector<std::string> lines = linesOf(out);
    Blocks blocks;
    std::size_t line = 0;
    const auto differs = [&](const std::string &wanted) {
        ADD_FAILURE() << "the report for " << testing::PrintToString(base)
                      << " differs at its line " << line + 1 << ": it is "
                      << (line < lines.size() ? testing::PrintToString(lines[line]) : "missing")
                      << ", where " << wanted << " belongs. The whole report:\n"
                      << out;
    };
    for (const Expected &block : expectedBlocks) {
        const std::size_t first = line;
        for (const std::string &text : linesOf(textsOf(block.userName) + "\n" + textsOf("dbusr"))) {
            if (line >= lines.size() || lines[line] != text) {
                differs(testing::PrintToString(text));
                return {};
            }
            ++line;
        }
        const char *scores[] = {"a score line below 0", "the score line \"retValue = 0\"",
                                "a score line above 0"};
        if (line >= lines.size() || !isScoreLine(lines[line], block.sign)) {
            differs(scores[block.sign + 1]);
            return {};
        }
        ++line;
        std::string text;
        for (std::size_t i = first; i < line; ++i) {
            text += lines[i] + "\n";
        }
        blocks.push_back(text);
    }
    std::string whole;
    for (const std::string &block : blocks) {
        whole += block;
    }
    if (whole != out) {
        differs("the report's end");
        return {};
    }
    return blocks;
}

std::vector<std::string> cellsOf(const std::string &row)
{
    std::vector<std::string> cells;
    for (std::size_t at = row.find("| "); at != std::string::npos;) {
        const std::size_t end = row.find(" |", at + 2);
        if (end == std::string::npos) {
            break;
        }
        cells.push_back(row.substr(at + 2, end - at - 2));
        at = row.find("| ", end + 1);
    }
    return cells;
}

} // namespace

Result run(const std::string &command, const std::optional<std::string> &setting, Output output,
           std::size_t room)
{
    namespace fs = std::filesystem;
    std::string dir = testing::TempDir() + "login-match-XXXXXX";
    const int socketType = socketTypeOf(output);
    int out[2];
    int err[2];
    const bool made = mkdtemp(dir.data()) != nullptr &&
                      (output == Output::terminal ? openTerminal(out)
                       : socketType != 0          ? socketpair(AF_UNIX, socketType, 0, out) == 0
                                                  : pipe(out) == 0) &&
                      pipe(err) == 0 &&
                      (output != Output::almostFullPipe || leaveRoom(out[1], room));
    if (!made) {
        ADD_FAILURE() << "cannot set up a run: " << std::strerror(errno);
        return {};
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

    // Between here and the wait, this process writes nothing of its own.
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
            setenv(settingVariable, setting->c_str(), 1);
        } else {
            unsetenv(settingVariable);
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

// Only a report that passes is kept for the next caller, which would
// otherwise not see it fail.
Blocks reportBlocks(const std::string &base)
{
    static std::map<std::string, Blocks> known;
    if (known.count(base) == 1) {
        return known[base];
    }
    const Result result = run("login-match", base, Output::packets);
    const Blocks blocks = checkedBlocks(result.out, base);
    EXPECT_EQ(result.outReads, blocks) << "not one write for each block";
    EXPECT_EQ(result.status, 0);
    if (!blocks.empty() && result.outReads == blocks && result.status == 0) {
        known[base] = blocks;
    }
    return blocks;
}

bool isScoreLine(const std::string &line, int expectedSign)
{
    const std::string prefix = "retValue = ";
    if (!startsWith(line, prefix)) {
        return false;
    }
    std::string number = line.substr(prefix.size());
    const bool negative = !number.empty() && number[0] == '-';
    if (negative) {
        number.erase(0, 1);
    }
    const bool decimal = !number.empty() &&
                         number.find_first_not_of("0123456789") == std::string::npos &&
                         (number == "0" || number[0] != '0');
    const int shown = number == "0" ? 0 : negative ? -1 : 1;
    return decimal && !(negative && number == "0") && shown == expectedSign;
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool startsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

Document readDocument(const std::string &name)
{
    Document document{name, {}};
    std::ifstream in(std::string(sourceDir) + "/" + name);
    EXPECT_TRUE(in) << "cannot read " << name << " in " << sourceDir;
    for (std::string line; std::getline(in, line);) {
        document.lines.push_back(line);
    }
    return document;
}

Table tableOf(const Document &document, const std::vector<std::string> &header)
{
    Table table;
    int found = 0;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        if (!startsWith(document.lines[i], "| ") || cellsOf(document.lines[i]) != header ||
            (i > 0 && startsWith(document.lines[i - 1], "|"))) {
            continue;
        }
        ++found;
        // The header, the line under it, and then the rows.
        for (std::size_t row = i + 2;
             row < document.lines.size() && startsWith(document.lines[row], "| "); ++row) {
            table.rows.push_back({static_cast<int>(row + 1), cellsOf(document.lines[row])});
        }
    }
    if (found != 1) {
        std::string names;
        for (const std::string &cell : header) {
            names += "| " + cell + " ";
        }
        ADD_FAILURE() << document.name << " has " << found << " tables headed \"" << names
                      << "|\", where the tests read one";
        return {};
    }
    return table;
}
