/*
 * Reads authored JSON strictly, with each step down carrying the file and the path so far, so that
 * a fault can say where it lies. Get("states"), At(2) and Get("clip") in turn build
 * "states[2].clip". The typed readers check type and range before they convert. A place merely
 * points at its value, so the parsed document must outlive the places taken from it.
 */
#include "engine/animation/json_place.h"

#include "engine/scene/schema.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

nlohmann::json JsonPlace::ParseFile(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(file + ": not valid JSON at byte " + std::to_string(error.byte));
    }
}

std::string JsonPlace::WithExtension(std::string_view path, std::string_view extension) {
    std::string result(path);
    // The length test comes first because the subtraction would wrap for a path shorter than the
    // extension.
    if (result.size() < extension.size() ||
        result.compare(result.size() - extension.size(), extension.size(), extension) != 0)
        result += extension;
    return result;
}

void JsonPlace::Fail(const std::string& message) const { throw ContentError(Place() + ": " + message); }

// A key whose value is null still counts as present, so an optional "speed": null reaches Number
// and fails there instead of taking the default.
bool JsonPlace::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

JsonPlace JsonPlace::Get(std::string_view key) const {
    if (!value_->is_object()) Fail("expected an object");
    auto found = value_->find(key);
    if (found == value_->end()) Fail("misses \"" + std::string(key) + "\"");
    return JsonPlace(*found, file_, where_.empty() ? std::string(key) : where_ + "." + std::string(key));
}

void JsonPlace::Only(std::initializer_list<std::string_view> keys) const {
    if (!value_->is_object()) Fail("expected an object");
    for (const auto& [key, value] : value_->items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) Fail("unknown key \"" + key + "\"");
}

std::size_t JsonPlace::Size() const {
    if (!value_->is_array()) Fail("expected a list");
    return value_->size();
}

JsonPlace JsonPlace::At(std::size_t index) const {
    if (!value_->is_array() || index >= value_->size())
        Fail("expected a list of at least " + std::to_string(index + 1));
    return JsonPlace((*value_)[index], file_, where_ + "[" + std::to_string(index) + "]");
}

float JsonPlace::Number() const {
    if (!value_->is_number()) Fail("expected a number");
    const double number = value_->get<double>();
    // 1e39 is a finite double but too large for a float, so it is refused before the cast.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) Fail("number out of range");
    return static_cast<float>(number);
}

int JsonPlace::Integer() const {
    // 2.0 is stored as a floating-point number and is refused, unlike 2.
    if (!value_->is_number_integer()) Fail("expected a whole number");
    // Has to come before the signed read, where 18446744073709551615 would wrap to -1 and pass the
    // range check.
    if (value_->is_number_unsigned() && value_->get<std::uint64_t>() > std::numeric_limits<int>::max())
        Fail("number out of range");
    const auto number = value_->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Fail("number out of range");
    return static_cast<int>(number);
}

bool JsonPlace::Bool() const {
    if (!value_->is_boolean()) Fail("expected true or false");
    return value_->get<bool>();
}

std::string JsonPlace::String() const {
    if (!value_->is_string()) Fail("expected a text");
    return value_->get<std::string>();
}

glm::vec2 JsonPlace::Vec2() const {
    if (!value_->is_array() || value_->size() != 2) Fail("expected [x, y]");
    return {At(0).Number(), At(1).Number()};
}

}  // namespace engine
