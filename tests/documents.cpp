/*
 * Turns documents into plain structures that can be compared with a program's output. A document
 * is read once into lines, and the parsers walk these, keeping line numbers that count from 1 so
 * that a failure can point into the source. Tables take another path: an external tool finds them
 * and its tab-separated output is split into rows. Man page font macros become pieces, which fits
 * then matches against a printed line, a piece in italic standing for a number.
 */
#include "documents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "paths.h"

namespace {

// Whether `line` ends an item of a man page's list.
bool endsAnItem(const std::string &line)
{
    // Compared as prefixes, since a request such as ".IP 2." carries arguments.
    for (const char *macro : {".TP", ".IP", ".PP", ".SH", ".SS", ".RE"}) {
        if (startsWith(line, macro)) {
            return true;
        }
    }
    return false;
}

// The arguments of a roff request line, after its name: words apart by
// spaces, or in double quotes, with the escapes that the man page uses made
// plain.
std::vector<std::string> argumentsOf(const std::string &line)
{
    std::vector<std::string> arguments;
    std::size_t at = line.find(' ');
    while (at != std::string::npos && at < line.size()) {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        if (at == line.size()) {
            break;
        }
        const bool quoted = line[at] == '"';
        if (quoted) {
            ++at;
        }
        std::string argument;
        for (; at < line.size() && line[at] != (quoted ? '"' : ' '); ++at) {
            if (line[at] != '\\' || at + 1 == line.size()) {
                argument += line[at];
                continue;
            }
            const char escaped = line[++at];
            if (escaped == ' ' || escaped == '-') {
                argument += escaped;
            } else if (escaped == 'e' || escaped == '\\') {
                argument += '\\';
            } else if (escaped != '&' && escaped != '%' && escaped != 'c') {
                argument += std::string("\\") + escaped;
            }
        }
        // Steps over the closing quote. A quoted argument without one runs to the end of the line.
        if (quoted && at < line.size()) {
            ++at;
        }
        arguments.push_back(argument);
    }
    return arguments;
}

} // namespace

std::optional<Document> readDocument(const std::string &name)
{
    std::ifstream in(std::string(sourceDir) + "/" + name);
    if (!in) {
        ADD_FAILURE() << "cannot read " << name << " in " << sourceDir;
        return std::nullopt;
    }
    Document document{name, {}};
    for (std::string line; std::getline(in, line);) {
        document.lines.push_back(line);
    }
    return document;
}

std::vector<Example> examplesOf(const Document &document, const std::string &end)
{
    std::vector<Example> examples;
    bool inExample = false;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const std::string &line = document.lines[i];
        // A command starts a new example even before the end line, so one block can hold several.
        // Text after the end line belongs to none until the next command.
        if (startsWith(line, "$ ")) {
            examples.push_back({line.substr(2), static_cast<int>(i + 1), {}});
            inExample = true;
        } else if (line == end) {
            inExample = false;
        } else if (inExample) {
            examples.back().output.push_back(line);
        }
    }
    return examples;
}

std::optional<std::vector<Row>> tableOf(const std::string &name,
                                        const std::vector<std::string> &header)
{
    std::string command =
        "cd " + shellQuoted(sourceDir) + " && tools/document-table " + shellQuoted(name);
    for (const std::string &cell : header) {
        command += " " + shellQuoted(cell);
    }
    // The tool's standard error joins the pipe, so that a failure message can carry what it said.
    std::FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    const int status = pclose(pipe);
    if (status != 0) {
        ADD_FAILURE() << command << " failed (wait status " << status << "):\n" << out;
        return std::nullopt;
    }
    std::vector<Row> rows;
    for (const std::string &line : linesOf(out)) {
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');) {
            fields.push_back(field);
        }
        // std::getline yields nothing after a final tab, so an empty last cell is put back:
        // "12\tamd64\t" splits into "12" and "amd64", then gains "".
        if (line.back() == '\t') {
            fields.emplace_back();
        }
        // The line is not empty, so there is a first field: the row's line number in the document.
        // The others are its cells.
        rows.push_back({std::atoi(fields.front().c_str()), {fields.begin() + 1, fields.end()}});
    }
    return rows;
}

std::vector<Piece> piecesOf(const std::string &line)
{
    const std::string macro = line.substr(0, line.find(' '));
    if (macro != ".B" && macro != ".I" && macro != ".BR" && macro != ".RB" && macro != ".BI" &&
        macro != ".IB" && macro != ".IR" && macro != ".RI") {
        return {};
    }
    const std::vector<std::string> arguments = argumentsOf(line);
    // A macro of one font joins its arguments with spaces into one piece: ".B a b" gives "a b" in
    // B.
    if (macro.size() == 2) {
        std::string text;
        for (const std::string &argument : arguments) {
            text += (text.empty() ? "" : " ") + argument;
        }
        return {{macro[1], text}};
    }
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The two letters take turns, starting with the first: with .BR, arguments 0 and 2 are in
        // B and argument 1 is in R.
        pieces.push_back({macro[1 + i % 2], arguments[i]});
    }
    return pieces;
}

