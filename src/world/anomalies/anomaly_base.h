#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "model/items/item_enums.h"
#include "model/stats/stat_modifier.h"
#include "world/anomalies/anomaly_type.h"
#include "world/targets/i_interactable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct CallInfo;
struct NetPlayer;
class Animator;
class NetworkView;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace greyfen {

class Artifact;
class Character;
class Detector;
class Item;
class PlayerStats;

/// A place in a sector that hides one artifact. The player uses it with the detector in hands: a timed scan
/// either loses the artifact for good or finds it, drawing which one by the detector's rarity, the luck, the
/// perks and the sector's level; using a found artifact again opens the detector's capture game. Online the
/// copies of an anomaly keep in step through four unbuffered remote calls, so a later joiner sees it fresh.
class AnomalyBase : public engine::Component, public IInteractable {
public:
    static void Describe(engine::Schema<AnomalyBase>& schema);

    AnomalyBase();

    ::greyfen::InteractionType interactionType = ::greyfen::InteractionType::regular;
    /// Speed of the artifact in the capture game; every draw sets it.
    int artifactSpeed = 25;
    /// The Programmer perk's share of the last draw: 1 with it, else 0.
    int coefficient = 0;
    std::vector<std::shared_ptr<const Artifact>> commonArtifacts, rareArtifacts, legendArtifacts, mythArtifacts;
    /// Uniform from 0 to 24 when made; the spawn zone then gives its own.
    int Level = 0;
    ::greyfen::DamageType DamageType = ::greyfen::DamageType::physical;
    /// The damage that the capture game shows.
    float damage = 10;
    /// The artifact is gone, taken or lost, for good.
    bool IsArtifactCaptured = false;
    /// A capture game on this anomaly runs somewhere in the room.
    bool isCapturedByAnotherPlayer = false;
    /// A scan has found the artifact.
    bool isArtifactFound = false;
    ::greyfen::AnomalyType AnomalyType = ::greyfen::AnomalyType::Chemical;
    /// The interaction icon: the scan icon, then the artifact's icon once found, then emptyIcon.
    std::shared_ptr<const engine::Sprite> scanIcon;
    std::shared_ptr<const engine::Sprite> emptyIcon;
    /// Its flag "IsPulsing" is on while a capture game runs on this anomaly.
    engine::Ref<engine::Animator> animator;
    /// The artifact drawn for this anomaly, or none.
    std::shared_ptr<Artifact> artifact;
    /// Shows the artifact's icon over the anomaly while it is found.
    engine::Ref<engine::SpriteRenderer> artifactSprite;
    /// Every artifact this anomaly can hold (item templates).
    std::vector<std::shared_ptr<const Item>> artifacts;
    engine::Ref<engine::NetworkView> networkView;
    bool isTargeted = true;
    bool notInterractable = false;
    /// Put on the scanning character's move speed for the scan; an applied value of -1 holds it still.
    StatsSystem::StatModifierPtr overWeightSpeedModifier;

    /// The length of a scan, in seconds.
    static constexpr int kScanSeconds = 3;
    /// The charge that a first scan takes.
    static constexpr int kScanCharge = 15;
    /// A find is mythical only in a location of a higher level than this.
    static constexpr int kMythicalAboveLevel = 5;

    // --- IInteractable -----------------------------------------------------------------------------------------
    /// Starts the scan with that character, unless a scan of this anomaly runs.
    void Use(Character* sender) override;
    bool NotInterractable() const override { return notInterractable; }
    void SetNotInterractable(bool value) override { notInterractable = value; }
    std::shared_ptr<const engine::Sprite> InteractIcon() const override { return scanIcon; }
    ::greyfen::InteractionType InteractionType() const override { return interactionType; }
    void SetInteractionType(::greyfen::InteractionType value) override { interactionType = value; }
    /// An anomaly has no second action.
    void SecondAction() override;
    glm::vec2 GetPosition() const override;
    engine::SceneObject& TargetObject() const override { return Owner(); }
    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool value) override { isTargeted = value; }
    int Priority() const override { return 1; }

    void Initialize(int level) { Level = level; }
    /// Sorts `artifacts` into the four rarity lists; other rarities go into none.
    void FillRarityLists();
    /// The draw of a found artifact; sets the speed of its rarity. The argument is not read: the sector's level
    /// comes from the current location.
    std::shared_ptr<const Artifact> DropChance(int locationLevel);
    /// Sets the speed; online every copy of the anomaly gets it.
    void SetArtifactSpeed(int speed);
    /// Empties the anomaly here: the icon becomes emptyIcon.
    void SetIsArtifactCaptured(bool captured);
    /// The end of a capture game: releases this anomaly when this client was capturing it.
    void DeactivateArtifact();
    /// Makes the artifact the element of `artifacts` at that index.
    void SyncRandomArtifact(int index);
    void OnButtonUp() {}
    /// Whether a scan of this anomaly runs.
    bool IsScanning() const { return scanRoutine.Running(); }
    /// Whether this client's capture game is about this anomaly.
    bool IsCapturingHere() const { return capturingHere; }

    // --- Remote calls: every copy of the anomaly ---------------------------------------------------------------
    /// "SyncArtifact": the anomaly holds a fresh copy of that artifact, found; an id that names no artifact is
    /// ignored.
    void SyncArtifact(const std::string& id);
    /// "SyncArtifactSpeed".
    void SyncArtifactSpeed(int speed) { artifactSpeed = speed; }
    /// "SyncIsBeingCaptured", also made here directly: the flag and the pulse.
    void SyncIsBeingCaptured(bool captured);
    /// "SyncIsBeingCaptured" as the room delivers it: the sender is remembered as the capturer, so that the
    /// anomaly is free again when that player leaves in the middle of the game.
    void SyncIsBeingCapturedBy(bool captured, const engine::CallInfo& info);
    /// "SyncCaptured": emptied for good.
    void SyncCaptured();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Scan(engine::Ref<Character> sender);
    bool Online() const;
    void LoseArtifact();
    void OnPlayerLeftRoom(const engine::NetPlayer& player);
    void ShowFound(std::shared_ptr<Artifact> found);
    /// The speed of a rarity's artifacts and the pick from its list.
    std::shared_ptr<const Artifact> Pick(const std::vector<std::shared_ptr<const Artifact>>& list, int speed);

    engine::RoutineHandle scanRoutine;
    bool capturingHere = false;
    int capturer_ = 0;
};

/// The chemical anomaly; its class is what the anomaly pool matches on.
class ChemicalAnomaly final : public AnomalyBase {
public:
    static void Describe(engine::Schema<ChemicalAnomaly>& schema) { schema.Inherit<AnomalyBase>(); }
};

class ElectricAnomaly final : public AnomalyBase {
public:
    static void Describe(engine::Schema<ElectricAnomaly>& schema) { schema.Inherit<AnomalyBase>(); }
};

class GravitationalAnomaly final : public AnomalyBase {
public:
    static void Describe(engine::Schema<GravitationalAnomaly>& schema) { schema.Inherit<AnomalyBase>(); }
};

}  // namespace greyfen
