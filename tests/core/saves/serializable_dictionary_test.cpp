/*
 * Checks that a dictionary survives two ways of storing it: as parallel lists of keys and values,
 * filled by OnBeforeSerialize and read by OnAfterDeserialize, and directly as a JSON object.
 */
#include "core/saves/serializable_dictionary.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

using testing_support::EngineTest;
using Workbenches = SerializableDictionary<std::string, std::vector<int>>;

TEST(SerializableDictionary, ComesBackWhole) {
    Workbenches stored{{"bench-b", {1, 2}}, {"bench-a", {}}, {"bench-c", {7}}};
    stored.OnBeforeSerialize();
    Workbenches read;
    read.SerializedKeys() = stored.SerializedKeys();
    read.SerializedValues() = stored.SerializedValues();
    // An entry from before the load has to vanish: OnAfterDeserialize replaces the contents and
    // does not merge.
    read["stale"] = {9};
    read.OnAfterDeserialize();
    EXPECT_EQ(read, stored);

    const nlohmann::json json = stored;
    EXPECT_EQ(json, nlohmann::json::parse(R"({"bench-a": [], "bench-b": [1, 2], "bench-c": [7]})"));
    EXPECT_EQ(json.get<Workbenches>(), stored);
}

TEST_F(EngineTest, SerializableDictionaryWithMoreKeysThanValuesKeepsThePairsAndLogs) {
    SerializableDictionary<std::string, int> read;
    read.SerializedKeys() = {"a", "b", "c"};
    // Keys and values are paired by position up to the end of the shorter list, so the third key,
    // c, is dropped while a and b stay.
    read.SerializedValues() = {1, 2};
    read.OnAfterDeserialize();
    EXPECT_EQ(read, (SerializableDictionary<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(
                                  "Tried to deserialize a SerializableDictionary, but the amount of keys (3) does not "
                                  "match the number of values (2) which indicates that something went wrong"));
}

}  // namespace
}  // namespace greyfen
