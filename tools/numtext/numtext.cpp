// SPDX-License-Identifier: MIT
// Conformance driver: reads one case per line on standard input and writes
// one line per case, so that the number rules can be checked in bulk against
// references that are not ours. Texts travel as hex so that any byte survives.
//
//   numtext parse DS TS    hex text              -> 0x<binary64 bits> | error<TAB>hex message
//   numtext format DS TS   0x<binary32 bits>     -> text
//   numtext solve DS TS    hexA<TAB>hexB<TAB>hexC -> each result field, kind, hex message
//
// The result fields come in the window's order (ex1 ex2 ex12 exlin
// ebemerkungen), one TAB-separated column each.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "bit_copy.h"
#include "errors.h"
#include "number_to_text.h"
#include "result_fields.h"
#include "solve.h"
#include "text_to_number.h"

namespace {

using zelvo::NumberSettings;

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (ec != std::errc{} || end != hex.data() + i + 2) return std::nullopt;
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::string Parse(std::string_view line, NumberSettings settings) {
    const auto text = FromHex(line);
    if (!text) return "bad input";
    try {
        char bits[24];
        const auto value = zelvo::BitCopy<std::uint64_t>(zelvo::TextToNumber(*text, settings));
        std::snprintf(bits, sizeof bits, "0x%016llx", static_cast<unsigned long long>(value));
        return bits;
    } catch (const zelvo::EConvertError& error) {
        return "error\t" + ToHex(error.message());
    }
}

std::string Format(std::string_view line, NumberSettings settings) {
    std::uint32_t bits = 0;
    if (!line.starts_with("0x")) return "bad input";
    const auto [end, ec] = std::from_chars(line.data() + 2, line.data() + line.size(), bits, 16);
    if (ec != std::errc{} || end != line.data() + line.size()) return "bad input";
    return zelvo::NumberToText(zelvo::BitCopy<float>(bits), settings);
}

std::string Solve(std::string_view line, NumberSettings settings) {
    const auto fields = SplitTabs(line);
    if (fields.size() != 3) return "bad input";
    const auto a = FromHex(fields[0]), b = FromHex(fields[1]), c = FromHex(fields[2]);
    if (!a || !b || !c) return "bad input";
    zelvo::Solution solution;
    std::string kind = "none";
    std::string message;
    try {
        solution = zelvo::Solve(*a, *b, *c, settings);
    } catch (const zelvo::Error& error) {
        kind = error.kindName();
        message = error.message();
    }
    std::string columns;
    for (const zelvo::ResultField& field : zelvo::kResultFields) {
        columns += solution.*field.text + '\t';
    }
    return columns + kind + '\t' + ToHex(message);
}

int Usage() {
    std::cerr << "usage: numtext parse|format|solve DS TS  (one case per line on stdin)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::string_view(argv[2]).size() != 1 ||
        std::string_view(argv[3]).size() != 1) {
        return Usage();
    }
    const std::string_view mode = argv[1];
    const NumberSettings settings{argv[2][0], argv[3][0]};
    std::string (*run)(std::string_view, NumberSettings) = nullptr;
    if (mode == "parse") run = Parse;
    if (mode == "format") run = Format;
    if (mode == "solve") run = Solve;
    if (run == nullptr) return Usage();

#if defined(_WIN32)
    // Text mode would end every line with CR LF; the output must be the same
    // bytes on every system.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::cout << run(line, settings) << '\n';
    }
    return 0;
}
