/*
 * Takes weapon pictures through a combiner built from an inline template and checks them by single
 * pixels. A request made with StartChangeIconRoutine or awaited through IconWaiter is finished by
 * later frames, so the tests run frames before they look at weapon->icon. The base fixture
 * supplies the weapon copies, and their plain colours tell which part was drawn at a given point.
 * Requests share one combiner and its pooled rigs, which is why order and clean-up between
 * pictures are tested too.
 */
#include "inventory/weapon_icons/weapon_sprite_combiner.h"

#include "engine/render/texture.h"
#include "inventory/base_item_slot.h"
#include "player/weapon_views/weapon_views_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace greyfen {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

/// Waits for an icon as the tooltip's detach routine does.
class IconWaiter final : public engine::Component {
public:
    void Wait(WeaponSpriteCombiner& combiner, std::shared_ptr<Weapon> weapon, BaseItemSlot* slot) {
        StartRoutine(Waiting(combiner, std::move(weapon), slot));
    }
    // Turns true only after the combiner's routine has ended; a test that reuses the waiter has to
    // set it back to false first.
    bool done = false;

private:
    // The weapon comes by value, so the coroutine holds its own share of it while suspended. The
    // combiner and the slot are not owned and must outlive the wait.
    engine::Routine Waiting(WeaponSpriteCombiner& combiner, std::shared_ptr<Weapon> weapon, BaseItemSlot* slot) {
        co_await combiner.ChangeIconRoutine(std::move(weapon), slot);
        done = true;
    }
};

class WeaponSpriteCombinerTest : public testing_support::WeaponViewsTest {
protected:
    WeaponSpriteCombinerTest() {
        // An orthographicSize times 128 is the number in its camera's name: 0.5 gives 64, 0.625
        // gives 80 and 0.875 gives 112. Keep the two in step when changing either.
        content.Write("templates/icon_maker.json", R"({"name": "Icons", "position": [-100, -100],
          "components": [{"type": "WeaponSpriteCombiner", "CombinedSprite": "Display#SpriteRenderer",
                          "cam64": "Cam64#Camera", "cam80": "Cam80#Camera", "cam112": "Cam112#Camera"}],
          "children": [{"name": "Display", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Cam64", "active": false, "components": [{"type": "Camera", "orthographicSize": 0.5}]},
            {"name": "Cam80", "active": false, "components": [{"type": "Camera", "orthographicSize": 0.625}]},
            {"name": "Cam112", "active": false, "components": [{"type": "Camera", "orthographicSize": 0.875}]}]})");
        combiner = engine::Instantiate("templates/icon_maker.json", *scene_).GetComponent<WeaponSpriteCombiner>();
        Frame();
    }

    BaseItemSlot& Slot(std::shared_ptr<Item> item) {
        auto& slot = scene_->CreateObject("Slot").AddComponent<BaseItemSlot>();
        slot.SetItem(std::move(item));
        slot.SetAmount(1);
        return slot;
    }

