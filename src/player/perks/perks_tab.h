#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class SettingsStore;
}  // namespace engine

namespace greyfen {

class PerkSlot;
class PlayerStats;

/// The perk window: the list of every perk of the game, one list slot a perk, and the active slots whose perks
/// take effect. Three groups of active slots stay covered until the character reaches their levels (or the
/// stored state of the group says "Open"). The learned perks and the active slots are kept in the character's
/// record; the groups' states in the settings under "prematureSlot", the group's number and the character's name.
class PerksTab final : public engine::Component {
public:
    static void Describe(engine::Schema<PerksTab>& schema);

    /// The newest window; nullptr when there is none.
    static PerksTab* Singleton() { return singleton_.Get(); }

    /// The active slots, in order.
    std::vector<engine::Ref<PerkSlot>> activePerks;
    /// The list slots, in order; each holds a perk.
    std::vector<engine::Ref<PerkSlot>> allPerks;
    /// The groups of high-level active slots, and the covers shown while each is locked.
    std::vector<engine::Ref<engine::SceneObject>> highLevelSlots;
    std::vector<engine::Ref<engine::SceneObject>> blockPanels;
    /// Each group's state, "Open" or "Closed": authored, then loaded from the settings.
    std::vector<std::string> prematureSlots;
    /// A price per group; nothing charges it.
    std::vector<int> prematureSlotsPrices;
    /// The character levels that open the groups, in group order.
    std::vector<int> levelThresholds{30, 50, 70};

    void Init(PlayerStats* playerStats);
    /// Each group's state from the settings, when stored.
    void LoadPrematureSlots();
    /// The learned flags of the list from the current record; without a stored list every perk is unlearned.
    void LoadPerks();
    /// The active slots from the current record: a stored key puts that list perk (learned) into the slot, ""
    /// leaves it empty.
    void LoadActivePerks();
    /// Uncovers every group whose level the character has reached or whose state is "Open"; never covers one.
    void CheckRequired();
    void SavePrematureSlots();
    /// The learned list, the active slots and the free skill points into the record, then one write.
    void SavePerks();
    /// Empties every active slot.
    void ResetPerks();
    /// Empties the active slots and unlearns every perk; no point comes back and nothing is saved.
    void ResetALLPerks();
    /// The skill points that the learned perks of the list cost.
    int CalculatePoints() const;
    /// One record (key, learned) per list slot, in order.
    std::vector<SessionData::PerkData> GetPerksData() const;
    /// The first group that is still "Closed", looked up only: buying a group early is not offered.
    void OpenSlotPremature();
    void TryOpenSlotPremature(int slotNum);

    /// The keys of the perks that the active slots hold, into the stat block, so that PlayerStats::CheckPerk
    /// answers for them.
    void PublishActivePerks();

    PlayerStats* Stats() const;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPauseOrResume();
    engine::SettingsStore* Settings() const;
    std::string PrematureKey(std::size_t group) const;

    engine::Ref<PlayerStats> playerStats_;
    engine::SettingsStore* settings_ = nullptr;
    static inline engine::Ref<PerksTab> singleton_;
};

}  // namespace greyfen
