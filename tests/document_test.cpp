// What the README, BUILDING.md and the man page show, held to the program and
// to the checkout: their examples, run as transcripts; the README's tables of
// the setting and of each architecture's scores, BUILDING.md's table of cross
// compilers; and the man page's lists of the report's lines and records. A
// failure names the document's line, in the checkout's own file.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

#include "harness.h"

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

// A cross build's toolchain file names the Debian architecture that the
// compiler must be building for; a native build names none.
TEST(Build, IsForTheArchitectureItsToolchainNames)
{
    if (*LOGIN_MATCH_ARCHITECTURE == '\0') {
        return;
    }
    EXPECT_STREQ(architecture, LOGIN_MATCH_ARCHITECTURE)
        << "the compiler builds for "
        << (*architecture != '\0' ? architecture : "another architecture")
        << ", but the toolchain file names " << LOGIN_MATCH_ARCHITECTURE;
}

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

const std::vector<std::string> scoresHeader = {"Architecture", "Debian releases", "Scores"};

// The README's table of each architecture's scores for the setting of its
// example, "hunter": the row of this architecture gives what the program
// prints here.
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
    int rows = 0;
    for (const Table::Row &row : tableOf(readDocument(readme), scoresHeader).rows) {
        if (row.cells.front() != architecture) {
            continue;
        }
        ++rows;
        if (row.cells.back() != scores) {
            ADD_FAILURE_AT(readme, row.line)
                << "gives " << row.cells.back() << " for " << architecture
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

// The README's table of the setting: the variable that the program reads, and
// the longest value that it takes, which it takes and one byte more it
// refuses.
TEST(Readme, SettingTableGivesTheVariableAndItsLongestValue)
{
    const Table table = tableOf(readDocument(readme), {"Variable", "Meaning", "Longest value"});
    ASSERT_EQ(table.rows.size(), 1U) << readme << ": the program has one setting";
    const Table::Row &row = table.rows.front();
    const std::string &variable = row.cells[0];
    const std::string &longest = row.cells[2];
    const std::size_t bytes = std::strtoul(longest.c_str(), nullptr, 10);
    ASSERT_TRUE(variable.size() > 2 && variable.front() == '`' && variable.back() == '`' &&
                bytes > 0 && longest == std::to_string(bytes) + " bytes")
        << readme << ":" << row.line << ": not a `VARIABLE` and its \"N bytes\"";
    const std::string name = variable.substr(1, variable.size() - 2);

    const Result taken = run(name + "=" + std::string(bytes, 'Z') + " login-match", std::nullopt);
    EXPECT_EQ(taken.status, 0) << readme << ":" << row.line << ": " << taken.err;
    const Result refused =
        run(name + "=" + std::string(bytes + 1, 'Z') + " login-match", std::nullopt);
    if (refused.status != 1 || refused.out != "") {
        ADD_FAILURE_AT(readme, row.line)
            << "gives " << longest << " as the longest value of " << name
            << ", but the program takes one of " << bytes + 1 << " bytes: " << refused.err;
    }
}

// The Debian architecture that each toolchain file builds for, and the GNU
// triplet of its cross compiler.
std::map<std::string, std::string> toolchains()
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> triplets;
    for (const fs::directory_entry &file :
         fs::directory_iterator(fs::path(sourceDir) / "cmake" / "toolchains")) {
        std::map<std::string, std::string> set;
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            const std::size_t space = line.find(' ');
            if (startsWith(line, "set(debian") && space != std::string::npos &&
                line.back() == ')') {
                set[line.substr(4, space - 4)] = line.substr(space + 1, line.size() - space - 2);
            }
        }
        if (set.count("debianArchitecture") == 1) {
            triplets[set["debianArchitecture"]] = set["debianTriplet"];
        }
    }
    return triplets;
}

