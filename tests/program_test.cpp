// The built program, run as a user would (see harness.h), in the situations
// that the documents' transcripts cannot make: other settings, arguments and
// standard input, outputs that fail or whose reader has gone, sockets, pipes,
// a terminal. Each case is compared with what the program prints in the plain
// situation that it varies, the one that the transcripts of the README and
// the man page show: the report, for a setting that the test picks, with
// nonzero scores compared by their sign; or the status and the one line of a
// plain run with a bad setting, or of `login-match >/dev/full`, with the C
// library's reason for the case's error in place of ENOSPC's. So no text of
// the documents is copied here, and a text of the program that changes fails
// at the lines of the documents that show it, not here. A signal ends the
// program as it ends any program: status 128 plus its number from <csignal>,
// and nothing on standard error. No case's output contains any piece of its
// setting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "documents.h"
#include "harness.h"
#include "instrumentation.h"
#include "user_table.h"

namespace {

// The setting of the plain run of the report, and of every case that needs
// no other.
const char testSetting[] = "Sesame";

// The plain runs that the cases vary.
enum class Plain {
    report,   // login-match, with the test's setting
    unset,    // login-match, without the setting
    empty,    // with an empty setting
    tooLong,  // with a setting one byte too long
    fullDisk, // login-match >/dev/full
};

// What a plain run gives: its status, its standard error (for a bad
// setting, all that it prints), and the report's blocks.
struct PlainRun {
    int status;
    std::string err;
    std::vector<std::string> blocks;
};

// Fails the calling test once and gives nothing where the plain run is not
// what the transcripts show of it: a report and nothing on standard error, or
// one line and a status other than 0.
std::optional<PlainRun> plainRun(Plain plain)
{
    static std::optional<PlainRun> known[5];
    std::optional<PlainRun> &kept = known[static_cast<int>(plain)];
    if (kept) {
        return kept;
    }
    if (plain == Plain::report) {
        const std::optional<Report> report = reportOf("login-match", testSetting);
        if (report) {
            kept = PlainRun{report->status, "", report->blocks};
        }
        return kept;
    }
    // A bad setting is reported before anything is written, so standard
    // output and standard error together hold its one line.
    const std::optional<std::string> settings[] = {std::nullopt, "",
                                                   std::string(maxBasePasswordLength + 1, 'Z')};
    const bool writes = plain == Plain::fullDisk;
    const std::string command = writes ? "login-match >/dev/full" : "exec 2>&1; login-match";
    const std::optional<Result> ran =
        run(command, writes ? testSetting : settings[static_cast<int>(plain) - 1]);
    if (!ran) {
        return std::nullopt;
    }
    const Result &result = *ran;
    const std::string line = writes ? result.err : result.out;
    const bool oneLine = !line.empty() && line.find('\n') == line.size() - 1 && result.status != 0;
    const bool reasonGiven = !writes || line.find(std::strerror(ENOSPC)) != std::string::npos;
    if (!oneLine || !reasonGiven) {
        ADD_FAILURE() << "the plain run \"" << command << "\", which the documents' transcripts "
                      << "show, gives status " << result.status << " and "
                      << testing::PrintToString(line) << ", not one line"
                      << (writes ? " with the reason for ENOSPC, " +
                                       testing::PrintToString(std::strerror(ENOSPC))
                                 : "")
                      << " and a status other than 0";
        return std::nullopt;
    }
    kept = PlainRun{result.status, line, {}};
    return kept;
}

// How much of the report reaches standard output: the first `blocks` whole
// blocks, then the first `cut` bytes of the next.
struct Out {
    std::size_t blocks;
    std::size_t cut = 0;
};
constexpr Out all{std::numeric_limits<std::size_t>::max()};
constexpr Out none{0};

std::string firstOf(const std::vector<std::string> &blocks, Out out)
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

// `text` with the score that ends each block's last line, as `blocks` has its
// lines, replaced by its sign.
std::string bySign(const std::string &text, const std::vector<std::string> &blocks)
{
    std::set<std::size_t> scoreLines;
    std::size_t lines = 0;
    for (const std::string &block : blocks) {
        lines += static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
        scoreLines.insert(lines - 1);
    }
    std::string signs;
    std::size_t index = 0;
    for (std::size_t at = 0; at < text.size(); ++index) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        const std::optional<std::string> score =
            scoreLines.count(index) == 1 ? scoreOf(line) : std::nullopt;
        if (score) {
            line = line.substr(0, line.size() - score->size()) + signOf(*score);
        }
        signs += line + text.substr(end, 1);
        at = end + 1;
    }
    return signs;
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

// The longest setting that the program takes, and one byte more.
const std::string longest(maxBasePasswordLength, 'Z');
const std::string tooLong = "Zq7" + std::string(maxBasePasswordLength - 2, 'Z');

struct Case {
    const char *name;
    std::optional<std::string> setting;
    std::string command;
    Plain like;     // the plain run whose status and standard error the case has
    int reason = 0; // like fullDisk: the error whose reason its line gives
    int signal = 0; // the signal that ends the program instead, if any
    Out out = none; // what reaches standard output
    Output output = Output::pipe;
};

Case reportCase(const char *name, const std::string &setting, const std::string &command)
{
    return {name, setting, command, Plain::report, 0, 0, all};
}

Case settingCase(const char *name, const std::optional<std::string> &setting, Plain like)
{
    return {name, setting, "login-match", like};
}

Case writeErrorCase(const char *name, const std::string &command, int reason, Out out = none,
                    Output output = Output::pipe)
{
    return {name, testSetting, command, Plain::fullDisk, reason, 0, out, output};
}

Case signalCase(const char *name, const std::optional<std::string> &setting,
                const std::string &command, int signal, Output output = Output::pipe)
{
    return {name, setting, command, Plain::report, 0, signal, none, output};
}

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.command;
}