std::vector<Record> recordsOf(const Document &manPage)
{
    std::vector<Record> records;
    bool inItem = false;
    // Starts at the second line, because a record's title is known by the .TP line before it.
    for (std::size_t i = 1; i < manPage.lines.size(); ++i) {
        const std::string &line = manPage.lines[i];
        if (manPage.lines[i - 1] == ".TP" &&
            (startsWith(line, ".B record ") || line == ".B request")) {
            records.push_back({line.substr(3), static_cast<int>(i + 1), {}});
            inItem = true;
        } else if (endsAnItem(line)) {
            inItem = false;
        } else if (inItem) {
            const std::vector<Piece> pieces = piecesOf(line);
            // Only the first piece is kept, so punctuation set in roman after a bold text is left
            // out.
            if (!pieces.empty() && pieces.front().font == 'B') {
                records.back().bold.push_back({static_cast<int>(i + 1), pieces.front().text});
            }
        }
    }
    return records;
}

std::vector<BlockLine> blockLinesOf(const Document &manPage)
{
    std::vector<BlockLine> items;
    for (std::size_t i = 0; i < manPage.lines.size(); ++i) {
        const std::string &line = manPage.lines[i];
        char *end = nullptr;
        const std::size_t number =
            startsWith(line, ".IP ") ? std::strtoul(line.c_str() + 4, &end, 10) : 0;
        // When number is not 0, strtoul has run and set end, so the order of the tests matters.
        // ".IP 3. 4" gives 3 and stops at the dot; a bullet item gives 0 and is passed over.
        if (number == 0 || *end != '.') {
            continue;
        }
        BlockLine item{number, static_cast<int>(i + 1), 0, {}};
        for (std::size_t j = i + 1; j < manPage.lines.size() && !endsAnItem(manPage.lines[j]);
             ++j) {
            const std::vector<Piece> pieces = piecesOf(manPage.lines[j]);
            // The first line that opens in bold is the one the item shows. An item without such a
            // line keeps shown empty and shownLine 0.
            if (pieces.empty() || pieces.front().font != 'B') {
                continue;
            }
            item.shownLine = static_cast<int>(j + 1);
            for (const Piece &piece : pieces) {
                // Roman text is the page's own wording, not part of the printed line, so the shown
                // text ends before it.
                if (piece.font == 'R') {
                    break;
                }
                item.shown.push_back(piece);
            }
            break;
        }
        items.push_back(item);
    }
    return items;
}

// Matches the pieces from left to right, with no gaps. With "retValue = " in B and "n" in I, the
// line "retValue = -7" fits and gives "retValue = (below 0)" in bySign.
bool fits(const std::string &line, const std::vector<Piece> &shown, std::string *bySign)
{
    std::string signs;
    std::size_t at = 0;
    for (const Piece &piece : shown) {
        if (piece.font == 'I') {
            const std::size_t length = decimalAt(line, at);
            if (length == 0) {
                return false;
            }
            signs += signOf(line.substr(at, length));
            at += length;
        } else if (line.compare(at, piece.text.size(), piece.text) == 0) {
            signs += piece.text;
            at += piece.text.size();
        } else {
            return false;
        }
    }
    // Text left over after the last piece means that the line does not fit. The caller's bySign is
    // written only after this check, so a failed match leaves it unchanged.
    if (at != line.size()) {
        return false;
    }
    if (bySign != nullptr) {
        *bySign = signs;
    }
    return true;
}

// Returns the number's length with its sign, or 0 if there is none: 3 for "-12", 1 for "0".
std::size_t decimalAt(const std::string &text, std::size_t at)
{
    const std::size_t digits = at < text.size() && text[at] == '-' ? at + 1 : at;
    const std::size_t end = text.find_first_not_of("0123456789", digits);
    const std::size_t length = (end == std::string::npos ? text.size() : end) - digits;
    // Leading zeros and "-0" are refused, so each value has one spelling and signOf can compare
    // with "0". Testing the length first keeps text[digits] within the text.
    if (length == 0 || (text[digits] == '0' && (length > 1 || digits > at))) {
        return 0;
    }
    return digits - at + length;
}

// Works on the text, so no number is too large, but front() needs it not to be empty.
std::string signOf(const std::string &decimal)
{
    return decimal == "0" ? "0" : decimal.front() == '-' ? "(below 0)" : "(above 0)";
}

// A final newline adds no empty line, but blank lines between others are kept: "a\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool startsWith(const std::string &text, const std::string &prefix)
{
    // The comparison stops at the end of text, so a text shorter than the prefix gives false.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string shellQuoted(const std::string &word)
{
    std::string quoted = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one
        // and opens them again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
