// Runs the built program as a user would, with its own environment, standard
// streams and exit status.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr const char *settingName = "LOGIN_MATCH_BASE_PASSWORD";

int (*volatile runtimeStrcmp)(const char *, const char *) = std::strcmp;

enum class Output {
    pipe,
    packets,    // a socket that keeps the bounds of every write(2)
    devFull,    // every write fails with ENOSPC
    closed,     // no standard output at all
    readerGone, // a pipe whose reading end is already closed
    terminal,   // standard error's pipe, as both go to one terminal
};

struct Options {
    std::optional<std::string> setting;
    std::vector<std::string> args;
    Output output = Output::pipe;
    bool stdinClosed = false;
    bool sigpipeIgnored = false; // as a caller may leave it; else the default
    // A command line that /bin/sh runs instead of the program, in directory,
    // with pathFirst ahead of the other directories of PATH.
    std::string shellCommand{};
    std::string directory{};
    std::string pathFirst{};
};

struct Result {
    int status = -1; // exit status, or 128 + signal
    std::string out;
    std::string err;
    std::vector<std::string> outReads; // out, as each read(2) returned it
};

// Reads both pipes to their ends together, so that neither can fill up and
// stall the child.
void drain(int outFd, int errFd, Result &result)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string *sinks[2] = {&result.out, &result.err};
    int openPipes = (outFd >= 0 ? 1 : 0) + 1;
    while (openPipes > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            FAIL() << "poll: " << std::strerror(errno);
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            // Large enough for any one write, which a socket of packets
            // would otherwise cut short.
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
                if (i == 0) {
                    result.outReads.emplace_back(buffer, static_cast<std::size_t>(n));
                }
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --openPipes;
            }
        }
    }
}