const std::vector<Case> cases = {
    // The whole report, whatever bytes the setting holds, and whatever the
    // arguments are.
    reportCase("Report", testSetting, "login-match"),
    reportCase("OneByte", "Q", "login-match"),
    reportCase("LongestSetting", longest, "login-match"),
    reportCase("FormatDirectives", "%s%n%x", "login-match"),
    reportCase("Whitespace", "Sp ace\ttab\nnew", "login-match"),
    reportCase("HighBytes", "\xc3\xa9t\xc3\xa9\x7f\xff", "login-match"),
    reportCase("ArgumentsIgnored", testSetting, "login-match --help -x '' Sesame"),
    // Standard input is never read: what was typed is all still there.
    reportCase("StdinUnread", testSetting,
               "printf 'dbusr2\\nSesame2\\n' >typed; { login-match && [ \"$(cat)\" = \"$(cat "
               "typed)\" ]; } <typed"),
    reportCase("StdinClosed", testSetting, "login-match <&-"),

    // A bad setting: its one line on standard error, and nothing on standard
    // output, whatever the setting's bytes.
    settingCase("Unset", std::nullopt, Plain::unset),
    settingCase("Empty", "", Plain::empty),
    settingCase("OneByteTooLong", tooLong, Plain::tooLong),
    settingCase("FarTooLong", "Zq7%s%n" + std::string(5000, 'z'), Plain::tooLong),

    // A failed write: one line with the reason, and nothing written after the
    // block that failed.
    writeErrorCase("FullDisk", "login-match >/dev/full", ENOSPC),
    writeErrorCase("ClosedStdout", "login-match >&-", EBADF),
    writeErrorCase("ReaderGoneSigpipeIgnored", "trap '' PIPE; login-match", EPIPE, none,
                   Output::pipeReaderGone),
    writeErrorCase("PacketPeerGone", "login-match", EPIPE, none, Output::packetsPeerGone),
    writeErrorCase("DatagramPeerGone", "login-match", ECONNREFUSED, none,
                   Output::datagramsPeerGone),
    // The second block does not fit and is refused whole; the third block's
    // text lines would fit, but are never written.
    writeErrorCase("MiddleBlockRefused", "login-match", EAGAIN, Out{1}, Output::almostFullPipe),
    // Past a file-size limit: a write cut short, and a write refused whole
    // after two blocks got out. glibc drops what it could not write,
    // so then only the stream's error flag still knows.
    writeErrorCase("FileSizeLimitCutsAWrite", pastFileSizeLimit, EFBIG, Out{0, 12}),
    writeErrorCase("FileSizeLimitAfterTwoBlocks", pastFileSizeLimit, EFBIG, Out{2}),

    // Signals end it as they end any program, with nothing on standard error.
    signalCase("ReaderGone", testSetting, "login-match", SIGPIPE, Output::pipeReaderGone),
    signalCase("StreamPeerGone", testSetting, "login-match", SIGPIPE, Output::streamPeerGone),
    signalCase("ErrorReaderGone", std::nullopt, "exec 2>&1; login-match", SIGPIPE,
               Output::pipeReaderGone),
    signalCase("FileSizeLimit", testSetting,
               "printf %500s '' >report; ulimit -f 1; exec login-match >>report", SIGXFSZ),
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
    const std::optional<PlainRun> report = plainRun(Plain::report);
    const std::optional<PlainRun> like = plainRun(c.like);
    if (!report || !like) {
        return;
    }
    const std::string expected = firstOf(report->blocks, c.out);
    int status = like->status;
    std::string err = like->err;
    if (c.reason != 0) {
        err = replaced(err, std::strerror(ENOSPC), std::strerror(c.reason));
    }
    if (c.signal != 0) {
        status = 128 + c.signal;
        err = "";
    }

    const std::string command =
        replaced(c.command, "{taken}", std::to_string(fileSizeLimit - expected.size()));
    std::size_t room = 0;
    if (c.output == Output::almostFullPipe) {
        // Room for what should get out, and for all but one byte of the
        // block after it: that block is refused whole, while a later
        // block's text lines, shorter than a block, would still fit.
        ASSERT_LT(c.out.blocks, report->blocks.size());
        room = expected.size() + report->blocks[c.out.blocks].size() - 1;
    }
    const std::optional<Result> ran = run(command, c.setting, c.output, room);
    if (!ran) {
        return;
    }
    const Result &result = *ran;

    EXPECT_EQ(result.status, status);
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(bySign(result.out, report->blocks), bySign(expected, report->blocks));
    // Nor any three-byte piece of the setting (the whole setting, if it is
    // shorter), such as the part of a long one that would have fitted a
    // field, unless the program's fixed text holds that piece.
    const std::string setting = c.setting.value_or("");
    const std::string fixed = firstOf(report->blocks, all) + err;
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
TEST(Terminal, GetsTheReportLineByLine)
{
    const std::optional<PlainRun> report = plainRun(Plain::report);
    if (!report) {
        return;
    }
    const std::string whole = firstOf(report->blocks, all);

    const std::optional<Result> ran = run("exec login-match", testSetting, Output::terminal);
    if (!ran) {
        return;
    }
    const Result &result = *ran;

    EXPECT_EQ(result.status, report->status);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(bySign(result.out, report->blocks), bySign(whole, report->blocks));
    // At least one write per line, not exactly one: an emulator may write too.
    const auto lines = static_cast<long>(std::count(whole.begin(), whole.end(), '\n'));
    EXPECT_GE(result.writes, lines)
        << "the report of " << lines << " lines left in fewer writes (-1: /proc/self/io unread)";
}

// The program that the harness starts runs under the tool that this test
// program runs under, and only then: valgrind, which with
// VALGRIND_OPTS=--version gives its version instead of running it, or
// AddressSanitizer, which with ASAN_OPTIONS=help=1 lists its options first.
// So a tree whose tests run under a tool also has the program judged by it,
// on the error paths too.
TEST(Harness, RunsTheProgramUnderTheToolOfTheTests)
{
    const std::optional<PlainRun> report = plainRun(Plain::report);
    if (!report) {
        return;
    }
    const std::optional<Result> ran =
        run("VALGRIND_OPTS=--version ASAN_OPTIONS=help=1 login-match", testSetting);
    if (!ran) {
        return;
    }
    const Result &result = *ran;
    const bool valgrindsVersion = startsWith(result.out, "valgrind-");
    const bool sanitizersOptions =
        result.err.find("Available flags for AddressSanitizer") != std::string::npos;
    if (underValgrind()) {
        EXPECT_TRUE(valgrindsVersion && !sanitizersOptions)
            << "under valgrind, the program did not give valgrind's version:\n"
            << result.out << result.err;
    } else if (addressSanitized) {
        EXPECT_TRUE(sanitizersOptions && !valgrindsVersion)
            << "built with AddressSanitizer, the program did not list its options:\n"
            << result.out << result.err;
    } else {
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(bySign(result.out, report->blocks),
                  bySign(firstOf(report->blocks, all), report->blocks));
    }
}

} // namespace
