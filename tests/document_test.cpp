// What the README and the man page say, held to the program: their examples,
// the limit, the variable and the mask they name, the table of each
// architecture's scores, and the records in their order. A failure names the
// document's line, in the checkout's own file.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

#include "harness.h"
#include "messages.h"
#include "report.h"
#include "user_table.h"

#ifndef LOGIN_MATCH_SKIP_FAILS
#error the build says whether a test may skip
#endif

namespace {

const char *const readme = "README.md";
const char *const manPage = "doc/login-match.1.in";

// Skips the calling test, which then returns, for the reason given. A build
// that lets no test skip fails it instead, at the caller's line: the checks'
// builds, for whose platforms every test has what it needs, so that a skip
// there can only have hidden what a test checks.
void skippedAt(const char *file, int line, const std::string &reason)
{
#if LOGIN_MATCH_SKIP_FAILS
    ADD_FAILURE_AT(file, line) << "skipped, which this build lets no test do: " << reason;
#else
    static_cast<void>(file);
    static_cast<void>(line);
    GTEST_SKIP() << reason;
#endif
}
#define SKIPPED(reason) skippedAt(__FILE__, __LINE__, reason)

#if LOGIN_MATCH_SKIP_FAILS
TEST(Skip, FailsWhereTheBuildLetsNoTestSkip)
{
    EXPECT_NONFATAL_FAILURE(SKIPPED("a probe"), "a probe");
}
#endif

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
#elif defined(__riscv) && __riscv_xlen == 64
    "riscv64";
#elif defined(__s390x__)
    "s390x";
#else
    "";
#endif

#ifdef LOGIN_MATCH_ARCHITECTURE
// A cross build's toolchain file names the Debian architecture that the
// compiler must be building for.
TEST(Build, IsForTheArchitectureItsToolchainNames)
{
    EXPECT_STREQ(architecture, LOGIN_MATCH_ARCHITECTURE)
        << "the compiler builds for "
        << (*architecture != '\0' ? architecture : "another architecture")
        << ", but the toolchain file names " << LOGIN_MATCH_ARCHITECTURE;
}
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

// A score line with its nonzero score replaced by its sign.
std::string bySign(const std::string &line)
{
    const std::string prefix = "retValue = ";
    if (!startsWith(line, prefix) || line == prefix + "0") {
        return line;
    }
    return prefix + (line[prefix.size()] == '-' ? "(below 0)" : "(above 0)");
}

// A document and the line that ends each of its examples.
struct Examples {
    const char *name;
    const char *end;
};

void PrintTo(const Examples &examples, std::ostream *out)
{
    *out << examples.name;
}

class ExampleTest : public testing::TestWithParam<Examples> {};

// An example is a command after the prompt "$ ", and what it prints: the
// lines up to the next prompt or the end of the example, standard output and
// standard error together, as on a terminal. Where the platform's scores are
// not the documents', the nonzero scores are compared by their sign.
TEST_P(ExampleTest, AreWhatTheProgramPrints)
{
    struct Example {
        std::string command;
        int line; // of the command
        std::vector<std::string> output;
    };
    const Document document = readDocument(GetParam().name);
    std::vector<Example> examples;
    bool inExample = false;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const std::string &line = document.lines[i];
        if (startsWith(line, "$ ")) {
            examples.push_back({line.substr(2), static_cast<int>(i + 1), {}});
            inExample = true;
        } else if (line == GetParam().end) {
            inExample = false;
        } else if (inExample) {
            examples.back().output.push_back(line);
        }
    }
    ASSERT_FALSE(examples.empty()) << "no examples in " << document.name;

