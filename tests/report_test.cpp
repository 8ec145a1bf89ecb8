#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "documents.h"
#include "report.h"
#include "user_table.h"

namespace {

_DBUserInfo record(const char *userName, const char *password, const char *dbName)
{
    _DBUserInfo info{};
    setText(info.userName, userName);
    setText(info.password, password);
    setText(info.dbName, dbName);
    return info;
}

// Sends stdout, both the C stream and std::cout, into a temporary file for
// the lifetime of the object. A set-up that fails fails the calling test,
// and what was printed is then empty.
class StdoutCapture {
public:
    StdoutCapture() : file_(std::tmpfile())
    {
        std::fflush(stdout);
        saved_ = file_ == nullptr ? -1 : dup(STDOUT_FILENO);
        if (saved_ < 0 || dup2(fileno(file_), STDOUT_FILENO) < 0) {
            ADD_FAILURE() << "cannot send stdout to a temporary file: " << std::strerror(errno);
            restore();
            if (file_ != nullptr) {
                std::fclose(file_);
                file_ = nullptr;
            }
        }
    }
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;
    ~StdoutCapture()
    {
        restore();
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }

    std::string text()
    {
        restore();
        std::string out;
        if (file_ == nullptr) {
            return out;
        }
        std::rewind(file_);
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
            out += static_cast<char>(c);
        }
        return out;
    }

private:
    void restore()
    {
        if (saved_ >= 0) {
            std::fflush(stdout);
            if (dup2(saved_, STDOUT_FILENO) < 0) {
                ADD_FAILURE() << "cannot give stdout back: " << std::strerror(errno);
            }
            close(saved_);
            saved_ = -1;
        }
    }

    std::FILE *file_;
    int saved_ = -1;
};

using Field = char (_DBUserInfo::*)[fieldSize];

// A field and the text to put in it in place of the request's.
struct FieldText {
    Field field;
    const char *text;
};

constexpr const char *requestTexts[] = {"dbusr", "pw", "sqlplus"};

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// The text before the score that ends a score line, if the line ends in a
// score of the sign given, in decimal.
std::optional<std::string> scoreLineBefore(const std::string &line, int expectedSign)
{
    const std::size_t digits = line.find_last_not_of("0123456789") + 1;
    const std::size_t at = digits > 0 && line[digits - 1] == '-' ? digits - 1 : digits;
    if (at == line.size() || decimalAt(line, at) != line.size() - at ||
        signOf(line.substr(at)) != signOf(std::to_string(expectedSign))) {
        return std::nullopt;
    }
    return line.substr(0, at);
}

// strcmp promises only the sign of a nonzero result. Its size is the C
// library's and the compiler's to choose, and on some machines it depends on
// where the two texts sit in memory. So these tests check signs, and compare
// sums of scores that matchScore gave here: every score is computed on the
// same record object, rewritten each time, so each field's texts always sit
// at the same addresses.
class MatchScoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        DBUserList.clear();
        loginReqMsg = record(requestTexts[0], requestTexts[1], requestTexts[2]);
    }

    // The score of the request's texts with the fields given changed.
    int scoreWith(std::initializer_list<FieldText> changes)
    {
        record_ = loginReqMsg;
        for (const FieldText &change : changes) {
            setText(record_.*change.field, change.text);
        }
        return matchScore(record_);
    }

private:
    _DBUserInfo record_{};
};

TEST_F(MatchScoreTest, EqualTextsScore0WhateverFollowsTheirTerminators)
{
    EXPECT_EQ(scoreWith({}), 0);

    // Bytes after a terminator belong to no text.
    _DBUserInfo padded = loginReqMsg;
    std::memset(padded.userName + 6, 'Q', fieldSize - 6);
    std::memset(padded.password + 3, 'Q', fieldSize - 3);
    std::memset(padded.dbName + 8, 'Q', fieldSize - 8);
    EXPECT_EQ(matchScore(padded), 0);
}

struct SignCase {
    const char *name;
    FieldText change;
    int sign; // of the record's text against the request's
};

void PrintTo(const SignCase &c, std::ostream *out)
{
    *out << c.name;
}

