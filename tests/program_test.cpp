// Runs the built program as a user would. Each case is a command line for
// /bin/sh, with the setting in the environment, in a new directory of its own
// where build/login-match is the program and login-match is found through
// PATH, as in the README.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "test_support.h"

namespace {

constexpr const char *settingName = "LOGIN_MATCH_BASE_PASSWORD";

// Where the program's standard output goes: to the test, or to what a shell
// cannot make.
enum class Stdout {
    pipe,       // a pipe, read to its end
    packets,    // a socket that keeps the bounds of every write(2)
    readerGone, // a pipe whose reading end is already closed
};

struct Result {
    int status = -1; // the exit status, or 128 + the signal, as a shell gives it
    std::string out;
    std::string err;
    std::vector<std::string> outReads; // out, as each read(2) returned it
};

// Reads both pipes to their ends together, so that neither can fill up and
// stall the child.
void drain(int outFd, int errFd, Result &result)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int openPipes = (outFd >= 0 ? 1 : 0) + 1;
    while (openPipes > 0) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR) {
            FAIL() << "poll: " << std::strerror(errno);
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            // Large enough for any one write, which a socket of packets would
            // otherwise cut short.
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --openPipes;
            } else if (i == 0) {
                result.out.append(buffer, static_cast<std::size_t>(n));
                result.outReads.emplace_back(buffer, static_cast<std::size_t>(n));
            } else {
                result.err.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
}

Result run(const std::string &command, const std::optional<std::string> &setting,
           Stdout output = Stdout::pipe)
{
    namespace fs = std::filesystem;
    std::string dir = testing::TempDir() + "login-match-XXXXXX";
    int out[2];
    int err[2];
    const bool made = mkdtemp(dir.data()) != nullptr &&
                      (output == Stdout::packets ? socketpair(AF_UNIX, SOCK_SEQPACKET, 0, out)
                                                 : pipe(out)) == 0 &&
                      pipe(err) == 0;
    if (!made) {
        ADD_FAILURE() << "cannot set up a run: " << std::strerror(errno);
        return {};
    }
    const fs::path bin = fs::path(dir) / "build";
    fs::create_directory(bin);
    fs::create_symlink(LOGIN_MATCH_PROGRAM, bin / "login-match");
    const char *path = std::getenv("PATH");
    const std::string childPath = bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin");
    if (output == Stdout::readerGone) {
        close(out[0]);
        out[0] = -1;
    }

    const pid_t pid = fork();
    if (pid == 0) {
        // A shell cannot restore a signal that it was started with ignored.
        std::signal(SIGPIPE, SIG_DFL);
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
            execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        }
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    Result result;
    drain(out[0], err[0], result);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "cannot run /bin/sh";
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    fs::remove_all(dir);
    return result;
}

// The eight-line block of each record, in table order.
std::vector<std::string> expectedBlocks(const std::string &base)
{
    const std::string request = "dbusr\n********\nsqlplus\n";
    std::vector<std::string> blocks;
    for (const char *digit : {"", "2", "3"}) {
        const std::string userName = std::string("dbusr") + digit;
        const std::string password = base + digit;
        const int score = runtimeStrcmp(userName.c_str(), "dbusr") +
                          runtimeStrcmp(password.c_str(), base.c_str()) +
                          runtimeStrcmp("sqlplus", "sqlplus");
        blocks.push_back(userName + "\n********\nsqlplus\n\n" + request +
                         "retValue = " + std::to_string(score) + "\n");
    }
    return blocks;
}

std::string expectedReport(const std::string &base)
{
    std::string report;
    for (const std::string &block : expectedBlocks(base)) {
        report += block;
    }
    return report;
}

std::string writeError(int error)
{
    return std::string("login-match: write error: ") + std::strerror(error) + "\n";
}

TEST(Report, FirstBlockMatchesAndTheOthersScoreAbove0)
{
    const Result result = run("login-match", "Sesame");

    std::vector<int> scores;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, std::regex("retValue = (-?[0-9]+)"))) {
            scores.push_back(std::stoi(m[1]));
        }
    }
    ASSERT_EQ(scores.size(), 3U) << result.out;
    EXPECT_EQ(scores[0], 0);
    EXPECT_GT(scores[1], 0);
    EXPECT_GT(scores[2], 0);
}

