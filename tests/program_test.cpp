// The built program, run as a user would: each case is a command line for
// /bin/sh (see harness.h), checked for its status, the whole of standard
// error, what reaches standard output, and the setting's absence from both.
// And the exit statuses that the documents give, each held to its case.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "messages.h"
#include "user_table.h"

namespace {

std::string writeErrorLine(int error)
{
    return errorLine("%s: %s", writeError, std::strerror(error));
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

const std::string longest(maxBasePasswordLength, 'Z');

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
    {"Unset", std::nullopt, "login-match", 1, errorLine(settingUnset, settingName), none},
    {"Empty", "", "login-match", 1, errorLine(settingEmpty, settingName), none},
    {"OneByteTooLong", "Zq7" + longest.substr(2), "login-match", 1,
     errorLine(settingTooLong, settingName, maxBasePasswordLength), none},
    {"FarTooLong", "Zq7%s%n" + std::string(5000, 'z'), "login-match", 1,
     errorLine(settingTooLong, settingName, maxBasePasswordLength), none},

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

// The one kind of machine whose statuses a document gives apart, as
// "(N on MIPS)": SIGXFSZ has another number there.
#if defined(__mips__)
constexpr const char *machine = "MIPS";
#else
constexpr const char *machine = "";
#endif

// A place where a document gives an exit status: the status, and the text
// that says when, from text[from] to text[to].
struct Place {
    int status;
    std::size_t from;
    std::size_t to;
};

bool isNumber(const std::string &text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The README's table rows, "| N | when |", each a line.
std::vector<Place> tableRows(const Document &document)
{
    const std::vector<std::size_t> &starts = document.starts;
    std::vector<Place> places;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const std::string &line = document.lines[i];
        const std::vector<std::string> cells = cellsOf(line);
        if (startsWith(line, "| ") && !cells.empty() && isNumber(cells.front())) {
            places.push_back({std::stoi(cells.front()), starts[i], starts[i + 1]});
        }
    }
    return places;
}

// The man page's list items, ".TP" and ".B N", each up to the next item,
// paragraph or section.
std::vector<Place> listItems(const Document &document)
{
    const std::vector<std::size_t> &starts = document.starts;
    std::vector<Place> places;
    for (std::size_t i = 1; i < document.lines.size(); ++i) {
        const std::string &line = document.lines[i];
        if (document.lines[i - 1] == ".TP" && startsWith(line, ".B ") && isNumber(line.substr(3))) {
            std::size_t end = i + 1;
            while (end < document.lines.size() && !startsWith(document.lines[end], ".TP") &&
                   !startsWith(document.lines[end], ".PP") &&
                   !startsWith(document.lines[end], ".SH")) {
                ++end;
            }
            places.push_back({std::stoi(line.substr(3)), starts[i], starts[end]});
        }
    }
    return places;
}

// Every sentence that says "status N", but for "status 128 plus ...", which
// gives no status of its own.
std::vector<Place> sentences(const Document &document)
{
    const std::string &text = document.text;
    std::vector<Place> places;
    for (const char *word : {"status ", "Status "}) {
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + 1)) {
            const std::size_t number = at + std::strlen(word);
            const std::size_t end = text.find_first_not_of("0123456789", number);
            if (end == number || end == std::string::npos || text.compare(end, 5, " plus") == 0) {
                continue;
            }
            const std::size_t before = text.rfind(". ", at);
            const std::size_t after = text.find(". ", at);
            places.push_back({std::stoi(text.substr(number, end - number)),
                              before == std::string::npos ? 0 : before + 2,
                              after == std::string::npos ? text.size() : after + 1});
        }
    }
    return places;
}

struct StatusDocument {
    const char *name;
    std::vector<Place> (*items)(const Document &);
    bool everyStatus; // whether it gives every status that a case shows
};

void PrintTo(const StatusDocument &document, std::ostream *out)
{
    *out << document.name;
}

class StatusTest : public testing::TestWithParam<StatusDocument> {};

// Every place where a document gives an exit status, an item of its list or
// a sentence that says "status N", states one of the conditions above, and
// each that it states is shown by its case to give that status here. So a
// status given for another condition, or two that swap their meanings, fail.
TEST_P(StatusTest, EachIsTheOneItsConditionGives)
{
    const Document document = readDocument(GetParam().name);
    std::vector<Place> places = GetParam().items(document);
    const std::vector<Place> said = sentences(document);
    places.insert(places.end(), said.begin(), said.end());
    ASSERT_FALSE(places.empty()) << "no exit status in " << document.name;

    std::set<int> documented;
    for (Place &place : places) {
        const std::string text = document.text.substr(place.from, place.to - place.from);
        const int line = document.lineAt(place.from);
        // "(N on MIPS)" gives the status on that machine.
        for (std::size_t at = text.find(" on "); at != std::string::npos;
             at = text.find(" on ", at + 1)) {
            const std::size_t open = text.rfind('(', at);
            const std::size_t close = text.find(')', at);
            if (open == std::string::npos || close == std::string::npos ||
                !isNumber(text.substr(open + 1, at - open - 1))) {
                continue;
            }
            const std::string where = text.substr(at + 4, close - at - 4);
            if (where != "MIPS") {
                ADD_FAILURE_AT(document.name.c_str(), line)
                    << "a status for " << where << ", which the tests do not know: " << text;
            } else if (where == machine) {
                place.status = std::stoi(text.substr(open + 1, at - open - 1));
            }
        }
        documented.insert(place.status);
        bool stated = false;
        for (const Condition &condition : conditions) {
            if (text.find(condition.words) == std::string::npos) {
                continue;
            }
            stated = true;
            const int status = statusOf(condition.caseName);
            if (place.status != status) {
                ADD_FAILURE_AT(document.name.c_str(), line)
                    << "gives status " << place.status << " where \"" << condition.words
                    << "\", which ends with " << status << " (case " << condition.caseName
                    << " of tests/program_test.cpp): make the two agree. The text: " << text;
            }
        }
        if (!stated) {
            std::string known;
            for (const Condition &condition : conditions) {
                known += std::string(known.empty() ? "" : ", ") + "\"" + condition.words + "\"";
            }
            ADD_FAILURE_AT(document.name.c_str(), line)
                << "gives status " << place.status
                << " with none of the conditions that the tests know (" << known
                << "): say it with one of them, or add a condition and its case to "
                   "tests/program_test.cpp. The text: "
                << text;
        }
    }
    if (GetParam().everyStatus) {
        for (const Case &c : cases) {
            EXPECT_EQ(documented.count(c.status), 1U)
                << document.name << " gives no status " << c.status << ", which case " << c.name
                << " ends with";
        }
    }
}

// A README table row is an item of one line. The README leaves the rarer
// endings to the man page.
INSTANTIATE_TEST_SUITE_P(Documents, StatusTest,
                         testing::Values(StatusDocument{"README.md", tableRows, false},
                                         StatusDocument{"doc/login-match.1.in", listItems, true}),
                         [](const testing::TestParamInfo<StatusDocument> &test) {
                             return std::string(test.index == 0 ? "Readme" : "ManPage");
                         });

} // namespace
