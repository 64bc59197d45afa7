#include "app/component_types.h"
#include "core/saves/get_item_from_json.h"
#include "core/saves/item_data_getter.h"
#include "core/saves/save_folder_fixture.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "engine/services/localization.h"
#include "inventory/item_slot.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "player/stats/player_stats.h"

#include <typeinfo>

namespace greyfen {
namespace {

/// Every authored item survives its own record, as a save or another player's container gives it back, and
/// describes itself in English: the game's whole item content, over its real texts and pictures.
class ItemContentRecordTest : public SaveFolderTest {
protected:
    ItemContentRecordTest() : store_(GREYFEN_CONTENT_DIR), table_(store_) {
        RegisterGameDataAssets(registry_);
        engine::RegisterEngineAssets(store_);
        registry_.InstallLoader(store_);
        engine_.ProjectContext().Bind(table_);
        auto record = std::make_shared<SessionData>(Named("Reader"));
        LoadResources::SetCurrentSessionData(record);
        scene_->CreateObject("Player").AddComponent<PlayerStats>().Init(nullptr);
    }
    ~ItemContentRecordTest() override {
        PlayerStats::ResetInstance();
        ItemDatabase::ClearInstance();
        engine_.ProjectContext().Clear();
    }

    engine::AssetStore store_;
    engine::DataAssetRegistry registry_;
    engine::Localization table_;
    ItemSlot slot_;
};

TEST_F(ItemContentRecordTest, EveryTemplateComesBackFromItsRecordAndDescribesItselfInEnglish) {
    auto database = ItemDatabase::Install(store_, engine_.ProjectContext());
    // The game ships its items: an empty database here is lost content, not a reason to pass.
    ASSERT_FALSE(ItemDatabase::Items().empty()) << "no item template loaded from " << GREYFEN_CONTENT_DIR;

    for (const auto& authored : ItemDatabase::Items()) {
        const std::string& id = authored->ID();
        auto item = authored->GetCopy();
        ASSERT_TRUE(item) << id;

        // The spare parts too, which a loot box hands out as they are authored: made from no item.
        auto back = ItemDataGetter::GetItemFromJson(RecordToJson(ItemDataGetter::GetItemData(*item)));
        ASSERT_TRUE(back) << id;
        EXPECT_EQ(back->ID(), id);
        EXPECT_EQ(typeid(*back), typeid(*item)) << id;

        if (auto* weapon = dynamic_cast<Weapon*>(item.get())) {
            auto rebuilt = GetItemFromJson::GetWeaponByJson(RecordToJson(ItemDataGetter::GetWeaponsData(*weapon)));
            ASSERT_TRUE(rebuilt) << id;
            EXPECT_TRUE(rebuilt->Icon()) << id;
            rebuilt->ComposeDescription(slot_, nullptr);
            EXPECT_EQ(rebuilt->itemDescription.find("DescWords."), std::string::npos) << id;
        }

        slot_.ItemSlotType = ItemSlotType::dropContainer;
        slot_.SetItem(item);
        slot_.SetAmount(2);
        for (int variant = 0; variant < 2; ++variant) {
            if (variant == 0)
                item->ComposeDescription(slot_);
            else
                item->ComposeDescription();
            for (const std::string& text : {item->itemDescription, item->itemDescriptionValues})
                EXPECT_EQ(text.find("DescWords."), std::string::npos) << id << ": " << text;
        }
    }
}

}  // namespace
}  // namespace greyfen
