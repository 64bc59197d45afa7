#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "model/items/equipable_modifier.h"

namespace greyfen {

class CharacterInventory;
class PlayerStats;

/// Caches which perks with coded effects are active, recomputed whenever the active perks change, holds the
/// values those perks apply, and applies the one effect of its own: the Camel perk's carry-weight modifier.
/// One per game scene: a second controller destroys itself.
class PerkController final : public engine::Component {
public:
    static void Describe(engine::Schema<PerkController>& schema);

    /// The controller of the game scene, or nullptr.
    static PerkController* Instance() { return instance_.Get(); }

    /// Stores the inventory whose weight the Camel perk changes.
    void Init(CharacterInventory* inventory);
    /// Each flag becomes PlayerStats::CheckPerk of its key; then the Survivor bonus of the maximum health
    /// follows whether "Survivor" is active.
    void CheckPerks();
    /// Adds the Camel modifier to its stat while "Camel" is active and takes it off otherwise; then the
    /// inventory weighs its load again.
    void SetCamelPerk();
    /// Raises GlobalEvents::OnActivePerkChanged.
    void CheckPerksOnStart();

    bool HasUnpretentiousPerk = false;
    bool HasMetabolicPerk = false;
    bool HasLiquidatorPerk = false;
    bool HasGeekPerk = false;
    bool HasProgrammerPerk = false;
    bool HasSniperPerk = false;
    /// Health added by each regenerating health tick with Metabolic.
    float MetabolicHealthBuff = 2.5f;
    /// Radiation change of each one-second radiation tick with Liquidator.
    float MetabolicRadiationBuff = -3;

    /// The Camel perk's stat and flat modifier (authored: the carry weight).
    EquipableModifier CamelModifier;
    /// The Camel modifier is applied.
    bool isAlreadyModified = false;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    PlayerStats* Stats() const;
    CharacterInventory* Inventory() const;

    engine::Ref<PlayerStats> playerStats_;
    engine::Ref<CharacterInventory> characterInventory_;
    static inline engine::Ref<PerkController> instance_;
};

}  // namespace greyfen
