#pragma once

#include "engine/services/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace greyfen {

/// A dictionary, ordered by key, that can also be stored as two parallel lists of keys and values. Before
/// the lists are written, OnBeforeSerialize fills them from the entries; after they have been read,
/// OnAfterDeserialize rebuilds the entries from them. In JSON it is an ordinary object of key to value.
template <class K, class V>
class SerializableDictionary : public std::map<K, V> {
public:
    using std::map<K, V>::map;

    void OnBeforeSerialize() {
        keys_.clear();
        values_.clear();
        for (const auto& [key, value] : *this) {
            keys_.push_back(key);
            values_.push_back(value);
        }
    }

    /// Pairs the lists up index by index. Lists of different lengths are a fault, logged; only the pairs
    /// that exist are taken. Of keys given twice the first counts.
    void OnAfterDeserialize() {
        this->clear();
        if (keys_.size() != values_.size())
            engine::Log::Error(
                "Tried to deserialize a SerializableDictionary, but the amount of keys ({}) does not match the "
                "number of values ({}) which indicates that something went wrong",
                keys_.size(), values_.size());
        const std::size_t pairs = std::min(keys_.size(), values_.size());
        for (std::size_t i = 0; i < pairs; ++i) this->emplace(keys_[i], values_[i]);
    }

    /// The stored lists, as the last OnBeforeSerialize left them or as a reader fills them.
    std::vector<K>& SerializedKeys() { return keys_; }
    std::vector<V>& SerializedValues() { return values_; }

private:
    std::vector<K> keys_;
    std::vector<V> values_;
};

template <class V>
void to_json(nlohmann::json& json, const SerializableDictionary<std::string, V>& dictionary) {
    json = nlohmann::json::object();
    for (const auto& [key, value] : dictionary) json[key] = value;
}

template <class V>
void from_json(const nlohmann::json& json, SerializableDictionary<std::string, V>& dictionary) {
    dictionary.clear();
    for (const auto& [key, value] : json.items()) dictionary.emplace(key, value.template get<V>());
}

}  // namespace greyfen
