// The built program, run as a user would: each case is a command line for
// /bin/sh (see harness.h), checked for its status, the whole of standard
// error, what reaches standard output, and the setting's absence from both.
// The statuses and the error lines are those that the README and the man
// page give.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// A failed write, with the C library's text for its reason.
std::string writeErrorLine(int error)
{
    return std::string("login-match: write error: ") + std::strerror(error) + "\n";
}

// How much of the report reaches standard output: the first `blocks` whole
// blocks, then the first `cut` bytes of the next.
struct Out {
    std::size_t blocks;
    std::size_t cut = 0;
};
constexpr Out all{std::numeric_limits<std::size_t>::max()};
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

// The longest setting that the documents allow, 23 bytes, and one byte more.
const std::string longest(23, 'Z');
const std::string tooLong = "Zq7" + std::string(21, 'Z');
const std::string tooLongLine = "login-match: LOGIN_MATCH_BASE_PASSWORD is longer than 23 bytes\n";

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
    {"LongestSetting", longest, "login-match", 0, "", all},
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
    {"OneByteTooLong", tooLong, "login-match", 1, tooLongLine, none},
    {"FarTooLong", "Zq7%s%n" + std::string(5000, 'z'), "login-match", 1, tooLongLine, none},

    // A failed write: one line with the reason, and nothing written after the
    // block that failed.
    {"FullDisk", "Sesame", "login-match >/dev/full", 1, writeErrorLine(ENOSPC), none},
    {"ClosedStdout", "Sesame", "login-match >&-", 1, writeErrorLine(EBADF), none},
    {"ReaderGoneSigpipeIgnored", "Sesame", "trap '' PIPE; login-match", 1, writeErrorLine(EPIPE),
     none, Output::pipeReaderGone},
    {"PacketPeerGone", "Sesame", "login-match", 1, writeErrorLine(EPIPE), none,
     Output::packetsPeerGone},
    {"DatagramPeerGone", "Sesame", "login-match", 1, writeErrorLine(ECONNREFUSED), none,
     Output::datagramsPeerGone},
    // The second block does not fit and is refused whole; the third block's
    // text lines would fit, but are never written.
    {"MiddleBlockRefused", "Sesame", "login-match", 1, writeErrorLine(EAGAIN), Out{1},
     Output::almostFullPipe},
    // Past a file-size limit: a write cut short, and a write refused whole
    // after two blocks got out. glibc drops what it could not write,
    // so then only the stream's error flag still knows.
    {"FileSizeLimitCutsAWrite", "Sesame", pastFileSizeLimit, 1, writeErrorLine(EFBIG), Out{0, 12}},
    {"FileSizeLimitAfterTwoBlocks", "Sesame", pastFileSizeLimit, 1, writeErrorLine(EFBIG), Out{2}},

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
    ASSERT_FALSE(blocks.empty());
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

// On a terminal the C library buffers standard output a line at a time, so
// the report leaves line by line, as the man page says, and what a user sees
// keeps up with the program. The program must not make the buffer any larger.
TEST(Terminal, GetsTheReportALineAWrite)
{
    const Blocks blocks = reportBlocks("Sesame");
    ASSERT_FALSE(blocks.empty());
    const std::string report = firstOf(blocks, all);

    const Result result = run("exec login-match", "Sesame", Output::terminal);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, report);
    // At least a write a line: an emulator may make writes of its own.
    const auto lines = static_cast<long>(std::count(report.begin(), report.end(), '\n'));
    EXPECT_GE(result.writes, lines)
        << "the report of " << lines << " lines left in fewer writes (-1: /proc/self/io unread)";
}

} // namespace