    const bool exact = scoresAreTheDocuments();
    for (const Example &example : examples) {
        const std::vector<std::string> printed =
            linesOf(run("exec 2>&1; " + example.command, std::nullopt).out);
        for (std::size_t i = 0; i < std::max(printed.size(), example.output.size()); ++i) {
            const std::string got = i < printed.size() ? printed[i] : "(nothing)";
            const std::string shown = i < example.output.size() ? example.output[i] : "(nothing)";
            if (exact ? got != shown : bySign(got) != bySign(shown)) {
                ADD_FAILURE_AT(document.name.c_str(), example.line + 1 + static_cast<int>(i))
                    << "the example of \"$ " << example.command << "\" shows "
                    << testing::PrintToString(shown) << " here, but the program prints "
                    << testing::PrintToString(got)
                    << (exact ? "" : " (nonzero scores compared by their sign)");
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, ExampleTest,
                         testing::Values(Examples{readme, "```"}, Examples{manPage, ".RE"}),
                         [](const testing::TestParamInfo<Examples> &test) {
                             return std::string(test.index == 0 ? "Readme" : "ManPage");
                         });

class DocumentTest : public testing::TestWithParam<const char *> {};

// Every length in bytes that the document gives is the program's limit.
TEST_P(DocumentTest, EachLengthItGivesIsTheProgramsLimit)
{
    const Document document = readDocument(GetParam());
    const std::string &text = document.text;
    bool found = false;
    for (std::size_t at = text.find(" bytes"); at != std::string::npos;
         at = text.find(" bytes", at + 1)) {
        const std::size_t start = text.find_last_not_of("0123456789", at - 1) + 1;
        if (start == at) {
            continue;
        }
        found = true;
        const std::string given = text.substr(start, at - start);
        if (given != std::to_string(maxBasePasswordLength)) {
            ADD_FAILURE_AT(document.name.c_str(), document.lineAt(start))
                << "says " << given << " bytes, but the program's limit is "
                << maxBasePasswordLength << " bytes (maxBasePasswordLength in src/user_table.h)";
        }
    }
    EXPECT_TRUE(found) << document.name << " gives no limit for the setting";
}

// Every variable of the program's that the document names is the one the
// program reads, and every mask the one it prints.
TEST_P(DocumentTest, NamesTheProgramsVariableAndMask)
{
    const Document document = readDocument(GetParam());
    const std::string &text = document.text;
    bool named = false;
    const std::string prefix = "LOGIN_MATCH_";
    for (std::size_t at = text.find(prefix); at != std::string::npos;
         at = text.find(prefix, at + 1)) {
        const std::size_t end =
            text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_", at + prefix.size());
        const std::string variable = text.substr(at, end - at);
        named = true;
        if (variable != settingName) {
            ADD_FAILURE_AT(document.name.c_str(), document.lineAt(at))
                << "names " << variable << ", but the program reads " << settingName
                << " (settingName in src/messages.h)";
        }
    }
    EXPECT_TRUE(named) << document.name << " does not name " << settingName;

    bool masked = false;
    for (std::size_t at = text.find("***"); at != std::string::npos;) {
        const std::size_t end = text.find_first_not_of('*', at);
        const std::string mask = text.substr(at, end - at);
        masked = true;
        if (mask != passwordMask) {
            ADD_FAILURE_AT(document.name.c_str(), document.lineAt(at))
                << "shows the mask " << mask << ", but the program prints " << passwordMask
                << " (passwordMask in src/report.h)";
        }
        at = text.find("***", end);
    }
    EXPECT_TRUE(masked) << document.name << " does not show the mask";
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentTest, testing::Values(readme, manPage),
                         [](const testing::TestParamInfo<const char *> &test) {
                             return std::string(test.index == 0 ? "Readme" : "ManPage");
                         });

// The README's table of each architecture's scores for the setting of its
// example, "hunter": a row whose first cell is the architecture and whose
// last the scores.
TEST(Readme, ScoresOfThisArchitectureAreThoseItGives)
{
    if (!scoresAreThePlatforms()) {
        return SKIPPED("the table's scores, as a tool's strcmp or another C library's is in use");
    }
    std::string scores;
    for (const std::string &block : reportBlocks("hunter")) {
        scores += (scores.empty() ? "" : ", ") + block.substr(block.rfind(" = ") + 3);
        scores.pop_back();
    }
    const Document document = readDocument(readme);
    int rows = 0;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const std::vector<std::string> cells = cellsOf(document.lines[i]);
        if (cells.size() < 2 || cells.front() != architecture) {
            continue;
        }
        ++rows;
        if (cells.back() != scores) {
            ADD_FAILURE_AT(readme, static_cast<int>(i + 1))
                << "gives " << cells.back() << " for " << architecture
                << ", where the program prints " << scores;
        }
    }
    if (rows == 0 && *architecture == '\0') {
        return SKIPPED(
            "the table's scores, as this is none of the architectures that the tests know");
    }
    EXPECT_EQ(rows, 1) << readme << " has " << rows << " rows for " << architecture
                       << ": give it one, with the scores " << scores;
}

// The man page lists the records in the order in which they are compared,
// and then the request: items ".B record N" and ".B request", each naming
// its user name first and its third text last, in bold.
TEST(ManPage, NamesTheRecordsInTheReportsOrder)
{
    struct Item {
        std::string tag;
        int line;
        std::vector<std::string> bold;
    };
    const Document document = readDocument(manPage);
    std::vector<Item> items;
    bool inItem = false;
    for (std::size_t i = 1; i < document.lines.size(); ++i) {
        const std::string &line = document.lines[i];
        if (document.lines[i - 1] == ".TP" &&
            (startsWith(line, ".B record ") || line == ".B request")) {
            items.push_back({line.substr(3), static_cast<int>(i + 1), {}});
            inItem = true;
        } else if (startsWith(line, ".TP") || startsWith(line, ".PP") || startsWith(line, ".SH")) {
            inItem = false;
        } else if (inItem && (startsWith(line, ".B ") || startsWith(line, ".BR "))) {
            const std::size_t word = line.find(' ') + 1;
            items.back().bold.push_back(line.substr(word, line.find(' ', word) - word));
        }
    }
    for (const Item &item : items) {
        if (item.bold.size() < 2) {
            ADD_FAILURE_AT(manPage, item.line)
                << item.tag << " names no user name and third text in bold";
            return;
        }
    }
    ASSERT_FALSE(items.empty()) << manPage << " lists no records";
    const Item &request = items.back();
    ASSERT_EQ(request.tag, "request")
        << manPage << ":" << request.line << ": the request comes last";

    const Blocks blocks = reportBlocks("hunter");
    ASSERT_EQ(items.size(), blocks.size() + 1)
        << manPage << " lists " << items.size() - 1 << " records, the report has " << blocks.size();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Item &record = items[i];
        const std::vector<std::string> lines = linesOf(blocks[i]);
        const std::vector<std::string> named = {
            record.bold.front(),  passwordMask, record.bold.back(), "",
            request.bold.front(), passwordMask, request.bold.back()};
        if (record.tag != "record " + std::to_string(i + 1) ||
            !std::equal(named.begin(), named.end(), lines.begin())) {
            ADD_FAILURE_AT(manPage, record.line)
                << record.tag << " is " << record.bold.front() << " and " << record.bold.back()
                << ", with the request " << request.bold.front() << " and " << request.bold.back()
                << ", but block " << i + 1 << " of the report is:\n"
                << blocks[i];
        }
    }
}

TEST(ManPage, HeaderNamesTheProjectsVersion)
{
    std::ifstream page(std::string(binaryDir) + "/login-match.1");
    std::string header;
    ASSERT_TRUE(std::getline(page, header)) << "no man page in " << binaryDir;
    EXPECT_TRUE(startsWith(header, ".TH LOGIN-MATCH 1 ")) << header;
    EXPECT_NE(header.find("\"login-match " LOGIN_MATCH_VERSION "\""), std::string::npos) << header;
}

} // namespace