std::vector<char *> pointersTo(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (std::string &text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

Result run(const Options &options)
{
    // This process's environment, but the setting is the caller's.
    std::vector<std::string> env;
    const std::string prefix = std::string(settingName) + "=";
    for (char **e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) == 0) {
            continue;
        }
        const bool isPath = std::strncmp(*e, "PATH=", 5) == 0 && !options.pathFirst.empty();
        env.emplace_back(isPath ? "PATH=" + options.pathFirst + ":" + (*e + 5) : *e);
    }
    if (options.setting) {
        env.push_back(prefix + *options.setting);
    }
    std::vector<std::string> args{LOGIN_MATCH_PROGRAM};
    args.insert(args.end(), options.args.begin(), options.args.end());
    if (!options.shellCommand.empty()) {
        args = {"/bin/sh", "-c", options.shellCommand};
    }

    std::vector<char *> argv = pointersTo(args);
    std::vector<char *> envp = pointersTo(env);

    int outPipe[2];
    int errPipe[2];
    Result result;
    const bool madeOut = options.output == Output::packets
                             ? socketpair(AF_UNIX, SOCK_SEQPACKET, 0, outPipe) == 0
                             : pipe(outPipe) == 0;
    if (!madeOut || pipe(errPipe) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return result;
    }
    if (options.output == Output::readerGone) {
        close(outPipe[0]);
        outPipe[0] = -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // As the caller asks, whatever the test runner did with it.
        std::signal(SIGPIPE, options.sigpipeIgnored ? SIG_IGN : SIG_DFL);
        if (options.output == Output::devFull) {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, STDOUT_FILENO);
            close(full);
        } else {
            dup2(options.output == Output::terminal ? errPipe[1] : outPipe[1], STDOUT_FILENO);
        }
        dup2(errPipe[1], STDERR_FILENO);
        for (const int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        if (options.output == Output::closed) {
            close(STDOUT_FILENO);
        }
        if (options.stdinClosed) {
            close(STDIN_FILENO);
        }
        if (options.directory.empty() || chdir(options.directory.c_str()) == 0) {
            execve(argv[0], argv.data(), envp.data());
        }
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    drain(outPipe[0], errPipe[0], result);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "could not run " << LOGIN_MATCH_PROGRAM;
        return result;
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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

// Neither stream may carry the password, nor the passwords made from it.
void expectNoPassword(const Result &result, const std::string &base)
{
    for (const std::string *stream : {&result.out, &result.err}) {
        EXPECT_EQ(stream->find(base), std::string::npos) << *stream;
    }
}

TEST(Report, FirstBlockMatchesAndTheOthersScoreAbove0)
{
    const Result result = run({"Sesame", {}, Output::pipe, false});

    std::vector<std::string> scores;
    for (std::size_t at = result.out.find("retValue = "); at != std::string::npos;
         at = result.out.find("retValue = ", at + 1)) {
        scores.push_back(result.out.substr(at + 11, result.out.find('\n', at) - at - 11));
    }
    ASSERT_EQ(scores.size(), 3U);
    EXPECT_EQ(scores[0], "0");
    EXPECT_GT(std::stoi(scores[1]), 0);
    EXPECT_GT(std::stoi(scores[2]), 0);
}

// Every block is flushed as soon as it is complete, so a reader sees each one
// in time, and one write(2) carries it whole.
TEST(Report, LeavesTheProcessOneBlockPerWrite)
{
    const Result result = run({"Sesame", {}, Output::packets, false});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.outReads, expectedBlocks("Sesame"));
}

// The usual end of a Unix filter whose reader has gone (login-match | head -1):
// killed by SIGPIPE, with nothing on standard error.
TEST(Report, EndsBySigpipeWhenTheReaderHasGone)
{
    const Result result = run({"Sesame", {}, Output::readerGone, false});

    EXPECT_EQ(result.status, 128 + SIGPIPE);
    EXPECT_EQ(result.err, "");
}

// Runs command with the shell, as a user would type it, in a directory where
// both build/login-match and login-match, found through PATH, are the
// program, and returns what it printed on the terminal.
std::string runExample(const std::string &command)
{
    std::string dir = testing::TempDir() + "login-match-example-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        return "";
    }
    const std::string bin = dir + "/build";
    const std::string program = bin + "/login-match";
    std::string printed;
    if (mkdir(bin.c_str(), 0700) != 0 || symlink(LOGIN_MATCH_PROGRAM, program.c_str()) != 0) {
        ADD_FAILURE() << "cannot set up " << dir << ": " << std::strerror(errno);
    } else {
        printed = run({std::nullopt, {}, Output::terminal, false, false, command, dir, bin}).err;
    }
    unlink(program.c_str());
    rmdir(bin.c_str());
    rmdir(dir.c_str());
    return printed;
}

// An example in a document: a command after the prompt "$ ", and what it
// prints, the lines up to the next prompt or the end of the example.
struct Example {
    std::string command;
    std::string output;
    bool isReport() const
    {
        return output.find("retValue = ") != std::string::npos;
    }
};

struct Document {
    const char *name;
    const char *path;
    const char *end; // the line that ends an example
};

void PrintTo(const Document &document, std::ostream *out)
{
    *out << document.path;
}

std::vector<Example> examplesIn(const Document &document)
{
    std::vector<Example> examples;
    std::ifstream in(document.path);
    EXPECT_TRUE(in) << "cannot read " << document.path;
    bool inExample = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("$ ", 0) == 0) {
            examples.push_back({line.substr(2), ""});
            inExample = true;
        } else if (line == document.end) {
            inExample = false;
        } else if (inExample) {
            examples.back().output += line + "\n";
        }
    }
    return examples;
}

class DocumentedExampleTest : public testing::TestWithParam<Document> {
protected:
    // Runs each example of the document of the given kind, and expects what
    // the document shows.
    static void expectEach(bool reports)
    {
        std::size_t checked = 0;
        for (const Example &example : examplesIn(GetParam())) {
            if (example.isReport() != reports) {
                continue;
            }
            SCOPED_TRACE("$ " + example.command);
            EXPECT_EQ(runExample(example.command), example.output);
            ++checked;
        }
        EXPECT_GT(checked, 0U) << "no such example in " << GetParam().path;
    }
};