    // A pixel is four bytes, so column 16 starts at byte 64 of its row. Rows count down from the
    // top: the sight is read at row 12, the launcher below it at row 45. Nothing checks x and y,
    // so they must lie inside the picture.
    static Rgba PixelAt(const engine::Sprite& icon, int x, int y) {
        const std::uint8_t* p = icon.texture->Pixels().Row(y) + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    WeaponSpriteCombiner* combiner = nullptr;
};

TEST_F(WeaponSpriteCombinerTest, AnIconIsASquarePictureOfTheRigReadyTwoFrameEndsLater) {
    ASSERT_EQ(WeaponSpriteCombiner::Instance(), combiner);
    EXPECT_EQ(combiner->weaponsPrefabsPool.size(), 3u);
    struct Case {
        const char* weapon;
        int width;
        float pixelsPerUnit;
        Rgba middle;
    };
    // 64 wide: its own camera, unscaled; 112: the widest camera; 48: the 64 camera, scaled by 64 / 48.
    for (const Case& c : {Case{"rifle", 64, 64, {255, 0, 0, 255}}, Case{"long", 112, 64, {255, 255, 0, 255}},
                          Case{"pistol", 48, 64.0f * 64 / 48, {255, 0, 255, 255}}}) {
        auto weapon = WeaponCopy(c.weapon);
        const auto before = weapon->icon;
        combiner->StartChangeIconRoutine(weapon, nullptr);
        Frame();
        EXPECT_EQ(weapon->icon, before) << c.weapon << ": not before the second frame end";
        Frame();
        // An unchanged icon ends the test here, since the checks below describe a freshly made
        // picture.
        ASSERT_NE(weapon->icon, before) << c.weapon;
        const engine::Sprite& icon = *weapon->icon;
        EXPECT_EQ(icon.name, "WeaponScreenshot");
        EXPECT_EQ(icon.texture->Width(), c.width) << c.weapon;
        EXPECT_EQ(icon.texture->Height(), c.width) << c.weapon;
        EXPECT_FALSE(icon.texture->Smooth());
        EXPECT_FLOAT_EQ(icon.pixelsPerUnit, c.pixelsPerUnit) << c.weapon;
        EXPECT_EQ(icon.pivot, weapon->DefaultSprite->pivot);
        EXPECT_EQ(PixelAt(icon, c.width / 2, c.width / 2), c.middle) << c.weapon;
        EXPECT_EQ(PixelAt(icon, 0, 0)[3], 0) << c.weapon << ": the picture around the weapon is clear";
        EXPECT_EQ(combiner->CombinedSprite->GetSprite(), weapon->icon);
        // The pooled rig is switched off again after its picture, so that it does not show up in
        // the next one.
        EXPECT_FALSE(combiner->weaponsPrefabsPool.at(weapon->itemName)->Owner().ActiveSelf());
    }
}

TEST_F(WeaponSpriteCombinerTest, TheIconShowsTheMountedModulesAndLosesADetachedOne) {
    auto weapon = WeaponCopy("rifle", true, true);
    BaseItemSlot& slot = Slot(weapon);
    combiner->StartChangeIconRoutine(weapon, &slot);
    Advance(0.1);
    // The rifle's grip is a quarter in from its left: the sight stands above it, the launcher under the muzzle.
    EXPECT_EQ(PixelAt(*weapon->icon, 16, 12), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(*weapon->icon, 48, 45), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(slot.GetItem(), weapon);

    // The sight's pixel becomes clear because nothing of the rifle lies there, while the
    // launcher's goes from blue to the red of the rifle behind it.
    weapon->Sight = nullptr;
    weapon->Launcher = nullptr;
    combiner->StartChangeIconRoutine(weapon, &slot);
    Advance(0.1);
    EXPECT_EQ(PixelAt(*weapon->icon, 16, 12)[3], 0);
    EXPECT_EQ(PixelAt(*weapon->icon, 48, 45), (Rgba{255, 0, 0, 255}));
}

TEST_F(WeaponSpriteCombinerTest, OverlappingRequestsAreServedInTurnAndASlotIsRefreshedOnlyWhileItHoldsTheWeapon) {
    auto first = WeaponCopy("rifle", true);
    auto second = WeaponCopy("rifle");
    BaseItemSlot& slot = Slot(first);
    combiner->StartChangeIconRoutine(first, &slot);
    // Both weapons are rifles and use the same pooled rig, so the first picture has to be finished
    // before the rig is set up for the second. Mixed up, the second would show the first one's
    // sight.
    combiner->StartChangeIconRoutine(second, &slot);
    EXPECT_EQ(combiner->PendingRequests(), 2u);
    // The player moves another weapon into the slot before the first icon is ready.
    auto other = WeaponCopy("long");
    slot.SetItem(other);
    Advance(0.2);
    // Both icons are made although the slot now holds neither weapon; only the slot's refresh is
    // left out, so the long weapon stays in it.
    EXPECT_EQ(combiner->PendingRequests(), 0u);
    EXPECT_EQ(slot.GetItem(), other);
    ASSERT_EQ(first->icon->name, "WeaponScreenshot");
    ASSERT_EQ(second->icon->name, "WeaponScreenshot");
    EXPECT_NE(first->icon, second->icon) << "each request has a picture of its own";
    EXPECT_EQ(PixelAt(*first->icon, 16, 12), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(*second->icon, 16, 12)[3], 0);
}

TEST_F(WeaponSpriteCombinerTest, AWaitedRequestEndsAlsoForAWeaponWithoutAnIconRigWhichKeepsItsIcon) {
    auto& waiter = scene_->CreateObject("Tooltip").AddComponent<IconWaiter>();
    auto weapon = WeaponCopy("norig");
    const auto icon = weapon->icon;
    // The awaited routine has to end even with no rig to picture, or the waiter would stay
    // suspended for good. The rifle afterwards shows that the combiner still serves requests.
    waiter.Wait(*combiner, weapon, nullptr);
    Advance(0.1);
    EXPECT_TRUE(waiter.done);
    EXPECT_EQ(weapon->icon, icon);

    auto rifle = WeaponCopy("rifle");
    waiter.done = false;
    waiter.Wait(*combiner, rifle, nullptr);
    Advance(0.1);
    EXPECT_TRUE(waiter.done);
    EXPECT_EQ(rifle->icon->name, "WeaponScreenshot");
}

TEST_F(WeaponSpriteCombinerTest, ASecondCombinerRemovesItself) {
    // Only the id is kept: the object is gone after the frame, and a reference to it would dangle.
    const auto second = engine::Instantiate("templates/icon_maker.json", *scene_).Id();
    Frame();
    EXPECT_EQ(engine::Object::Find(second), nullptr);
    EXPECT_EQ(WeaponSpriteCombiner::Instance(), combiner);
}

}  // namespace
}  // namespace greyfen
