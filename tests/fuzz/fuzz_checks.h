// What every fuzz target checks of a message made from outside input.
#pragma once

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/text.h"
#include "game/pbn_reader.h"

namespace kestrel::fuzz {

// A fault the fuzzer must report: libFuzzer keeps the input that led here.
[[noreturn]] inline void Fault() { std::abort(); }

// The text is one line of printable characters and valid UTF-8 (what an escaped message is).
inline bool IsOnePrintableLine(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (c < 0x80) continue;
        size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n - 1;
    }
    return true;
}

// A board read from a file holds a complete deal (13 cards to each seat) and a dealer.
inline void CheckBoard(const PbnBoard& b) {
    if (b.dealer < 1 || b.dealer > 4) Fault();
    int count[5] = {};
    for (int card = 1; card <= 52; ++card) {
        if (b.owner[card] < 1 || b.owner[card] > 4) Fault();
        ++count[b.owner[card]];
    }
    for (int seat = 1; seat <= 4; ++seat)
        if (count[seat] != 13) Fault();
}

// A refusal's message, as the program prints it, stays on its one line.
inline void CheckMessage(const std::string& message) {
    if (message.empty() || !IsOnePrintableLine(EscapeForMessage(message))) Fault();
}

// Runs kestrel-cli with the arguments given; what it prints on its standard output is dropped.
// Every refusal is one line; a broken invariant (exit status 3) on input the command accepted
// is a fault.
inline int RunCommand(const std::vector<std::string>& args, std::string* printed = nullptr) {
    std::vector<const char*> argv = {"kestrel-cli"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    int status = cli::RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
    std::cout.rdbuf(old);
    if (printed) *printed = out.str();
    const std::string prefix = "kestrel-cli: ";
    std::string e = err.str();
    if (status == 0) {
        if (!e.empty() || out.str().empty()) Fault();
    } else if (status == 1 || status == 2) {
        if (e.size() <= prefix.size() + 1 || e.compare(0, prefix.size(), prefix) != 0 || e.back() != '\n' ||
            !IsOnePrintableLine(e.substr(0, e.size() - 1)))
            Fault();
    } else {
        Fault();
    }
    return status;
}

}  // namespace kestrel::fuzz
