#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A value inside an authored JSON file together with its place ("animations/walk.json: tracks[2].bone"),
/// for strict reading: every fault throws a ContentError that names the file and the place.
class JsonPlace {
public:
    JsonPlace(const nlohmann::json& value, std::string file, std::string where = {})
        : value_(&value), file_(std::move(file)), where_(std::move(where)) {}

    /// Parses a whole file; a syntax fault names the file and the byte.
    static nlohmann::json ParseFile(const std::string& text, const std::string& file);
    /// The path with the extension added when it lacks it.
    static std::string WithExtension(std::string_view path, std::string_view extension);

    bool Has(std::string_view key) const;
    /// A member that must be there.
    JsonPlace Get(std::string_view key) const;
    /// Fails on a member whose key is not listed: a misspelt key is a fault, not a silent default.
    void Only(std::initializer_list<std::string_view> keys) const;
    std::size_t Size() const;
    JsonPlace At(std::size_t index) const;

    float Number() const;
    int Integer() const;
    bool Bool() const;
    std::string String() const;
    glm::vec2 Vec2() const;
    const nlohmann::json& Raw() const { return *value_; }

    std::string Place() const { return where_.empty() ? file_ : file_ + ": " + where_; }
    [[noreturn]] void Fail(const std::string& message) const;

private:
    const nlohmann::json* value_;
    std::string file_;
    std::string where_;
};

}  // namespace engine