class ScoreSignTest : public MatchScoreTest, public testing::WithParamInterface<SignCase> {};

// Each of the three fields counts, with the record's text first: a record
// that sorts after the request scores above 0.
TEST_P(ScoreSignTest, OneDifferingFieldGivesTheSignOfItsDifference)
{
    const SignCase &c = GetParam();
    EXPECT_EQ(sign(scoreWith({c.change})), c.sign);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ScoreSignTest,
    testing::Values(SignCase{"UserNameLonger", {&_DBUserInfo::userName, "dbusr2"}, 1},
                    SignCase{"UserNameSortsBefore", {&_DBUserInfo::userName, "dbusq"}, -1},
                    // Bytes compare as unsigned char, whatever the signedness
                    // of char.
                    SignCase{"UserNameHighByte", {&_DBUserInfo::userName, "dbus\xe9"}, 1},
                    SignCase{"PasswordLonger", {&_DBUserInfo::password, "pw2"}, 1},
                    SignCase{"PasswordEmpty", {&_DBUserInfo::password, ""}, -1},
                    SignCase{"DbNameSortsAfter", {&_DBUserInfo::dbName, "sqlplut"}, 1},
                    SignCase{"DbNameSortsBefore", {&_DBUserInfo::dbName, "sqlplas"}, -1}),
    [](const testing::TestParamInfo<SignCase> &test) { return std::string(test.param.name); });

struct SumCase {
    const char *name;
    FieldText first;
    FieldText second;
};

void PrintTo(const SumCase &c, std::ostream *out)
{
    *out << c.name;
}

class ScoreSumTest : public MatchScoreTest, public testing::WithParamInterface<SumCase> {};

// Every comparison counts: none stops the others or is dropped from the sum.
// Whether the results are added as they are, not reduced to their signs
// first, cannot be tested here, since strcmp promises only signs; the
// documents' examples test it on the platform whose scores they show.
TEST_P(ScoreSumTest, TwoDifferingFieldsScoreTheSumOfEachAlone)
{
    const SumCase &c = GetParam();
    const int first = scoreWith({c.first});
    const int second = scoreWith({c.second});
    EXPECT_EQ(scoreWith({c.first, c.second}), first + second);
}

INSTANTIATE_TEST_SUITE_P(Fields, ScoreSumTest,
                         testing::Values(SumCase{"UserNameAndPassword",
                                                 {&_DBUserInfo::userName, "dbusr2"},
                                                 {&_DBUserInfo::password, "pw2"}},
                                         SumCase{"UserNameAndDbName",
                                                 {&_DBUserInfo::userName, "dbusr2"},
                                                 {&_DBUserInfo::dbName, "sqlplas"}},
                                         SumCase{"PasswordAndDbName",
                                                 {&_DBUserInfo::password, "pv"},
                                                 {&_DBUserInfo::dbName, "sqlplas"}}),
                         [](const testing::TestParamInfo<SumCase> &test) {
                             return std::string(test.param.name);
                         });

// A record can differ from the request and still score 0, when the results
// of its comparisons cancel out. Which results cancel depends on the
// platform: on s390x, for one, a text that sorts after scores 1 and one that
// sorts before -2. So the test searches for them among texts that differ
// from the request's in their last byte.
TEST_F(MatchScoreTest, DifferencesCanCancelOut)
{
    struct Variant {
        std::string text;
        int score;
    };
    const Field fields[] = {&_DBUserInfo::userName, &_DBUserInfo::password, &_DBUserInfo::dbName};
    std::vector<Variant> variants[3];
    for (std::size_t f = 0; f < 3; ++f) {
        variants[f].push_back({requestTexts[f], 0});
        for (const int by : {1, -1, 2, -2}) {
            std::string text = requestTexts[f];
            text.back() = static_cast<char>(text.back() + by);
            variants[f].push_back({text, scoreWith({{fields[f], text.c_str()}})});
        }
    }
    for (const Variant &userName : variants[0]) {
        for (const Variant &password : variants[1]) {
            for (const Variant &dbName : variants[2]) {
                const bool differs =
                    userName.score != 0 || password.score != 0 || dbName.score != 0;
                if (differs && userName.score + password.score + dbName.score == 0) {
                    EXPECT_EQ(scoreWith({{fields[0], userName.text.c_str()},
                                         {fields[1], password.text.c_str()},
                                         {fields[2], dbName.text.c_str()}}),
                              0)
                        << userName.text << ", " << password.text << ", " << dbName.text;
                    return;
                }
            }
        }
    }
    FAIL() << "no texts of one differing byte whose results cancel out";
}

