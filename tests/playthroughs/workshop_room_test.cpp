// The workshop playthrough's room: pieces signed at a workbench in a co-op room. A signed piece never goes into
// a pile: its tooltip refuses to drop it, and a pile's cells take nothing dragged onto them. The maker drops a
// battery beside a second player and tries both ways with a modified pistol and a modified helmet; the second
// player finds only the battery in the pile, and the pieces stay in the maker's bag with the signature and every
// value the modification gave them.
#include "coop_piles.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using coop::CellOf;
using coop::json;

/// The maker's prepared save: a stalker in the first sector with a rusty pistol and a worn hardhat in the bag,
/// both modified at a workbench and signed by the maker, as the game stores them, and a battery.
const std::filesystem::path kMakerSave = coop::PreparedSave("workshop_room_maker.json");

constexpr const char* kPistol = "rusty_wren";
constexpr const char* kHelmet = "worn_hardhat";

class WorkshopRoom : public coop::PileCrew {};

TEST_F(WorkshopRoom, SignedPiecesNeverGoIntoAPileAndStayWithTheirMakerAsTheyWere) {
    const std::size_t maker = Veteran("Smith", 711, kMakerSave), mate = Player("Mate", 722);
    GoOnlineByTab(maker, false);
    GoOnlineByTab(mate, true);
    crew_.Step(6);

    // --- The maker's bag holds both pieces as the modification left them.
    Do(maker, "tap InventoryButton");
    crew_.Step(0.3);
    const json bag = Bag(maker);
    ASSERT_TRUE(CellOf(bag["cells"], kPistol) && CellOf(bag["cells"], kHelmet)) << bag.dump();
    const json pistol = coop::WithoutAmount(*CellOf(bag["cells"], kPistol));
    const json helmet = coop::WithoutAmount(*CellOf(bag["cells"], kHelmet));
    const json signedPistol = {{"signature", "Smith"}, {"rarity", 6},       {"damage", 11},         {"accuracy", 60},
                               {"requiredSkill", 2},   {"durability", 380}, {"maxDurability", 400}, {"rounds", 5}};
    const json signedHelmet = {{"signature", "Smith"}, {"rarity", 6},         {"armour", {3, 1, 1, 1}},
                               {"requiredLevel", 11},  {"weight", 1.1F},      {"buyPrice", 300},
                               {"durability", 80},     {"maxDurability", 110}};
    for (const auto& [key, value] : signedPistol.items()) EXPECT_EQ(pistol[key], value) << key << ": " << pistol;
    for (const auto& [key, value] : signedHelmet.items()) EXPECT_EQ(helmet[key], value) << key << ": " << helmet;

    // --- The battery drops into a pile; the pistol's tooltip refuses with the popup and stays open.
    DropFromCell(maker, coop::IndexOf(bag["cells"], "battery"));
    DropFromCell(maker, coop::IndexOf(bag["cells"], kPistol));
    EXPECT_EQ(crew_.State(maker, "object ItemTooltip")["active"], true);
    Do(maker, "tap InfoPopup/Window/Buttons/Main");
    crew_.Step(0.3);
    Do(maker, "tap ItemTooltip/Window/Close");
    crew_.Step(0.3);
    Do(maker, "tap Device/Close");
    crew_.Step(0.5);

    // --- The pile's window takes neither piece dragged onto its free cells.
    Do(maker, "tap Interaction/Use");
    crew_.Step(0.5);
    ASSERT_EQ(crew_.State(maker, "object Windows/Stash")["active"], true);
    Do(maker, "drag " + coop::CellName(coop::IndexOf(bag["cells"], kPistol)) + " Stash/Panel/Well/Cells/Cell01");
    crew_.Step(0.3);
    Do(maker, "drag " + coop::CellName(coop::IndexOf(bag["cells"], kHelmet)) + " Stash/Panel/Well/Cells/Cell02");
    crew_.Step(0.3);
    Do(maker, "tap Stash/Panel/Well/Close");
    crew_.Step(0.5);
    const json kept = Bag(maker);
    ASSERT_TRUE(CellOf(kept["cells"], kPistol) && CellOf(kept["cells"], kHelmet)) << kept.dump();
    EXPECT_EQ(coop::WithoutAmount(*CellOf(kept["cells"], kPistol)), pistol);
    EXPECT_EQ(coop::WithoutAmount(*CellOf(kept["cells"], kHelmet)), helmet);

    // --- The mate finds the battery alone in the pile and takes it; the pile goes from both.
    const json seen = crew_.WaitUntil(
        mate, "containers",
        [](const json& containers) {
            const auto piles = coop::Piles(containers);
            return piles.size() == 1 && CellOf(piles[0]["cells"], "battery") && piles[0]["open"] == false;
        },
        coop::kSoon);
    const json pile = coop::Piles(seen).front();
    EXPECT_THAT(pile["items"], ::testing::ElementsAre("battery x1")) << pile.dump();
    WalkTo(mate, {pile["position"][0].get<float>(), pile["position"][1].get<float>()});
    Do(mate, "tap Interaction/Use");
    crew_.Step(0.5);
    ASSERT_EQ(crew_.State(mate, "object Windows/Stash")["active"], true);
    Do(mate, "tap TakeAll");
    crew_.Step(0.5);
    const json taken = Bag(mate);
    EXPECT_TRUE(CellOf(taken["cells"], "battery")) << taken.dump();
    EXPECT_FALSE(CellOf(taken["cells"], kPistol));
    EXPECT_FALSE(CellOf(taken["cells"], kHelmet));
    for (std::size_t member : {maker, mate})
        crew_.WaitUntil(
            member, "containers", [](const json& containers) { return coop::Piles(containers).empty(); }, coop::kSoon);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