// BUILDING.md's table of cross compilers has a row for each toolchain file,
// naming Debian's package of the compiler that the file names, and the
// README's table of scores one for each of those architectures and for
// amd64, the one that builds the others and needs no toolchain file.
TEST(Documents, ListTheArchitecturesOfTheToolchainFiles)
{
    const std::map<std::string, std::string> triplets = toolchains();
    ASSERT_FALSE(triplets.empty()) << "no toolchain files in cmake/toolchains";
    std::set<std::string> listed;
    for (const Table::Row &row :
         tableOf(readDocument("BUILDING.md"), {"Architecture", "Cross compiler"}).rows) {
        const auto known = triplets.find(row.cells.front());
        if (known == triplets.end()) {
            ADD_FAILURE_AT("BUILDING.md", row.line)
                << row.cells.front() << " has no file in cmake/toolchains";
        } else if (row.cells.back() != "`g++-" + known->second + "`") {
            ADD_FAILURE_AT("BUILDING.md", row.line)
                << "names " << row.cells.back() << ", but cmake/toolchains/" << known->first
                << ".cmake builds with " << known->second << "-g++ (`g++-" << known->second << "`)";
        }
        listed.insert(row.cells.front());
    }
    std::set<std::string> scored;
    for (const Table::Row &row : tableOf(readDocument(readme), scoresHeader).rows) {
        if (row.cells.front() != "amd64" && triplets.count(row.cells.front()) == 0) {
            ADD_FAILURE_AT(readme, row.line)
                << row.cells.front() << " is neither amd64 nor in cmake/toolchains";
        }
        scored.insert(row.cells.front());
    }
    for (const auto &[name, triplet] : triplets) {
        EXPECT_EQ(listed.count(name), 1U) << "BUILDING.md has no row for " << name;
        EXPECT_EQ(scored.count(name), 1U) << readme << " gives no scores for " << name;
    }
    EXPECT_EQ(scored.count("amd64"), 1U) << readme << " gives no scores for amd64";
}

// The first argument of a man page's .B or .BR line, with its escaped spaces
// made spaces again.
std::string boldText(const std::string &line)
{
    std::string text;
    for (std::size_t at = line.find(' ') + 1; at < line.size() && line[at] != ' '; ++at) {
        if (line.compare(at, 2, "\\ ") == 0) {
            ++at;
        }
        text += line[at];
    }
    return text;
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
            items.back().bold.push_back(boldText(line));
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
        // Lines 1 and 3 are the record's texts, 5 and 7 the request's.
        const bool same = lines.size() == 8 && lines[0] == record.bold.front() &&
                          lines[2] == record.bold.back() && lines[4] == request.bold.front() &&
                          lines[6] == request.bold.back();
        if (record.tag != "record " + std::to_string(i + 1) || !same) {
            ADD_FAILURE_AT(manPage, record.line)
                << record.tag << " is " << record.bold.front() << " and " << record.bold.back()
                << ", with the request " << request.bold.front() << " and " << request.bold.back()
                << ", but block " << i + 1 << " of the report is:\n"
                << blocks[i];
        }
    }
}

// The man page lists the lines of a block, items ".IP N.", and what an item
// shows in bold, the program prints at the start of that line: the mask on
// line 2, "retValue =" on line 8.
TEST(ManPage, ListsTheLinesOfABlockAsTheProgramPrintsThem)
{
    const Document document = readDocument(manPage);
    const Blocks blocks = reportBlocks("hunter");
    ASSERT_FALSE(blocks.empty());
    const std::vector<std::string> lines = linesOf(blocks.front());
    const auto ends = [](const std::string &line) {
        return startsWith(line, ".IP") || startsWith(line, ".PP") || startsWith(line, ".SH") ||
               startsWith(line, ".TP");
    };
    std::size_t items = 0;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        if (!startsWith(document.lines[i], ".IP ") ||
            document.lines[i].find(". ") == std::string::npos) {
            continue;
        }
        ++items;
        const std::size_t number = std::strtoul(document.lines[i].c_str() + 4, nullptr, 10);
        for (std::size_t j = i + 1; j < document.lines.size() && !ends(document.lines[j]); ++j) {
            const std::string &line = document.lines[j];
            if (!startsWith(line, ".B ") && !startsWith(line, ".BR ")) {
                continue;
            }
            const std::string bold = boldText(line);
            if (number == 0 || number > lines.size() || !startsWith(lines[number - 1], bold)) {
                ADD_FAILURE_AT(manPage, static_cast<int>(j + 1))
                    << "line " << number << " of a block shows " << bold
                    << ", but the program prints "
                    << (number == 0 || number > lines.size() ? "no such line" : lines[number - 1]);
            }
        }
    }
    EXPECT_EQ(items, lines.size()) << manPage << " lists " << items
                                   << " lines of a block, the program prints " << lines.size();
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