struct ScoreLineCase {
    const char *name;
    _DBUserInfo record;
    int sign; // of its score
};

void PrintTo(const ScoreLineCase &c, std::ostream *out)
{
    *out << c.name;
}

class ScoreLineTest : public testing::TestWithParam<ScoreLineCase> {
protected:
    void SetUp() override
    {
        DBUserList.clear();
        loginReqMsg = record("dbusr", "pw", "sqlplus");
    }
};

// The score line ends the block: the score in decimal, with a minus sign
// when it is negative. strcmp fixes only the sign of a score that is not 0.
TEST_P(ScoreLineTest, EndsTheBlockInDecimalWithItsSign)
{
    DBUserList.push_back(GetParam().record);

    StdoutCapture capture;
    printReport();
    const std::vector<std::string> lines = linesOf(capture.text());

    ASSERT_EQ(lines.size(), 8U);
    EXPECT_TRUE(scoreLineBefore(lines.back(), GetParam().sign)) << lines.back();
}

INSTANTIATE_TEST_SUITE_P(
    Records, ScoreLineTest,
    testing::Values(ScoreLineCase{"Zero", record("dbusr", "pw", "sqlplus"), 0},
                    ScoreLineCase{"Positive", record("dbusr2", "pw2", "sqlplus"), 1},
                    ScoreLineCase{"Negative", record("a", "a", "a"), -1}),
    [](const testing::TestParamInfo<ScoreLineCase> &test) { return std::string(test.param.name); });

class PrintReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        DBUserList.clear();
        loginReqMsg = record("dbusr", "Sesame", "sqlplus");
    }
};

TEST_F(PrintReportTest, EmptyListPrintsNothing)
{
    StdoutCapture capture;
    printReport();
    EXPECT_EQ(capture.text(), "");
}

TEST_F(PrintReportTest, PrintsEightLinesPerRecordWithMasksAndOnlyTheTexts)
{
    const std::string longName(fieldSize - 1, 'n');
    DBUserList.push_back(record(longName.c_str(), "Sesame1", "sqlplus"));
    // Bytes after a terminator belong to no text and must not be printed.
    _DBUserInfo padded = record("dbusr", "Sesame", "sqlplus");
    std::memset(padded.userName + 6, 'Q', fieldSize - 6);
    std::memset(padded.password + 7, 'Q', fieldSize - 7);
    std::memset(padded.dbName + 8, 'Q', fieldSize - 8);
    DBUserList.push_back(padded);
    DBUserList.push_back(record("a", "Sesame", "sqlplus"));

    StdoutCapture capture;
    printReport();
    const std::string out = capture.text();

    // Every line as the texts are, with every password masked; the scores,
    // which strcmp fixes only by their signs, above 0, of 0 and below 0, each
    // after the same text.
    const std::vector<std::string> request = {"dbusr", passwordMask, "sqlplus"};
    std::vector<std::string> expected;
    for (const char *userName : {longName.c_str(), "dbusr", "a"}) {
        expected.insert(expected.end(), {userName, passwordMask, "sqlplus", ""});
        expected.insert(expected.end(), request.begin(), request.end());
        expected.emplace_back();
    }
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), expected.size()) << out;
    const int signs[] = {1, 0, -1};
    std::set<std::string> beforeScores;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % 8 == 7) {
            const std::optional<std::string> before = scoreLineBefore(lines[i], signs[i / 8]);
            EXPECT_TRUE(before) << "line " << i + 1 << ": " << lines[i];
            beforeScores.insert(before.value_or(lines[i]));
        } else {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
        }
    }
    EXPECT_EQ(beforeScores.size(), 1U) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(out.find("Sesame"), std::string::npos);
}

} // namespace
