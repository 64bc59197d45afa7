/*
 * Loads modifiers from small JSON files and checks which fields the keys set, which keep their
 * earlier values, and how bad content is reported. Each test hands Load a fragment of JSON fields;
 * Load wraps it into a holder asset, writes it to the test's content folder and reads it back
 * through the asset store. The store can read the holder type because SetUp registers it and
 * installs the loader first.
 */
#include "model/stats/stat_modifier.h"

#include "engine/assets/content_folder.h"
#include "engine/assets/data_asset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace greyfen::StatsSystem {
namespace {

/// A data asset that holds authored modifiers, as items and buffs do.
struct ModifierHolder final : engine::DataAsset {
    StatModifierPtr shared;
    // Starts with values that differ from what the files give, so a test can tell a kept field
    // from one that was read.
    StatModifier plain{10, StatModType::Flat, 1};

    static void Describe(engine::RecordSchema<ModifierHolder>& schema) {
        schema.Optional("shared", &ModifierHolder::shared);
        schema.Optional("plain", &ModifierHolder::plain);
    }
};

class StatModifierFileTest : public testing::Test {
protected:
    void SetUp() override {
        registry.Register<ModifierHolder>("ModifierHolder");
        registry.InstallLoader(store);
    }

    std::shared_ptr<const ModifierHolder> Load(const std::string& fields) {
        // Static, so the number goes on across tests and each load gets a path of its own.
        static int serial = 0;
        const std::string path = "holders/" + std::to_string(serial++) + ".json";
        // The fields follow a comma, so they must hold at least one JSON member for the file to be
        // valid.
        folder.Write(path, R"({"type": "ModifierHolder", )" + fields + "}");
        return engine::LoadData<ModifierHolder>(store, path);
    }

    testing_support::ContentFolder folder;
    // Built from the folder's root, so it has to be declared after the folder.
    engine::AssetStore store{folder.Root()};
    engine::DataAssetRegistry registry;
};

TEST_F(StatModifierFileTest, AnAuthoredModifierKeepsWhatItsKeysDoNotSay) {
    const auto holder = Load(R"("shared": {"BaseValue": 0.1, "CurrentValue": 0.1, "Type": "PercentAdd", "Order": 7},
                                "plain": {"BaseValue": 4})");
    ASSERT_TRUE(holder->shared);
    EXPECT_FLOAT_EQ(holder->shared->BaseValue, 0.1f);
    EXPECT_FLOAT_EQ(holder->shared->CurrentValue, 0.1f);
    EXPECT_EQ(holder->shared->Type, StatModType::PercentAdd);
    EXPECT_EQ(holder->shared->Order, 7);
    EXPECT_FALSE(holder->shared->Source);
    EXPECT_EQ(holder->plain.BaseValue, 4);
    EXPECT_EQ(holder->plain.CurrentValue, 0);  // unset: the applier sets it
    EXPECT_EQ(holder->plain.Type, StatModType::Flat);
    EXPECT_EQ(holder->plain.Order, 1);
}

TEST_F(StatModifierFileTest, ATypeWithoutAnOrderTakesTheKindsNumber) {
    // Naming a Type replaces the preset order 1 with the default of that kind, here 300. In the
    // test above, where no Type is given, the 1 stays.
    EXPECT_EQ(Load(R"("plain": {"Type": "PercentMult"})")->plain.Order, 300);
    // An Order in the file wins even when it is written before the Type, so the order of the keys
    // does not matter.
    EXPECT_EQ(Load(R"("plain": {"Order": 2, "Type": "PercentMult"})")->plain.Order, 2);
}

TEST_F(StatModifierFileTest, FaultsNameTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("plain": {"Value": 1})", "unknown key \"Value\""},
        {R"("plain": {"Type": "Double"})", "unknown value \"Double\""},
        {R"("plain": {"Order": 1.5})", "Order"},
        {R"("shared": 3)", "expected an object"},
    };
    for (const auto& [fields, fault] : cases) {
        try {
            Load(fields);
            // Reached only when the load did not throw, which means the faulty content was
            // accepted.
            ADD_FAILURE() << fields << " loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(fault), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace greyfen::StatsSystem