// Every block is flushed as soon as it is complete, so a reader sees each one
// in time, and one write(2) carries it whole.
TEST(Report, LeavesTheProcessOneBlockPerWrite)
{
    const Result result = run("login-match", "Sesame", Stdout::packets);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.outReads, expectedBlocks("Sesame"));
}

// A command line that fills the file report with `taken` bytes, sets the
// limit of a file's size to 512 bytes (ulimit counts blocks of 512), and then,
// after `before`, has the program append its report to that file.
std::string pastFileSizeLimit(std::size_t taken, const std::string &before)
{
    return "printf %" + std::to_string(taken) + "s '' >report; ulimit -f 1; " + before +
           "exec login-match >>report";
}

struct Case {
    const char *name;
    std::optional<std::string> setting;
    std::string command;
    int status;
    std::string err; // all of standard error
    Stdout output = Stdout::pipe;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.command;
}

const std::vector<Case> cases = {
    // The whole report, whatever bytes the setting holds, and whatever the
    // arguments and standard input are.
    {"Report", "Sesame", "login-match", 0, ""},
    {"OneByte", "Q", "login-match", 0, ""},
    {"LongestSetting", std::string(23, 'Z'), "login-match", 0, ""},
    {"FormatDirectives", "%s%n%x", "login-match", 0, ""},
    {"Whitespace", "Sp ace\ttab\nnew", "login-match", 0, ""},
    {"HighBytes", "\xc3\xa9t\xc3\xa9\x7f\xff", "login-match", 0, ""},
    {"ArgumentsIgnored", "Sesame", "login-match --help -x '' Sesame", 0, ""},
    {"StdinClosed", "Sesame", "login-match <&-", 0, ""},
    {"StdinTyped", "Sesame", "printf 'dbusr2\\nSesame2\\n' | login-match", 0, ""},

    // A bad setting: one line, and nothing on standard output.
    {"Unset", std::nullopt, "login-match", 1,
     "login-match: LOGIN_MATCH_BASE_PASSWORD is not set\n"},
    {"Empty", "", "login-match", 1, "login-match: LOGIN_MATCH_BASE_PASSWORD is empty\n"},
    {"OneByteTooLong", "Zq7" + std::string(21, 'z'), "login-match", 1,
     "login-match: LOGIN_MATCH_BASE_PASSWORD is longer than 23 bytes\n"},
    {"FarTooLong", "Zq7%s%n" + std::string(5000, 'z'), "login-match", 1,
     "login-match: LOGIN_MATCH_BASE_PASSWORD is longer than 23 bytes\n"},

    // A failed write: one line with the reason.
    {"FullDisk", "Sesame", "login-match >/dev/full", 1, writeError(ENOSPC)},
    {"ClosedStdout", "Sesame", "login-match >&-", 1, writeError(EBADF)},
    {"ReaderGoneSigpipeIgnored", "Sesame", "trap '' PIPE; login-match", 1, writeError(EPIPE),
     Stdout::readerGone},
    // Past a file-size limit: a write cut short, and a write refused whole
    // after two blocks got out. The C library drops what it could not write,
    // so then only the stream's error flag still knows.
    {"FileSizeLimitCutsAWrite", "Sesame", pastFileSizeLimit(500, "trap '' XFSZ; "), 1,
     writeError(EFBIG)},
    {"FileSizeLimitAfterTwoBlocks", "Sesame",
     pastFileSizeLimit(512 - expectedBlocks("Sesame")[0].size() -
                           expectedBlocks("Sesame")[1].size(),
                       "trap '' XFSZ; "),
     1, writeError(EFBIG)},

    // Signals end it as they end any program, with nothing on standard error.
    {"ReaderGone", "Sesame", "login-match", 128 + SIGPIPE, "", Stdout::readerGone},
    {"FileSizeLimit", "Sesame", pastFileSizeLimit(500, ""), 128 + SIGXFSZ, ""},
};

class ProgramTest : public testing::TestWithParam<Case> {};

TEST_P(ProgramTest, GivesTheReportOrOneLineAndNeverTheSetting)
{
    const Case &c = GetParam();
    const Result result = run(c.command, c.setting, c.output);

    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, c.status == 0 ? expectedReport(*c.setting) : "");
    if (c.setting && !c.setting->empty()) {
        // Not even a piece of it, such as what would have fitted.
        for (const std::string *stream : {&result.out, &result.err}) {
            EXPECT_EQ(stream->find(c.setting->substr(0, 3)), std::string::npos) << *stream;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &test) {
                             return std::string(test.param.name);
                         });

