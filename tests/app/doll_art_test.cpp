// The doll's art as the content ships it: the base skin choices and the worn and held pieces of the gear.
#include "core/saves/load_resources.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "engine/render/sprite.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// The size of a sprite in pixels and its joint in pixels from the rectangle's top-left corner.
struct Frame {
    int w, h;
    float jointX, jointY;
};

Frame FrameOf(const engine::Sprite& sprite) {
    return {sprite.rect.w, sprite.rect.h, sprite.pivot.x * sprite.rect.w, (1 - sprite.pivot.y) * sprite.rect.h};
}

class DollArtTest : public ::testing::Test {
protected:
    DollArtTest() : assets_(GREYFEN_CONTENT_DIR) {
        engine::RegisterEngineAssets(assets_);
        LoadResources::UseAssets(&assets_);
    }
    ~DollArtTest() override {
        LoadResources::Reset();
        LoadResources::UseAssets(nullptr);
    }

    Frame Doll(const std::string& piece) {
        return FrameOf(*assets_.Get<engine::Sprite>("art/characters/doll:" + piece));
    }

    static nlohmann::json ItemFile(const std::string& path) {
        std::ifstream file(std::filesystem::path(GREYFEN_CONTENT_DIR) / path);
        return nlohmann::json::parse(file);
    }
    static bool BaseOnly(const std::string& path) {
        return std::filesystem::path(path).filename().string().starts_with("_");
    }

    /// The ids whose art the item templates of one folder under items/ show (of one type only, when given): a
    /// template made over another item, not over a base-only file, shows that item's art.
    std::vector<std::string> ItemIds(const std::string& folder, const std::string& type = "") {
        std::vector<std::string> ids;
        for (const auto& path : assets_.ListRecursive("items/" + folder, ".json")) {
            if (BaseOnly(path)) continue;
            auto item = ItemFile(path);
            if (!type.empty() && item.value("type", "") != type) continue;
            for (std::string base = item.value("base", ""); !base.empty() && !BaseOnly(base);
                 base = item.value("base", ""))
                item = ItemFile(base);
            ids.push_back(item.at("id").get<std::string>());
        }
        return ids;
    }

    engine::AssetStore assets_;
};

void ExpectSameFrame(const engine::Sprite& sprite, const Frame& doll) {
    const Frame frame = FrameOf(sprite);
    EXPECT_EQ(frame.w, doll.w) << sprite.name;
    EXPECT_EQ(frame.h, doll.h) << sprite.name;
    EXPECT_NEAR(frame.jointX, doll.jointX, 0.5f) << sprite.name;
    EXPECT_NEAR(frame.jointY, doll.jointY, 0.5f) << sprite.name;
}

TEST_F(DollArtTest, EveryBaseSkinListHasFourChoicesInTheSizeAndJointOfTheDollPieceTheyReplace) {
    LoadResources::LoadAllResources();
    const auto& skins = LoadResources::defaultSkinResources();
    ASSERT_EQ(skins.HeadSkin.size(), 4u);
    ASSERT_EQ(skins.BodySkin.size(), 4u);
    ASSERT_EQ(skins.HandsSkin.size(), 4u);
    ASSERT_EQ(skins.LegsSkin.size(), 4u);
    for (const auto& sprite : skins.HeadSkin) ExpectSameFrame(*sprite, Doll("head"));
    for (const auto& sprite : skins.BodySkin) ExpectSameFrame(*sprite, Doll("torso"));
    for (const auto& sprite : skins.HandsSkin) ExpectSameFrame(*sprite, Doll("upper_arm"));
    for (const auto& legs : skins.LegsSkin) {
        // The rig puts sprite 0 on the thighs and sprite 1 on the shins; the hands go on the upper arms.
        ASSERT_EQ(legs.size(), 2u);
        ExpectSameFrame(*legs[0], Doll("thigh"));
        ExpectSameFrame(*legs[1], Doll("shin"));
    }
}

TEST_F(DollArtTest, EveryHelmetBackpackAndWeaponHasItsPiecesOnTheDoll) {
    struct Case {
        std::string folder, sheet;
        std::vector<std::string> suffixes;
        std::string type;
    };
    for (const Case& c :
         {Case{"wear/helmets", "art/items/worn", {"_helmet"}}, Case{"wear/backpacks", "art/items/worn", {"_backpack"}},
          Case{"weapons", "art/items/held", {"_hands", "_back"}},
          Case{"detectors", "art/items/held", {"_back"}, "Detector"}}) {
        const auto ids = ItemIds(c.folder, c.type);
        ASSERT_FALSE(ids.empty()) << c.folder;
        for (const auto& id : ids)
            for (const auto& suffix : c.suffixes) {
                SCOPED_TRACE(id + suffix);
                const auto sprite = assets_.Get<engine::Sprite>(c.sheet + ":" + id + suffix);
                EXPECT_GT(sprite->rect.w, 0);
                EXPECT_EQ(sprite->pixelsPerUnit, 64);
            }
    }
}

}  // namespace
}  // namespace greyfen
