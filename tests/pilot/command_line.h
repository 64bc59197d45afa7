#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pilot {

/// One command line split into words: spaces separate, double quotes group ("Sector 13"), a backslash escapes
/// the next character inside quotes, and "#" starts a comment outside them.
struct CommandLine {
    std::string name;
    std::vector<std::string> words;

    /// Nothing for a blank or comment-only line; throws std::invalid_argument for an unclosed quote.
    static std::optional<CommandLine> Parse(std::string_view line);

    const std::string& Word(std::size_t index, const char* what) const;
    std::string Rest(std::size_t from) const;
    double Number(std::size_t index, const char* what) const;
    double NumberOr(std::size_t index, double fallback) const;
};

}  // namespace pilot
