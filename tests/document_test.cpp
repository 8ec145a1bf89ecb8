// What the README, BUILDING.md and the man page show, compared with the
// program and the checkout: their examples, run as transcripts; the README's
// tables of the setting and of each architecture's scores, BUILDING.md's table
// of cross compilers; and the man page's list of a block's lines. A failure
// names the line of the document in the checkout. The man page's list of the
// records is compared with the table in user_table_test, as only the table
// shows the passwords.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "documents.h"
#include "harness.h"
#include "instrumentation.h"
#include "paths.h"
#include "skip.h"

namespace {

const char *const readme = "README.md";
const char *const manPage = "doc/login-match.1.in";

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
// them for Debian: not where a tool replaces strcmp (a sanitizer, valgrind),
// nor with another C library.
bool scoresAreThePlatforms()
{
#if defined(__GLIBC__)
    return !addressSanitized && !underValgrind();
#else
    return false;
#endif
}

// The documents' reports show the scores of x86-64 with the GNU C library.
bool scoresAreTheDocuments()
{
    return std::strcmp(architecture, "amd64") == 0 && scoresAreThePlatforms();
}

// Whether the build is for the documents' processor, as CMake names it
// (CMAKE_SYSTEM_PROCESSOR, which a cross build's toolchain file sets). This
// does not use the compiler's macros or the tool detection that
// scoresAreTheDocuments() uses, so a wrong "no" from that function is caught.
bool builtForTheDocumentsProcessor()
{
    return std::strcmp(LOGIN_MATCH_PROCESSOR, "x86_64") == 0;
}

// How a block's line that the man page's list shows reads in a failure: its
// bold texts as they are, and each italic placeholder in angle brackets.
std::string described(const std::vector<Piece> &shown)
{
    std::string text;
    for (const Piece &piece : shown) {
        text += piece.font == 'I' ? "<" + piece.text + ">" : piece.text;
    }
    return testing::PrintToString(text);
}

// A line that an example shows and the program does not print, or prints
// otherwise, or one that the program prints where the example shows none.
struct Difference {
    int at; // the index of the example's line, or -1 for its command's line
    std::optional<std::string> shown;
    std::optional<std::string> printed;
};

// The lines in which `printed` differs from `shown`, compared as `key` gives
// them, found through their longest common subsequence: so a line that is
// missing or added is one difference, and the lines after it are none.
std::vector<Difference> differences(const std::vector<std::string> &shown,
                                    const std::vector<std::string> &printed,
                                    const std::function<std::string(const std::string &)> &key)
{
    const std::size_t n = shown.size();
    const std::size_t m = printed.size();
    std::vector<std::string> shownKeys;
    std::vector<std::string> printedKeys;
    std::transform(shown.begin(), shown.end(), std::back_inserter(shownKeys), key);
    std::transform(printed.begin(), printed.end(), std::back_inserter(printedKeys), key);
    // common[i][j]: the length of the longest common subsequence of the
    // lines from shown[i] and from printed[j] on.
    std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            common[i][j] = shownKeys[i] == printedKeys[j]
                               ? common[i + 1][j + 1] + 1
                               : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    const auto matches = [&](std::size_t i, std::size_t j) {
        return i < n && j < m && shownKeys[i] == printedKeys[j] &&
               common[i][j] == common[i + 1][j + 1] + 1;
    };
    std::vector<Difference> found;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (matches(i, j)) {
            ++i;
            ++j;
            continue;
        }
        const std::size_t firstShown = i;
        const std::size_t firstPrinted = j;
        while ((i < n || j < m) && !matches(i, j)) {
            if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
                ++j;
            } else {
                ++i;
            }
        }
        // Each line shown against the line printed in its place, and the
        // lines that are left over on either side.
        for (std::size_t k = 0; k < std::max(i - firstShown, j - firstPrinted); ++k) {
            Difference difference{static_cast<int>(i) - 1, std::nullopt, std::nullopt};
            if (firstShown + k < i) {
                difference.at = static_cast<int>(firstShown + k);
                difference.shown = shown[firstShown + k];
            }
            if (firstPrinted + k < j) {
                difference.printed = printed[firstPrinted + k];
            }
            found.push_back(difference);
        }
    }
    return found;
}