// A document for users, and how it marks its examples and exit statuses.
struct Document {
    const char *name;
    const char *path;
    const char *exampleEnd; // the line that ends an example
    const char *statusItem; // a line that lists an exit status, the status its group 1
};

void PrintTo(const Document &document, std::ostream *out)
{
    *out << document.path;
}

std::vector<std::string> linesOf(const char *path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class DocumentTest : public testing::TestWithParam<Document> {};

// An example is a command after the prompt "$ ", and what it prints: the
// lines up to the next prompt or the end of the example, standard output and
// standard error together, as on a terminal.
TEST_P(DocumentTest, ExamplesAreWhatTheProgramPrints)
{
    struct Example {
        std::string command;
        std::string output;
    };
    std::vector<Example> examples;
    bool inExample = false;
    for (const std::string &line : linesOf(GetParam().path)) {
        if (line.rfind("$ ", 0) == 0) {
            examples.push_back({line.substr(2), ""});
            inExample = true;
        } else if (line == GetParam().exampleEnd) {
            inExample = false;
        } else if (inExample) {
            examples.back().output += line + "\n";
        }
    }
    ASSERT_FALSE(examples.empty()) << "no examples in " << GetParam().path;

    // The reports' nonzero scores are those of the GNU C library's strcmp,
    // which returns the difference of the first bytes that differ.
    const bool scoresApply = runtimeStrcmp("dbusr2", "dbusr") == '2';
    for (const Example &example : examples) {
        if (scoresApply || example.output.find("retValue = ") == std::string::npos) {
            SCOPED_TRACE("$ " + example.command);
            EXPECT_EQ(run("exec 2>&1; " + example.command, std::nullopt).out, example.output);
        }
    }
    if (!scoresApply) {
        GTEST_SKIP() << "the report examples, as this build's strcmp is not the GNU C library's";
    }
}

// The statuses that the document lists and those its text names ("with
// status 1"), but for "status 128 plus the signal's number", are those that
// the cases above expect, and the abort that a failed allocation ends in,
// which no case can bring about.
TEST_P(DocumentTest, ExitStatusesAreThoseThatTheProgramGives)
{
    const std::regex item(GetParam().statusItem);
    std::set<int> documented;
    std::string text;
    for (const std::string &line : linesOf(GetParam().path)) {
        std::smatch m;
        if (std::regex_search(line, m, item)) {
            documented.insert(std::stoi(m[1]));
        }
        text += line + " ";
    }
    const std::regex named("status ([0-9]+)\\b(?! plus)", std::regex::icase);
    for (std::sregex_iterator n(text.begin(), text.end(), named), end; n != end; ++n) {
        documented.insert(std::stoi((*n)[1]));
    }

    std::set<int> given{128 + SIGABRT};
    for (const Case &c : cases) {
        given.insert(c.status);
    }
    EXPECT_EQ(documented, given);
}

TEST_P(DocumentTest, LongestSettingItAllowsIsTheProgramsLongest)
{
    std::smatch limit;
    std::string text;
    for (const std::string &line : linesOf(GetParam().path)) {
        text += line + " ";
    }
    ASSERT_TRUE(std::regex_search(text, limit, std::regex("at most ([0-9]+) bytes")))
        << "no limit for the setting in " << GetParam().path;
    const std::size_t longest = std::stoul(limit[1]);

    EXPECT_EQ(run("login-match", std::string(longest, 'x')).status, 0);
    EXPECT_EQ(run("login-match", std::string(longest + 1, 'x')).err,
              "login-match: LOGIN_MATCH_BASE_PASSWORD is longer than " + std::to_string(longest) +
                  " bytes\n");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentTest,
    testing::Values(Document{"Readme", LOGIN_MATCH_README, "```", R"(^\| ([0-9]+) \|)"},
                    Document{"ManPage", LOGIN_MATCH_MANPAGE, ".RE", R"(^\.B ([0-9]+)$)"}),
    [](const testing::TestParamInfo<Document> &test) { return std::string(test.param.name); });

TEST(ManPage, HeaderNamesTheProjectsVersion)
{
    const std::vector<std::string> lines = linesOf(LOGIN_MATCH_MANPAGE);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind(".TH LOGIN-MATCH 1 ", 0), 0U) << lines[0];
    EXPECT_NE(lines[0].find("\"login-match " LOGIN_MATCH_VERSION "\""), std::string::npos)
        << lines[0];
}

} // namespace
