// Runs the built program as a user would. Each case is a command line for
// /bin/sh, with the setting in the environment, in a new directory of its own
// where build/login-match is the program and login-match is found through
// PATH, as in the README. A cross build runs the program through its
// emulator there.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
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

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

namespace {

constexpr const char *settingName = "LOGIN_MATCH_BASE_PASSWORD";
constexpr const char *mask = "********";

// Where the program's standard output goes: to the test, or to what a shell
// cannot make. The sockets are Unix-domain socket pairs.
enum class Output {
    pipe,              // a pipe, read to its end
    packets,           // a socket that keeps the bounds of every write(2)
    almostFullPipe,    // a non-blocking pipe with only `room` bytes free, read once
                       // the program has ended
    pipeReaderGone,    // a pipe whose reading end is closed before the program starts
    streamPeerGone,    // a stream socket whose peer is closed before it starts
    packetsPeerGone,   // the same with a socket of packets
    datagramsPeerGone, // the same with a socket of datagrams
};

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

struct Result {
    int status = -1; // the exit status, or 128 + the signal, as a shell gives it
    std::string out;
    std::string err;
    std::vector<std::string> outReads; // out, as each read(2) returned it
};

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
    std::string emulator = LOGIN_MATCH_EMULATOR;
    if (emulator.empty()) {
        std::filesystem::create_symlink(LOGIN_MATCH_PROGRAM, path);
        return;
    }
    std::string command = "exec";
    std::istringstream words(emulator);
    for (std::string word; std::getline(words, word);) {
        command += " " + shellQuoted(word);
    }
    std::ofstream(path) << "#!/bin/sh\n"
                        << command << " " << shellQuoted(LOGIN_MATCH_PROGRAM) << " \"$@\"\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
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

Result run(const std::string &command, const std::optional<std::string> &setting,
           Output output = Output::pipe, std::size_t room = 0)
{
    namespace fs = std::filesystem;
    std::string dir = testing::TempDir() + "login-match-XXXXXX";
    const int socketType = socketTypeOf(output);
    int out[2];
    int err[2];
    const bool made =
        mkdtemp(dir.data()) != nullptr &&
        (socketType != 0 ? socketpair(AF_UNIX, socketType, 0, out) : pipe(out)) == 0 &&
        pipe(err) == 0 && (output != Output::almostFullPipe || leaveRoom(out[1], room));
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
    if (output == Output::almostFullPipe) {
        const std::size_t filler = result.out.find_first_not_of('#');
        result.out.erase(0, filler);
        result.outReads.clear();
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    fs::remove_all(dir);
    return result;
}

using Blocks = std::vector<std::string>;

// Checks that `out` is the report for the base password `base`: a block of
// eight lines for each record, the table's texts and masks, and a score in
// decimal that is 0 for record 1, which equals the request, and above 0 for
// records 2 and 3, which sort after it. Their size is the platform's own.
// Returns the blocks.
Blocks checkedBlocks(const std::string &out, const std::string &base)
{
    const std::string request = std::string("dbusr\n") + mask + "\nsqlplus\n";
    const std::regex above0("retValue = [1-9][0-9]*\n");
    Blocks blocks;
    std::size_t at = 0;
    for (const char *digit : {"", "2", "3"}) {
        const std::string texts =
            std::string("dbusr") + digit + "\n" + mask + "\nsqlplus\n\n" + request;
        const std::size_t end = out.find('\n', at + texts.size());
        if (out.compare(at, texts.size(), texts) != 0 || end == std::string::npos) {
            ADD_FAILURE() << "not the report of " << testing::PrintToString(base) << ":\n" << out;
            return {};
        }
        const std::string score = out.substr(at + texts.size(), end + 1 - at - texts.size());
        if (*digit == '\0' ? score != "retValue = 0\n" : !std::regex_match(score, above0)) {
            ADD_FAILURE() << "record dbusr" << digit << " scores " << score;
        }
        blocks.push_back(texts + score);
        at = end + 1;
    }
    EXPECT_EQ(at, out.size()) << "more than three blocks:\n" << out;
    return blocks;
}

// The report for the base password, as this platform's program gives it,
// checked, and each block in a write of its own. Only a report that passes
// is kept for the next caller, which would otherwise not see it fail.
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
    if (blocks.size() == 3 && result.outReads == blocks && result.status == 0) {
        known[base] = blocks;
    }
    return blocks;
}

std::string writeError(int error)
{
    return std::string("login-match: write error: ") + std::strerror(error) + "\n";
}

// How much of the report reaches standard output: the first `blocks` whole
// blocks, then the first `cut` bytes of the next.
struct Out {
    std::size_t blocks;
    std::size_t cut = 0;
};
constexpr Out all{3};
constexpr Out none{0};

std::string firstOf(const Blocks &blocks, Out out)
{
    std::string text;
    for (std::size_t i = 0; i < out.blocks && i < blocks.size(); ++i) {
        text += blocks[i];
    }
    if (out.cut > 0 && out.blocks < blocks.size()) {
        text += blocks[out.blocks].substr(0, out.cut);
    }
    return text;
}

// A command line that fills the file report with {taken} bytes, and has the
// program append its report to it under a limit of 512 bytes on a file's size
// (ulimit counts blocks of 512) with SIGXFSZ ignored, so that the write
// fails instead. Then it shows what the program got into the file.
// {taken} is chosen so that the limit falls right after the case's Out.
const std::string pastFileSizeLimit =
    "printf %{taken}s '' >report\n"
    "(ulimit -f 1; trap '' XFSZ; exec login-match >>report)\n"
    "status=$?; dd if=report bs=1 skip={taken} status=none; exit $status";
constexpr std::size_t fileSizeLimit = 512;

struct Case {
    const char *name;
    std::optional<std::string> setting;
    std::string command;
    int status;
    std::string err; // all of standard error
    Out out;
    Output output = Output::pipe;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.command;
}

const std::vector<Case> cases = {
    // The whole report, whatever bytes the setting holds, and whatever the
    // arguments are.
    {"Report", "Sesame", "login-match", 0, "", all},
    {"OneByte", "Q", "login-match", 0, "", all},
    {"LongestSetting", std::string(23, 'Z'), "login-match", 0, "", all},
    {"FormatDirectives", "%s%n%x", "login-match", 0, "", all},
    {"Whitespace", "Sp ace\ttab\nnew", "login-match", 0, "", all},
    {"HighBytes", "\xc3\xa9t\xc3\xa9\x7f\xff", "login-match", 0, "", all},
    {"ArgumentsIgnored", "Sesame", "login-match --help -x '' Sesame", 0, "", all},
    // Standard input is never read: what was typed is all still there.
    {"StdinUnread", "Sesame",
     "printf 'dbusr2\\nSesame2\\n' >typed; { login-match && [ \"$(cat)\" = \"$(cat typed)\" ]; } "
     "<typed",
     0, "", all},
    {"StdinClosed", "Sesame", "login-match <&-", 0, "", all},

    // A bad setting: one line, and nothing on standard output.
    {"Unset", std::nullopt, "login-match", 1, "login-match: LOGIN_MATCH_BASE_PASSWORD is not set\n",
     none},
    {"Empty", "", "login-match", 1, "login-match: LOGIN_MATCH_BASE_PASSWORD is empty\n", none},
    {"OneByteTooLong", "Zq7" + std::string(21, 'z'), "login-match", 1,
     "login-match: LOGIN_MATCH_BASE_PASSWORD is longer than 23 bytes\n", none},
    {"FarTooLong", "Zq7%s%n" + std::string(5000, 'z'), "login-match", 1,
     "login-match: LOGIN_MATCH_BASE_PASSWORD is longer than 23 bytes\n", none},

    // A failed write: one line with the reason, and nothing written after the
    // block that failed.
    {"FullDisk", "Sesame", "login-match >/dev/full", 1, writeError(ENOSPC), none},
    {"ClosedStdout", "Sesame", "login-match >&-", 1, writeError(EBADF), none},
    {"ReaderGoneSigpipeIgnored", "Sesame", "trap '' PIPE; login-match", 1, writeError(EPIPE), none,
     Output::pipeReaderGone},
    {"PacketPeerGone", "Sesame", "login-match", 1, writeError(EPIPE), none,
     Output::packetsPeerGone},
    {"DatagramPeerGone", "Sesame", "login-match", 1, writeError(ECONNREFUSED), none,
     Output::datagramsPeerGone},
    // The second block does not fit and is refused whole; the third block's
    // text lines would fit, but are never written.
    {"MiddleBlockRefused", "Sesame", "login-match", 1, writeError(EAGAIN), Out{1},
     Output::almostFullPipe},
    // Past a file-size limit: a write cut short, and a write refused whole
    // after two blocks got out. glibc drops what it could not write,
    // so then only the stream's error flag still knows.
    {"FileSizeLimitCutsAWrite", "Sesame", pastFileSizeLimit, 1, writeError(EFBIG), Out{0, 12}},
    {"FileSizeLimitAfterTwoBlocks", "Sesame", pastFileSizeLimit, 1, writeError(EFBIG), Out{2}},

    // Signals end it as they end any program, with nothing on standard error.
    {"ReaderGone", "Sesame", "login-match", 128 + SIGPIPE, "", none, Output::pipeReaderGone},
    {"StreamPeerGone", "Sesame", "login-match", 128 + SIGPIPE, "", none, Output::streamPeerGone},
    {"ErrorReaderGone", std::nullopt, "exec 2>&1; login-match", 128 + SIGPIPE, "", none,
     Output::pipeReaderGone},
    {"FileSizeLimit", "Sesame", "printf %500s '' >report; ulimit -f 1; exec login-match >>report",
     128 + SIGXFSZ, "", none},
};

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

class ProgramTest : public testing::TestWithParam<Case> {};

TEST_P(ProgramTest, GivesTheReportOrOneLineAndNeverTheSetting)
{
    const Case &c = GetParam();
    // A setting that the program refuses has no report to measure.
    const bool reports = c.out.blocks > 0 || c.out.cut > 0;
    const Blocks blocks = reportBlocks(reports ? *c.setting : "Sesame");
    ASSERT_EQ(blocks.size(), 3U);
    const std::string expected = firstOf(blocks, c.out);

    const std::string command =
        replaced(c.command, "{taken}", std::to_string(fileSizeLimit - expected.size()));
    std::size_t room = 0;
    if (c.output == Output::almostFullPipe) {
        // Room for what should get out, and for all but one byte of the
        // block after it: that block is refused whole, while a later
        // block's text lines, shorter than a block, would still fit.
        ASSERT_LT(c.out.blocks, blocks.size());
        room = expected.size() + blocks[c.out.blocks].size() - 1;
    }
    const Result result = run(command, c.setting, c.output, room);

    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, expected);
    // Not even a piece of the setting, such as what would have fitted, but
    // for a piece of what the program always writes.
    const std::string setting = c.setting.value_or("");
    const std::string fixed = firstOf(blocks, all) + c.err;
    const std::size_t length = std::min<std::size_t>(setting.size(), 3);
    for (std::size_t at = 0; length > 0 && at + length <= setting.size(); ++at) {
        const std::string piece = setting.substr(at, length);
        if (fixed.find(piece) == std::string::npos) {
            for (const std::string *stream : {&result.out, &result.err}) {
                EXPECT_EQ(stream->find(piece), std::string::npos) << *stream;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &test) {
                             return std::string(test.param.name);
                         });

int statusOf(const std::string &name)
{
    for (const Case &c : cases) {
        if (c.name == name) {
            return c.status;
        }
    }
    ADD_FAILURE() << "no case " << name;
    return -1;
}

// A document for users, and how it marks its examples and its list of exit
// statuses.
struct Document {
    const char *name;
    const char *path;
    const char *exampleEnd; // the line that ends an example
    const char *statusItem; // a line that lists an exit status, the status its group 1
    const char *itemEnd;    // a line after an item's first that no longer belongs to it
    bool everyStatus;       // whether it gives every status that a case shows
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

std::string textOf(const char *path)
{
    std::string text;
    for (const std::string &line : linesOf(path)) {
        text += line + " ";
    }
    return text;
}

std::vector<std::string> matches(const std::string &text, const char *pattern)
{
    const std::regex regex(pattern);
    std::vector<std::string> found;
    for (std::sregex_iterator m(text.begin(), text.end(), regex), end; m != end; ++m) {
        found.push_back((*m)[m->size() > 1 ? 1 : 0]);
    }
    return found;
}

// Debian's name for the architecture that this was built for.
constexpr const char *architecture =
#if defined(__x86_64__)
    "amd64";
#elif defined(__aarch64__)
    "arm64";
#elif defined(__arm__) && defined(__ARM_PCS_VFP)
    "armhf";
#elif defined(__arm__)
    "armel";
#elif defined(__i386__)
    "i386";
#elif defined(__mips64) && defined(__MIPSEL__)
    "mips64el";
#elif defined(__powerpc64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    "ppc64el";
#elif defined(__s390x__)
    "s390x";
#else
    "";
#endif

// Whether the program's scores are this platform's, as the documents give
// them for Debian: not where a tool puts in a strcmp of its own (a
// sanitizer, valgrind), nor with another C library.
bool scoresAreThePlatforms()
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOGIN_MATCH_SANITIZED
#endif
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(LOGIN_MATCH_SANITIZED)
    return RUNNING_ON_VALGRIND == 0;
#else
    return false;
#endif
}

// The documents' reports show the scores of x86-64 with the GNU C library.
bool scoresAreTheDocuments()
{
    return std::strcmp(architecture, "amd64") == 0 && scoresAreThePlatforms();
}

std::string withScoresBySign(const std::string &text)
{
    return std::regex_replace(
        std::regex_replace(text, std::regex("retValue = [1-9][0-9]*"), "retValue = (above 0)"),
        std::regex("retValue = -[1-9][0-9]*"), "retValue = (below 0)");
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

    // Where other scores are right, an example that differs only in its
    // nonzero scores is skipped.
    const bool exact = scoresAreTheDocuments();
    bool otherScores = false;
    for (const Example &example : examples) {
        SCOPED_TRACE("$ " + example.command);
        const std::string out = run("exec 2>&1; " + example.command, std::nullopt).out;
        if (!exact && out != example.output &&
            withScoresBySign(out) == withScoresBySign(example.output)) {
            otherScores = true;
        } else {
            EXPECT_EQ(out, example.output);
        }
    }
    if (otherScores) {
        GTEST_SKIP() << "the examples' nonzero scores, which are those of x86-64 with the GNU C "
                        "library; here only their signs and everything else were compared";
    }
}

// What a document may say brings about an exit status, and the case that
// shows it.
struct Condition {
    const char *words;
    const char *caseName;
};

const Condition conditions[] = {
    {"whole report", "Report"},
    {"missing, empty or", "Unset"},
    {"writing the report failed", "FullDisk"},
    {"If SIGPIPE is ignored", "ReaderGoneSigpipeIgnored"},
    {"SIGPIPE ended the program", "ReaderGone"},
    {"stream socket", "StreamPeerGone"},
    {"socket of packets", "PacketPeerGone"},
    {"or datagrams", "DatagramPeerGone"},
    {"SIGXFSZ", "FileSizeLimit"},
};

// The one kind of machine whose statuses a document gives apart, as
// "(N on MIPS)": SIGXFSZ has another number there.
#if defined(__mips__)
constexpr const char *machine = "MIPS";
#else
constexpr const char *machine = "";
#endif

// Every place where a document gives an exit status, an item of its list or
// a sentence that says "status N", states one of the conditions above, and
// each that it states is shown by its case to give that status here.
// "status 128 plus the signal's number" gives none.
TEST_P(DocumentTest, EachExitStatusIsTheOneItsConditionGives)
{
    struct Place {
        int status;
        std::string text;
    };
    std::vector<Place> places;
    const std::regex item(GetParam().statusItem);
    const std::regex itemEnd(GetParam().itemEnd);
    const std::vector<std::string> lines = linesOf(GetParam().path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (std::regex_search(lines[i], m, item)) {
            Place place{std::stoi(m[1]), lines[i]};
            while (i + 1 < lines.size() && !std::regex_search(lines[i + 1], itemEnd)) {
                place.text += " " + lines[++i];
            }
            places.push_back(place);
        }
    }
    const std::string text = textOf(GetParam().path);
    const std::regex named("status ([0-9]+)\\b(?! plus)", std::regex::icase);
    for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m) {
        const std::size_t at = static_cast<std::size_t>(m->position());
        const std::size_t before = text.rfind(". ", at);
        const std::size_t after = text.find(". ", at);
        const std::size_t from = before == std::string::npos ? 0 : before + 2;
        const std::size_t to = after == std::string::npos ? text.size() : after + 1;
        places.push_back({std::stoi((*m)[1]), text.substr(from, to - from)});
    }
    ASSERT_FALSE(places.empty()) << "no exit status in " << GetParam().path;

    std::set<int> documented;
    const std::regex elsewhere("\\(([0-9]+) on ([^)]+)\\)");
    for (Place &place : places) {
        for (std::sregex_iterator m(place.text.begin(), place.text.end(), elsewhere), end; m != end;
             ++m) {
            EXPECT_EQ((*m)[2], "MIPS") << "a machine the test does not know: " << place.text;
            if ((*m)[2] == machine) {
                place.status = std::stoi((*m)[1]);
            }
        }
        documented.insert(place.status);
        bool stated = false;
        for (const Condition &condition : conditions) {
            if (place.text.find(condition.words) != std::string::npos) {
                stated = true;
                EXPECT_EQ(place.status, statusOf(condition.caseName))
                    << "\"" << condition.words << "\" gives " << statusOf(condition.caseName)
                    << " here: " << place.text;
            }
        }
        EXPECT_TRUE(stated) << "a status with no condition that a case shows: " << place.text;
    }
    for (const Case &c : cases) {
        if (GetParam().everyStatus) {
            EXPECT_EQ(documented.count(c.status), 1U) << c.name << "'s status " << c.status;
        }
    }
}

// Every length that the document gives for the setting is the program's
// limit: that many bytes are accepted, and one more is refused.
TEST_P(DocumentTest, EachLimitItGivesIsTheProgramsLongestSetting)
{
    const std::vector<std::string> limits = matches(textOf(GetParam().path), "\\b([0-9]+) bytes");
    ASSERT_FALSE(limits.empty()) << "no limit for the setting in " << GetParam().path;
    for (const std::string &limit : limits) {
        EXPECT_EQ(limit, limits[0]);
    }
    const std::size_t longest = std::stoul(limits[0]);

    EXPECT_EQ(run("login-match", std::string(longest, 'x')).status, 0);
    EXPECT_EQ(run("login-match", std::string(longest + 1, 'x')).err,
              "login-match: LOGIN_MATCH_BASE_PASSWORD is longer than " + std::to_string(longest) +
                  " bytes\n");
}

// The variable and the mask that the document names are those the program
// reads and prints, as the cases show.
TEST_P(DocumentTest, NamesTheProgramsVariableAndMask)
{
    const std::string text = textOf(GetParam().path);
    const std::vector<std::string> variables = matches(text, "LOGIN_MATCH_[A-Z_]*");
    EXPECT_FALSE(variables.empty());
    for (const std::string &variable : variables) {
        EXPECT_EQ(variable, settingName);
    }
    const std::vector<std::string> masks = matches(text, "\\*{3,}");
    EXPECT_FALSE(masks.empty());
    for (const std::string &shown : masks) {
        EXPECT_EQ(shown, mask);
    }
}

// A README table row is an item of one line, which any next line ends. The
// README leaves the rarer endings to the man page.
const Document readme{"Readme",
                      LOGIN_MATCH_README,
                      /*exampleEnd=*/"```",
                      /*statusItem=*/R"(^\| ([0-9]+) \|)",
                      /*itemEnd=*/"",
                      /*everyStatus=*/false};
const Document manPage{"ManPage",
                       LOGIN_MATCH_MANPAGE,
                       /*exampleEnd=*/".RE",
                       /*statusItem=*/R"(^\.B ([0-9]+)$)",
                       /*itemEnd=*/R"(^\.(TP|PP|SH))",
                       /*everyStatus=*/true};

INSTANTIATE_TEST_SUITE_P(Documents, DocumentTest, testing::Values(readme, manPage),
                         [](const testing::TestParamInfo<Document> &test) {
                             return std::string(test.param.name);
                         });

// The README's table of each architecture's scores for the setting of its
// example, "hunter".
TEST(Readme, ScoresOfThisArchitectureAreThoseItGives)
{
    if (!scoresAreThePlatforms()) {
        GTEST_SKIP() << "the table's scores, as a tool's strcmp or another C library's is in use";
    }
    std::string scores;
    for (const std::string &block : reportBlocks("hunter")) {
        scores += (scores.empty() ? "" : ", ") + block.substr(block.rfind(" = ") + 3);
        scores.pop_back();
    }
    const std::regex row(std::string("^\\| ([a-z0-9]+, )*") + architecture +
                         "(, [a-z0-9]+)* \\| ([-0-9, ]+) \\|$");
    std::vector<std::string> given;
    for (const std::string &line : linesOf(LOGIN_MATCH_README)) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            given.push_back(m[3]);
        }
    }
    if (given.empty() && *architecture == '\0') {
        GTEST_SKIP() << "the table's scores, as this is none of Debian's release architectures";
    }
    EXPECT_EQ(given, std::vector<std::string>{scores}) << "for " << architecture;
}

TEST(ManPage, HeaderNamesTheProjectsVersion)
{
    const std::vector<std::string> lines = linesOf(LOGIN_MATCH_MANPAGE);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind(".TH LOGIN-MATCH 1 ", 0), 0U) << lines[0];
    EXPECT_NE(lines[0].find("\"login-match " LOGIN_MATCH_VERSION "\""), std::string::npos)
        << lines[0];
}

} // namespace