// The form of the score line, as the man page's list of a block's lines
// shows it: the one item whose line has a placeholder for a number.
std::optional<std::vector<Piece>> scoreLineForm()
{
    const std::optional<Document> document = readDocument(manPage);
    if (!document) {
        return std::nullopt;
    }
    std::vector<std::vector<Piece>> forms;
    for (const BlockLine &item : blockLinesOf(*document)) {
        if (std::any_of(item.shown.begin(), item.shown.end(),
                        [](const Piece &piece) { return piece.font == 'I'; })) {
            forms.push_back(item.shown);
        }
    }
    if (forms.size() != 1) {
        ADD_FAILURE() << manPage << "'s list of a block's lines shows " << forms.size()
                      << " lines with a placeholder for a number, where the score's is one: "
                         "without it, no score can be compared by its sign";
        return std::nullopt;
    }
    return forms.front();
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

// An example is a command and what it prints, standard output and standard
// error together, as on a terminal. Every line that differs fails at that
// line of the document. Where the platform's scores are not the documents',
// the nonzero scores are compared by their sign. In a build for another
// processor, that is the whole comparison. In a build for x86-64, not
// comparing the scores byte for byte is a skip, which a tree that lets no
// test skip turns into a failure. So on the documents' platform the scores
// are always compared exactly, even if scoresAreTheDocuments() wrongly says
// no, while a cross build, which lets no test skip either, compares by sign
// as it should.
TEST_P(ExampleTest, AreWhatTheProgramPrints)
{
    const std::optional<Document> document = readDocument(GetParam().name);
    if (!document) {
        return;
    }
    const std::vector<Example> examples = examplesOf(*document, GetParam().end);
    ASSERT_FALSE(examples.empty()) << "no examples in " << document->name;

    const bool exact = scoresAreTheDocuments();
    std::vector<Piece> scoreLine;
    if (!exact) {
        const std::optional<std::vector<Piece>> form = scoreLineForm();
        if (!form) {
            return;
        }
        scoreLine = *form;
    }
    const auto key = [&](const std::string &line) {
        std::string bySign;
        return !exact && fits(line, scoreLine, &bySign) ? bySign : line;
    };
    const auto note = [&](const std::optional<std::string> &line) {
        return !exact && line && fits(*line, scoreLine) ? " (nonzero scores compared by their sign)"
                                                        : "";
    };
    for (const Example &example : examples) {
        const std::string quoted = "\"$ " + example.command + "\"";
        const std::optional<Result> ran = run("exec 2>&1; " + example.command, std::nullopt);
        if (!ran) {
            return;
        }
        const std::vector<std::string> printed = linesOf(ran->out);
        for (const Difference &difference : differences(example.output, printed, key)) {
            const int line = example.line + 1 + difference.at;
            if (!difference.printed) {
                ADD_FAILURE_AT(document->name.c_str(), line)
                    << "the example of " << quoted << " shows "
                    << testing::PrintToString(*difference.shown)
                    << " here, which the program does not print" << note(difference.shown);
            } else if (!difference.shown) {
                ADD_FAILURE_AT(document->name.c_str(), line)
                    << "after this line, the program prints "
                    << testing::PrintToString(*difference.printed) << ", which the example of "
                    << quoted << " does not show" << note(difference.printed);
            } else {
                ADD_FAILURE_AT(document->name.c_str(), line)
                    << "the example of " << quoted << " shows "
                    << testing::PrintToString(*difference.shown) << " here, but the program prints "
                    << testing::PrintToString(*difference.printed) << note(difference.shown);
            }
        }
    }
    if (!exact && builtForTheDocumentsProcessor()) {
        SKIPPED("the examples' scores to the byte, as a tool's strcmp or another C library's is "
                "in use: their nonzero scores were compared by sign");
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, ExampleTest,
                         testing::Values(Examples{readme, "```"}, Examples{manPage, ".RE"}),
                         [](const testing::TestParamInfo<Examples> &test) {
                             return std::string(test.index == 0 ? "Readme" : "ManPage");
                         });

const std::vector<std::string> scoresHeader = {"Architecture", "Debian releases", "Scores"};

// The README's table of each architecture's scores, for the setting of the
// example above it: the row of this architecture gives the scores that the
// example's command prints here, the number that ends each block.
TEST(Readme, ScoresOfThisArchitectureAreThoseItGives)
{
    if (!scoresAreThePlatforms()) {
        return SKIPPED("the table's scores, as a tool's strcmp or another C library's is in use");
    }
    const std::optional<Document> document = readDocument(readme);
    const std::optional<std::vector<Row>> rows = tableOf(readme, scoresHeader);
    if (!document || !rows) {
        return;
    }
    ASSERT_FALSE(rows->empty()) << readme << "'s table of scores has no rows";
    std::optional<Example> above;
    for (const Example &example : examplesOf(*document, "```")) {
        if (example.line < rows->front().line) {
            above = example;
        }
    }
    ASSERT_TRUE(above) << readme << ":" << rows->front().line
                       << ": no example above the table of scores gives its setting";
    const std::optional<Report> report = reportOf(above->command, std::nullopt);
    if (!report) {
        return;
    }
    std::string scores;
    for (const std::string &block : report->blocks) {
        const std::optional<std::string> score = scoreOf(block);
        ASSERT_TRUE(score) << "\"" << above->command << "\" (" << readme << ":" << above->line
                           << ") printed a block that ends in no score:\n"
                           << block;
        scores += (scores.empty() ? "" : ", ") + *score;
    }
    int found = 0;
    for (const Row &row : *rows) {
        if (row.cells.front() != architecture) {
            continue;
        }
        ++found;
        if (row.cells.back() != scores) {
            ADD_FAILURE_AT(readme, row.line)
                << "gives " << row.cells.back() << " for " << architecture << ", where \""
                << above->command << "\" prints " << scores;
        }
    }
    if (found == 0 && *architecture == '\0') {
        return SKIPPED(
            "the table's scores, as this is none of the architectures that the tests know");
    }
    EXPECT_EQ(found, 1) << readme << " has " << found << " rows for " << architecture
                        << ": give it one, with the scores " << scores;
}

// The README's table of the setting: the variable that the program reads, and
// the longest value that it takes, which it takes and one byte more it
// refuses, with nothing on standard output.
TEST(Readme, SettingTableGivesTheVariableAndItsLongestValue)
{
    const std::optional<std::vector<Row>> rows =
        tableOf(readme, {"Variable", "Meaning", "Longest value"});
    if (!rows) {
        return;
    }
    ASSERT_EQ(rows->size(), 1U) << readme << ": the program has one setting";
    const Row &row = rows->front();
    const std::string &variable = row.cells[0];
    const std::string &longest = row.cells[2];
    const std::size_t bytes = std::strtoul(longest.c_str(), nullptr, 10);
    ASSERT_TRUE(variable.size() > 2 && variable.front() == '`' && variable.back() == '`' &&
                bytes > 0 && longest == std::to_string(bytes) + " bytes")
        << readme << ":" << row.line << ": not a `VARIABLE` and its \"N bytes\"";
    const std::string name = variable.substr(1, variable.size() - 2);

    const std::optional<Result> taken =
        run(name + "=" + std::string(bytes, 'Z') + " login-match", std::nullopt);
    const std::optional<Result> refused =
        run(name + "=" + std::string(bytes + 1, 'Z') + " login-match", std::nullopt);
    if (!taken || !refused) {
        return;
    }
    if (taken->status != 0 || taken->out.empty()) {
        ADD_FAILURE_AT(readme, row.line)
            << "gives " << name << " and " << longest
            << ", but the program does not take a value of that length (status " << taken->status
            << "): " << taken->err;
    }
    if (refused->status == 0 || !refused->out.empty()) {
        ADD_FAILURE_AT(readme, row.line)
            << "gives " << longest << " as the longest value of " << name
            << ", but the program takes one of " << bytes + 1 << " bytes: " << refused->err;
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
    const std::optional<std::vector<Row>> compilers =
        tableOf("BUILDING.md", {"Architecture", "Cross compiler"});
    const std::optional<std::vector<Row>> scores = tableOf(readme, scoresHeader);
    if (!compilers || !scores) {
        return;
    }
    std::set<std::string> listed;
    for (const Row &row : *compilers) {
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
    for (const Row &row : *scores) {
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

// The man page lists the lines of a block, items ".IP N.", and what an item
// shows of its line is that line of every block, whole, a placeholder in
// italic standing for a number. The test picks its own setting, since the
// list holds for every setting.
TEST(ManPage, ListsTheLinesOfABlockAsTheProgramPrintsThem)
{
    const std::optional<Document> document = readDocument(manPage);
    if (!document) {
        return;
    }
    const std::vector<BlockLine> items = blockLinesOf(*document);
    ASSERT_FALSE(items.empty()) << manPage << " lists no lines of a block";
    const std::optional<Report> report = reportOf("login-match", "Sesame");
    if (!report) {
        return;
    }
    std::vector<std::vector<std::string>> blocks;
    for (const std::string &block : report->blocks) {
        blocks.push_back(linesOf(block));
    }
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (blocks[k].size() != items.size()) {
            ADD_FAILURE_AT(manPage, items.back().line)
                << "the page lists " << items.size() << " lines of a block, but block " << k + 1
                << " of the report, one write, has " << blocks[k].size() << ":\n"
                << report->blocks[k];
            break;
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const BlockLine &item = items[i];
        if (item.number != i + 1) {
            ADD_FAILURE_AT(manPage, item.line)
                << "item " << i + 1 << " of the list of a block's lines is numbered "
                << item.number;
            continue;
        }
        if (item.shown.empty()) {
            continue;
        }
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            const bool has = item.number <= blocks[k].size();
            if (!has || !fits(blocks[k][item.number - 1], item.shown)) {
                ADD_FAILURE_AT(manPage, item.shownLine)
                    << "line " << item.number << " of a block shows " << described(item.shown)
                    << ", but block " << k + 1 << " of the report has "
                    << (has ? testing::PrintToString(blocks[k][item.number - 1]) : "no such line");
                break;
            }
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