TEST_P(DocumentedExampleTest, ReportsAreWhatTheProgramPrints)
{
    if (runtimeStrcmp("dbusr2", "dbusr") != '2') {
        GTEST_SKIP() << "this build's strcmp does not return the difference of the first "
                        "bytes that differ, as the GNU C library's does, so the examples' "
                        "nonzero scores do not apply";
    }
    expectEach(true);
}

TEST_P(DocumentedExampleTest, ErrorsAreWhatTheProgramPrints)
{
    expectEach(false);
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentedExampleTest,
                         testing::Values(Document{"Readme", LOGIN_MATCH_README, "```"},
                                         Document{"ManPage", LOGIN_MATCH_MANPAGE, ".RE"}),
                         [](const testing::TestParamInfo<Document> &test) {
                             return std::string(test.param.name);
                         });

class ValidSetting : public testing::TestWithParam<std::string> {};

TEST_P(ValidSetting, GivesTheFullReportWithoutThePassword)
{
    const std::string &base = GetParam();
    const Result result = run({base, {}, Output::pipe, false});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, expectedReport(base));
    expectNoPassword(result, base);
}

INSTANTIATE_TEST_SUITE_P(Settings, ValidSetting,
                         testing::Values("Sesame", "Q", std::string(23, 'Z'), "%s%n%x",
                                         "Sp ace\ttab\nnew", "\xc3\xa9t\xc3\xa9\x7f\xff"));

class IgnoredInput : public testing::TestWithParam<Options> {};

TEST_P(IgnoredInput, ChangesNothing)
{
    const Result result = run(GetParam());

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, expectedReport(*GetParam().setting));
}

INSTANTIATE_TEST_SUITE_P(ArgumentsAndStdin, IgnoredInput,
                         testing::Values(Options{"Sesame", {"--help"}, Output::pipe, false},
                                         Options{
                                             "Sesame", {"-x", "", "Sesame"}, Output::pipe, false},
                                         Options{"Sesame", {}, Output::pipe, true}));

struct BadSetting {
    const char *name;
    std::optional<std::string> value;
    std::string message;
};

class BadSettingTest : public testing::TestWithParam<BadSetting> {};

TEST_P(BadSettingTest, FailsWithOneLineThatNamesTheVariableAndHidesTheValue)
{
    const BadSetting &c = GetParam();
    const Result result = run({c.value, {}, Output::pipe, false});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "login-match: " + c.message + "\n");
    if (c.value && !c.value->empty()) {
        // No piece of the value, not even a prefix that would have fitted.
        EXPECT_EQ(result.err.find(c.value->substr(0, 3)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettingTest,
    testing::Values(BadSetting{"Missing", std::nullopt, "LOGIN_MATCH_BASE_PASSWORD is not set"},
                    BadSetting{"Empty", "", "LOGIN_MATCH_BASE_PASSWORD is empty"},
                    BadSetting{"OneTooLong", "Zq7" + std::string(21, 'z'),
                               "LOGIN_MATCH_BASE_PASSWORD is longer than 23 bytes"},
                    BadSetting{"FarTooLong", "Zq7%s%n" + std::string(5000, 'z'),
                               "LOGIN_MATCH_BASE_PASSWORD is longer than 23 bytes"}),
    [](const testing::TestParamInfo<BadSetting> &test) { return std::string(test.param.name); });

struct WriteFailure {
    const char *name;
    Output output;
    int error;
    bool sigpipeIgnored;
};

class WriteFailureTest : public testing::TestWithParam<WriteFailure> {};

TEST_P(WriteFailureTest, IsReportedWithItsReasonAndStatus1)
{
    const WriteFailure &c = GetParam();
    const Result result = run({"Sesame", {}, c.output, false, c.sigpipeIgnored});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              std::string("login-match: write error: ") + std::strerror(c.error) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, WriteFailureTest,
    testing::Values(WriteFailure{"FullDisk", Output::devFull, ENOSPC, false},
                    WriteFailure{"ClosedStdout", Output::closed, EBADF, false},
                    WriteFailure{"ReaderGoneSigpipeIgnored", Output::readerGone, EPIPE, true}),
    [](const testing::TestParamInfo<WriteFailure> &test) { return std::string(test.param.name); });

} // namespace
