// SPDX-License-Identifier: MIT
#include "user_texts.h"

#include <cstdint>
#include <stdexcept>

namespace zelvo::test {

// Reads a tab-separated table held in memory as one string and hands tests the rows of a topic.
// UserTexts cuts the table into lines and fields with Split, skips the lines of other topics, and
// passes the cells through Decoded, which resolves backslash escapes into UTF-8. OnlyUserText
// builds on it for a topic with a single row. A row of the topic with the wrong number of fields
// raises an exception instead of being skipped.
extern const std::string_view kUserTextsTable;

namespace {

// The lead byte carries the highest bits and each further byte six more: 0x20ac becomes e2 82 ac.
void AppendUtf8(std::string& text, std::uint32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xc0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xe0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    }
}

std::uint32_t HexAt(std::string_view cell, std::size_t at) {
    if (at + 4 > cell.size()) {
        throw std::runtime_error("user_texts.tsv: \\u without four hex digits");
    }
    return static_cast<std::uint32_t>(std::stoul(std::string(cell.substr(at, 4)), nullptr, 16));
}

std::string Decoded(std::string_view cell) {
    std::string text;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // A backslash that ends the cell has nothing to escape and is kept as it stands.
        if (cell[i] != '\\' || i + 1 == cell.size()) {
            text += cell[i];
            continue;
        }
        switch (cell[++i]) {
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case '\\':
                text += '\\';
                break;
            case 'u': {
                std::uint32_t c = HexAt(cell, i + 1);
                // Leaves i on the last hex digit; the loop's own ++i then steps past it.
                i += 4;
                if (c >= 0xd800 && c < 0xdc00 && cell.substr(i + 1, 2) == "\\u") {
                    c = 0x10000 + ((c - 0xd800) << 10) + (HexAt(cell, i + 3) - 0xdc00);
                    i += 6;
                }
                AppendUtf8(text, c);
                break;
            }
            default:
                throw std::runtime_error("user_texts.tsv: unknown escape in " + std::string(cell));
        }
    }
    return text;
}

// Keeps empty parts, so n separators give n + 1 parts and an empty text gives one; front() on the
// result is therefore valid. The parts are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

}  // namespace

std::vector<UserText> UserTexts(std::string_view topic, std::size_t cellCount) {
    std::vector<UserText> rows;
    for (const std::string_view line : Split(kUserTextsTable, '\n')) {
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (line.empty() || line.front() == '#' || fields.front() != topic) {
            continue;
        }
        // The two extra fields are the topic and the row's name, which precede the cells.
        if (fields.size() != cellCount + 2) {
            throw std::runtime_error("user_texts.tsv: a row of " + std::string(topic) +
                                     " without its " + std::to_string(cellCount) + " cells");
        }
        UserText row{std::string(fields[1]), {}};
        for (std::size_t i = 2; i < fields.size(); ++i) {
            row.cells.push_back(Decoded(fields[i]));
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        throw std::runtime_error("user_texts.tsv has no row of " + std::string(topic));
    }
    return rows;
}

std::string OnlyUserText(std::string_view topic) {
    const std::vector<UserText> rows = UserTexts(topic, 1);
    // UserTexts has already thrown if there is no row, so only a surplus is left to catch.
    if (rows.size() != 1) {
        throw std::runtime_error("user_texts.tsv has more than one row of " + std::string(topic));
    }
    return rows.front().cells.front();
}

}  // namespace zelvo::test
