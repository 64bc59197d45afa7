/*
 * Lays the item database out as numbered pages of labeled icons. The constructor copies what a
 * page needs into plain entries, and PageCount and ShowPage then work from those alone. ShowPage
 * builds a new scene for every call, so pages can be shown in any order and more than once. The
 * names are localized in the constructor, so a later change of language does not reach a sheet
 * that exists already.
 */
#include "pilot/showcase/item_contact_sheet.h"

#include "pilot/showcase/sheet_layout.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "model/items/item.h"
#include "model/items/item_database.h"

#include <algorithm>
#include <string>

namespace pilot {
namespace {

// The grid follows from these sizes: 1920 / 12 columns gives cells 160 wide, and (1080 - 72) / 6
// rows gives cells 168 high. The offsets within a cell below rely on that room.
constexpr float kWidth = 1920;
constexpr float kHeight = 1080;
constexpr float kTitleHeight = 72;
constexpr float kSlotSize = 100;
constexpr float kIconSize = 90;

using namespace sheet;

// A value missing from the enum's name table gives an empty string, which ShowPage takes as a sign
// to print the id alone.
std::string RarityName(greyfen::RarityConfig::RarityType rarity) {
    for (const auto& [value, name] : engine::EnumNames<greyfen::RarityConfig::RarityType>::values)
        if (value == rarity) return name;
    return {};
}

}  // namespace

ItemContactSheet::ItemContactSheet(greyfen::Game& game) : game_(game) {
    const std::vector<std::shared_ptr<const greyfen::Item>>* items = nullptr;
    if (greyfen::ItemDatabase::Instance()) {
        items = &greyfen::ItemDatabase::Items();
    } else {
        // The member keeps the loaded database alive while `items` points into it.
        ownDatabase_ = greyfen::ItemDatabase::Load(game.Assets());
        items = &ownDatabase_->Templates();
    }
    for (const auto& item : *items) {
        // Null templates are left out, so they take up no cell and do not count toward the pages.
        if (!item) continue;
        entries_.push_back(
            {item->ID(), game.Texts().Localize(item->NameKey()), RarityName(item->rarityType), item->Icon()});
    }
}

// Defined here because the header only declares ItemDatabase, and unique_ptr needs the full type
// to delete it.
ItemContactSheet::~ItemContactSheet() = default;

int ItemContactSheet::PageCount() const {
    constexpr int perPage = kColumns * kRows;
    // Rounds up with 72 items to a page: 72 entries give 143 / 72 = 1 page, 73 give 144 / 72 = 2,
    // and none give 0.
    return static_cast<int>((entries_.size() + perPage - 1) / perPage);
}

void ItemContactSheet::ShowPage(int page) {
    engine::SceneManager& scenes = game_.GetEngine().Scenes();
    for (std::size_t i = 1; i < scenes.SceneCount(); ++i) scenes.Unload(scenes.SceneAt(i));
    engine::Scene& scene = scenes.CreateScene("ItemIcons");
    scenes.SetActiveScene(scene);

    engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::UiRect>().Stretch();
    auto& backdrop = root.AddComponent<engine::UiImage>();
    backdrop.SetColor(Hex("#1b2022"));

    Label(root,
          "Item icons  " + std::to_string(page + 1) + " / " + std::to_string(PageCount()) + "  (" +
              std::to_string(entries_.size()) + " items)",
          {32, 12}, {kWidth - 64, kTitleHeight - 24}, 34, kBold, "#e0a63c")
        .SetAlign(engine::UiAlign::middleLeft);

    auto slotSprite = game_.Assets().Get<engine::Sprite>("art/ui/kit:slot");
    const float cellWidth = kWidth / kColumns;
    const float cellHeight = (kHeight - kTitleHeight) / kRows;
    const std::size_t first = static_cast<std::size_t>(page) * kColumns * kRows;
    // Cuts the last page short: with 100 entries page 1 runs from 72 to 100 and shows 28 cells.
    // For a page past the end `first` is beyond `last`, so only the title appears. A negative page
    // is not allowed, as the index is unsigned.
    const std::size_t last = std::min(entries_.size(), first + kColumns * kRows);
    for (std::size_t i = first; i < last; ++i) {
        const Entry& entry = entries_[i];
        const int cell = static_cast<int>(i - first);
        // Both divisions of `cell` are on integers, filling rows from left to right: cell 14 is
        // column 2, row 1, so its corner is at (320, 240).
        const glm::vec2 corner{(cell % kColumns) * cellWidth, kTitleHeight + (cell / kColumns) * cellHeight};
        engine::SceneObject& holder = Child(root, entry.id);
        Place(holder, corner, {cellWidth, cellHeight});

        engine::SceneObject& slot = Child(holder, "Slot");
        Place(slot, {(cellWidth - kSlotSize) / 2, 4}, {kSlotSize, kSlotSize});
        auto& slotImage = slot.AddComponent<engine::UiImage>();
        slotImage.SetSprite(slotSprite);
        slotImage.SetType(engine::ImageType::sliced);

        if (entry.icon) {
            // Square, as a bag slot shows it: a trousers' icon is a strip that the slot stretches.
            engine::SceneObject& icon = Child(holder, "Icon");
            // Centered in the slot: x is (160 - 90) / 2 = 35, and y is 4 + 5 = 9, five units
            // inside the slot's edge all round.
            Place(icon, {(cellWidth - kIconSize) / 2, 4 + (kSlotSize - kIconSize) / 2}, {kIconSize, kIconSize});
            icon.AddComponent<engine::UiImage>().SetSprite(entry.icon);
        }
        Label(holder, entry.shownName, {4, kSlotSize + 6}, {cellWidth - 8, 40}, 18, kBold, "#e6e2d3");
        // The name above ends at 106 + 40 = 146, so this line starts at 147 and ends at 163,
        // within the cell's 168. Wrapping is off to keep a long id from running into the row
        // below.
        Label(holder, entry.rarity.empty() ? entry.id : entry.id + "  " + entry.rarity, {4, kSlotSize + 47},
              {cellWidth - 8, 16}, 14, kRegular, "#9aa095")
            .SetWrap(false);
    }
}

}  // namespace pilot
