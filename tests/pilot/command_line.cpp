/*
 * Splits a line of text into a name and words, then hands those words out as text or numbers.
 * Parse walks the line once and moves the first word into name, so index 0 of the accessors is the
 * first word after it.
 */
#include "pilot/command_line.h"

#include <charconv>
#include <stdexcept>

namespace pilot {

std::optional<CommandLine> CommandLine::Parse(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from word being empty, so that "" still yields an empty word.
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        // This holds inside a word too: a#b gives just a.
        if (c == '#') break;
        if (c == '"') {
            // A quote does not start a new word: ab"c d"e becomes the single word abc de.
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw std::invalid_argument("a quote is not closed");
    if (inWord) words.push_back(std::move(word));
    if (words.empty()) return std::nullopt;
    CommandLine command;
    command.name = std::move(words.front());
    command.words.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
    return command;
}

const std::string& CommandLine::Word(std::size_t index, const char* what) const {
    if (index >= words.size()) throw std::invalid_argument(name + ": missing " + what);
    return words[index];
}

// Joins with single spaces, so the original spacing and quotes are lost; empty when from is past
// the end.
std::string CommandLine::Rest(std::size_t from) const {
    std::string rest;
    for (std::size_t i = from; i < words.size(); ++i) rest += (i > from ? " " : "") + words[i];
    return rest;
}

double CommandLine::Number(std::size_t index, const char* what) const {
    const std::string& word = Word(index, what);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that does not fit, so 12x parses as 12 and only the
    // end check rejects it.
    if (error != std::errc() || end != word.data() + word.size())
        throw std::invalid_argument(name + ": " + what + " is not a number: " + word);
    return value;
}

double CommandLine::NumberOr(std::size_t index, double fallback) const {
    // The fallback covers a missing word only; a malformed one still throws.
    return index < words.size() ? Number(index, "number") : fallback;
}

}  // namespace pilot
