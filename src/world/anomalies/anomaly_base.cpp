/*
 * Runs an anomaly from the first scan to the end of its capture game. Use starts the Scan routine,
 * which checks the detector, waits, and then loses the artifact, draws one through DropChance or,
 * when one was found earlier, opens the game. Online the results travel as remote calls whose
 * handlers set the state of each copy; offline the same state is set directly. The flags for
 * captured and being captured are read before the wait and again after it, since other players can
 * change them meanwhile. The end of the game comes back as an event to DeactivateArtifact.
 */
#include "world/anomalies/anomaly_base.h"

#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "core/helpers/rounding.h"
#include "core/log/game_log.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "engine/animation/animator.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "model/items/artifact.h"
#include "model/items/detector.h"
#include "model/items/item_database.h"
#include "model/stats/attribute.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/perks/perk_controller.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"

#include <fmt/format.h>

#include <stdexcept>

namespace greyfen {
namespace {

using Tier = RarityConfig::RarityType;

constexpr int kLoseChance = 30;
constexpr int kFoundDurabilityCost = 10;
constexpr float kFoundStaminaCost = 2;
constexpr const char* kPulsing = "IsPulsing";

// Null both when there is no active tool and when the item held is not a detector.
std::shared_ptr<Detector> DetectorInHands() {
    ActiveTool* tool = ActiveTool::Singleton();
    return tool ? std::dynamic_pointer_cast<Detector>(tool->GetItem()) : nullptr;
}

// Takes a pointer to the perk's flag, so one helper serves every perk; without a controller no
// perk counts.
bool HasPerk(bool PerkController::*flag) {
    const PerkController* perks = PerkController::Instance();
    return perks && perks->*flag;
}

void LogScanLost() { GameLog::RegNewLog("<color=red>" + L::Localize("JEvents.ScanningLose")); }

/// Holds the scanning character still while it lives; the modifier comes off however the scan ends.
class SpeedHold {
public:
    SpeedHold(PlayerStats* stats, StatsSystem::StatModifierPtr modifier)
        : stats_(stats), modifier_(std::move(modifier)) {
        if (stats && modifier_ && stats->MoveSpeed()) stats->MoveSpeed()->AddModifier(modifier_);
    }
    // A copy would take the same modifier off a second time.
    SpeedHold(const SpeedHold&) = delete;
    SpeedHold& operator=(const SpeedHold&) = delete;
    ~SpeedHold() { Release(); }

    // Clearing the reference makes a second call do nothing: Scan releases after the wait, and the
    // destructor calls this again.
    void Release() {
        PlayerStats* stats = stats_.Get();
        if (stats && modifier_ && stats->MoveSpeed()) stats->MoveSpeed()->RemoveModifier(*modifier_);
        stats_ = nullptr;
    }

private:
    engine::Ref<PlayerStats> stats_;
    StatsSystem::StatModifierPtr modifier_;
};

}  // namespace

void AnomalyBase::Describe(engine::Schema<AnomalyBase>& schema) {
    schema.Optional("interactionType", &AnomalyBase::interactionType);
    schema.Optional("artifactSpeed", &AnomalyBase::artifactSpeed);
    schema.Optional("DamageType", &AnomalyBase::DamageType);
    schema.Optional("damage", &AnomalyBase::damage);
    schema.Optional("AnomalyType", &AnomalyBase::AnomalyType);
    schema.Optional("scanIcon", &AnomalyBase::scanIcon);
    schema.Optional("emptyIcon", &AnomalyBase::emptyIcon);
    schema.Optional("animator", &AnomalyBase::animator);
    schema.Optional("artifactSprite", &AnomalyBase::artifactSprite);
    schema.Optional("artifacts", &AnomalyBase::artifacts);
    schema.Optional("NotInterractable", &AnomalyBase::notInterractable);
    schema.Optional("overWeightSpeedModifier", &AnomalyBase::overWeightSpeedModifier);
    schema.Remote("SyncArtifact", &AnomalyBase::SyncArtifact);
    schema.Remote("SyncArtifactSpeed", &AnomalyBase::SyncArtifactSpeed);
    // The remote name leads to the variant that receives the sender; the offline path calls
    // SyncIsBeingCaptured, which has none.
    schema.Remote("SyncIsBeingCaptured", &AnomalyBase::SyncIsBeingCapturedBy);
    schema.Remote("SyncCaptured", &AnomalyBase::SyncCaptured);
}

AnomalyBase::AnomalyBase()
    : overWeightSpeedModifier(
          std::make_shared<StatsSystem::StatModifier>(-100.0f, StatsSystem::StatModType::PercentAdd)) {}

void AnomalyBase::OnCreate() { Level = Dice::Rnd(0, 25); }

void AnomalyBase::OnEnable() {
    GlobalEvents::OnDetectorGameEnded.Add(this, &AnomalyBase::DeactivateArtifact);
    if (engine::RoomService* rooms = engine::RoomService::Find())
        rooms->OnPlayerLeftRoom.Add(this, &AnomalyBase::OnPlayerLeftRoom);
}

void AnomalyBase::OnDisable() {
    GlobalEvents::OnDetectorGameEnded.Remove(this, &AnomalyBase::DeactivateArtifact);
    if (engine::RoomService* rooms = engine::RoomService::Find())
        rooms->OnPlayerLeftRoom.Remove(this, &AnomalyBase::OnPlayerLeftRoom);
}

void AnomalyBase::Start() {
    networkView = Owner().GetComponent<engine::NetworkView>();
    FillRarityLists();
}

// True only with a network view present, so callers use networkView after it without a check of
// their own.
bool AnomalyBase::Online() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom() && networkView;
}

glm::vec2 AnomalyBase::GetPosition() const { return Owner().Position(); }

void AnomalyBase::SecondAction() { throw std::logic_error("an anomaly has no second action"); }

void AnomalyBase::FillRarityLists() {
    // Clearing first lets the method run again without doubling the entries.
    for (auto* list : {&commonArtifacts, &rareArtifacts, &legendArtifacts, &mythArtifacts}) list->clear();
    for (const auto& item : artifacts) {
        auto found = std::dynamic_pointer_cast<const Artifact>(item);
        if (!found) continue;
        switch (found->rarityType) {
            case Tier::Common:
                commonArtifacts.push_back(found);
                break;
            case Tier::Rare:
                rareArtifacts.push_back(found);
                break;
            case Tier::Legend:
                legendArtifacts.push_back(found);
                break;
            case Tier::Mythical:
                mythArtifacts.push_back(found);
                break;
            default:
                break;
        }
    }
}

// --- The scan ------------------------------------------------------------------------------------------------

void AnomalyBase::Use(Character* sender) {
    // A second use during the wait is dropped, so a running scan is neither restarted nor charged
    // twice.
    if (scanRoutine.Running()) return;
    scanRoutine = StartRoutine(Scan(engine::Ref<Character>(sender)));
}

// A coroutine with one wait. What comes before the wait decides whether a scan may start and takes
// the charge; what comes after it decides the outcome. An early exit after the charge was taken
// does not give it back.
engine::Routine AnomalyBase::Scan(engine::Ref<Character> sender) {
    std::shared_ptr<Detector> detector = DetectorInHands();
    if (!detector) {
        GameLog::RegNewLog(L::Localize("DescWords.NoDetector"));
        co_return;
    }
    if (isCapturedByAnotherPlayer) co_return;
    if (IsArtifactCaptured) {
        LogScanLost();
        co_return;
    }
    // Remembered from before the wait: it later decides between reloading and opening the game.
    const std::shared_ptr<Item> battery = detector->Battery();
    if (detector->Durability <= 0) co_return;
    // Only a scan for an unfound artifact costs charge. From 40 the first leaves 25, the second
    // 10, and a third is refused with 10% in the log. The Geek perk spares the cost, but the
    // charge must still reach 15. Once the artifact is found, a low charge no longer stops the
    // scan.
    if (detector->Charge >= kScanCharge) {
        if (!isArtifactFound && !HasPerk(&PerkController::HasGeekPerk)) detector->Charge -= kScanCharge;
    } else if (!isArtifactFound) {
        GameLog::RegNewLog(fmt::format("{} ({}%)", L::Localize("DescWords.LowCharge"), detector->Charge));
        co_return;
    }

    Character* scanner = sender.Get();
    SpeedHold hold(scanner ? scanner->Stats() : nullptr, overWeightSpeedModifier);
    // The progress bar and the shooting block get the same length as the wait below.
    GlobalEvents::SendStartProgressBar(kScanSeconds);
    GlobalEvents::SendOnCantShoot(kScanSeconds, true);
    SoundManager::PlaySoundNotSync("DetectorScanning");

    co_await engine::Seconds(kScanSeconds);
    // Gives the character its speed back before the outcome is worked out; exits during the wait
    // rely on the destructor instead.
    hold.Release();

    // Others may have taken the anomaly or emptied it during the wait: ask again, as at the start.
    if (isCapturedByAnotherPlayer) co_return;
    if (IsArtifactCaptured) {
        LogScanLost();
        co_return;
    }

    // The roll counts only while nothing has been found, so scanning a found artifact again cannot
    // lose it.
    const bool lost = Dice::Fortune(kLoseChance);
    if (lost && !isArtifactFound) {
        LoseArtifact();
        co_return;
    }
    // Asked for again because the player may have changed tools during the wait. The durability
    // cost falls on the detector held now. With none in hands nothing is drawn, and the scan ends
    // without a find.
    std::shared_ptr<Detector> inHands = DetectorInHands();
    if (inHands && !isArtifactFound) {
        const std::shared_ptr<const Artifact> drawn = DropChance(0);
        if (!drawn) {
            // Nothing this anomaly holds could be drawn: it has nothing to give.
            LoseArtifact();
            co_return;
        }
        // Online only the id travels, and each copy of the anomaly builds its own artifact from
        // the item database. Offline a copy of the template is shown, which leaves the shared
        // template untouched.
        if (Online())
            networkView->Call("SyncArtifact", engine::protocol::CallTarget::all, drawn->ID());
        else
            ShowFound(std::dynamic_pointer_cast<Artifact>(drawn->GetCopy()));
        SoundManager::PlaySoundNotSync("Detected");
        inHands->DurabilityControl(-static_cast<float>(kFoundDurabilityCost));
        if (PlayerStats* stats = PlayerStats::Instance(); stats && stats->stamina)
            stats->stamina->ChangeCurrentValue(-kFoundStaminaCost);
        co_return;
    }
    // Reached when the artifact was found earlier or no detector is in hands any more. A detector
    // that had no battery at the start is reloaded instead of opening the game, so the player has
    // to use the anomaly again.
    if (!battery) {
        if (inHands) inHands->Reload();
        co_return;
    }
    if (!isArtifactFound || !artifact) co_return;
    // The game opens only for the detector that began the scan, still in the hands of a living player.
    const PlayerStats* stats = scanner ? scanner->Stats() : PlayerStats::Instance();
    if (inHands != detector || !scanner || (stats && stats->IsDead)) co_return;
    // Set before the game is announced, because DeactivateArtifact releases only an anomaly that
    // has this flag.
    capturingHere = true;
    if (Online()) networkView->Call("SyncIsBeingCaptured", engine::protocol::CallTarget::all, true);
    SoundManager::PlaySound("DetectorScanning");
    GlobalEvents::SendOnDetectorGameStarted(artifact.get(), this);
    // Needed offline, where no SyncIsBeingCaptured call turns the pulse on.
    if (engine::Animator* pulse = animator.Get()) pulse->SetBool(kPulsing, true);
}

void AnomalyBase::LoseArtifact() {
    if (Online()) networkView->Call("SyncCaptured", engine::protocol::CallTarget::all);
    LogScanLost();
    // Set here as well as through the remote call, so the anomaly is also emptied offline.
    IsArtifactCaptured = true;
    scanIcon = emptyIcon;
}

void AnomalyBase::ShowFound(std::shared_ptr<Artifact> found) {
    // An emptied anomaly stays empty, also when a late find of another player arrives.
    if (!found || IsArtifactCaptured) return;
    // The parameter is empty after the move, so the lines below read the member.
    artifact = std::move(found);
    isArtifactFound = true;
    scanIcon = artifact->Icon();
    if (engine::SpriteRenderer* sprite = artifactSprite.Get()) {
        sprite->SetSprite(artifact->Icon());
        sprite->Owner().SetActive(true);
    }
}

// --- The draw ------------------------------------------------------------------------------------------------

std::shared_ptr<const Artifact> AnomalyBase::Pick(const std::vector<std::shared_ptr<const Artifact>>& list, int speed) {
    // The speed goes out during the draw, before Scan sends the artifact's id.
    SetArtifactSpeed(speed);
    // Rnd leaves out its upper bound: a list of three gives index 0, 1 or 2. The list must not be
    // empty, which DropChance checks before each call.
    return list[static_cast<std::size_t>(Dice::Rnd(0, static_cast<int>(list.size())))];
}

// Chooses a rarity by the detector held, then an artifact from that rarity's list. The rolls run
// from the rarest down, each made only when the one before it failed. With luck 12 and the
// Programmer perk, a legend detector rolls Fortune(6) for Legend, since 20 / 3 drops the
// remainder, then Fortune(50) for Rare, and otherwise stays at Common.
std::shared_ptr<const Artifact> AnomalyBase::DropChance(int) {
    coefficient = HasPerk(&PerkController::HasProgrammerPerk) ? 1 : 0;
    const int p = coefficient;
    const PlayerStats* stats = PlayerStats::Instance();
    // The fraction of the luck is dropped; without stats it counts as 0.
    const int luck = stats && stats->luck ? TruncateToInt(stats->luck->Value()) : 0;
    const std::shared_ptr<Detector> detector = DetectorInHands();
    const Tier rarity = detector ? detector->rarityType : Tier::Common;
    const CurrentLocationManager* locations = CurrentLocationManager::Instance();
    const int sectorLevel = locations && locations->CurrentLocation ? locations->CurrentLocation->locationLevel : 0;

    Tier outcome = Tier::Common;
    switch (rarity) {
        case Tier::Rare:
            if (Dice::Fortune(luck + p + 22)) outcome = Tier::Rare;
            break;
        case Tier::Legend:
            if (Dice::Fortune((luck + p + 7) / 3))
                outcome = Tier::Legend;
            else if (Dice::Fortune(luck + p + 37))
                outcome = Tier::Rare;
            break;
        case Tier::Mythical:
        case Tier::Unique:
            // Luck does not help here: the chance passed is 1, or 2 with the Programmer perk, and
            // the location's level must be at least 6. When either condition fails, the Legend
            // roll follows.
            if (Dice::Fortune(p + 1) && sectorLevel > kMythicalAboveLevel)
                outcome = mythArtifacts.empty() ? Tier::Legend : Tier::Mythical;
            else if (Dice::Fortune(luck + p + 7))
                outcome = Tier::Legend;
            else if (Dice::Fortune(luck + p + 57))
                outcome = Tier::Rare;
            break;
        default:
            break;
    }
    // A rarity whose list is empty gives the next lower one that has artifacts.
    const std::pair<const std::vector<std::shared_ptr<const Artifact>>*, int> tiers[] = {
        {&commonArtifacts, 25}, {&rareArtifacts, 60}, {&legendArtifacts, 90}, {&mythArtifacts, 120}};
    // The table is indexed by the enum's value, so its order must match Common, Rare, Legend,
    // Mythical counted from 0. A Legend outcome with empty legend and rare lists gives a common
    // artifact at speed 25.
    for (int tier = static_cast<int>(outcome); tier >= 0; --tier)
        if (!tiers[tier].first->empty()) return Pick(*tiers[tier].first, tiers[tier].second);
    // Nothing was found at or below the outcome, so the lowest rarity that has artifacts is used.
    // An anomaly holding only legend ones gives one of them, at speed 90, even on a Common
    // outcome.
    for (const auto& [list, speed] : tiers)
        if (!list->empty()) return Pick(*list, speed);
    // Reached only when all four lists are empty; Scan then treats the artifact as lost.
    return nullptr;
}

void AnomalyBase::SetArtifactSpeed(int speed) {
    artifactSpeed = speed;
    if (Online()) networkView->Call("SyncArtifactSpeed", engine::protocol::CallTarget::all, speed);
}

void AnomalyBase::SyncRandomArtifact(int index) {
    // An index outside the list changes nothing, and neither does an item that is not an artifact.
    if (index < 0 || index >= static_cast<int>(artifacts.size())) return;
    if (auto found = std::dynamic_pointer_cast<const Artifact>(artifacts[static_cast<std::size_t>(index)]))
        artifact = std::dynamic_pointer_cast<Artifact>(found->GetCopy());
}

// --- Capture and its end -------------------------------------------------------------------------------------

void AnomalyBase::SetIsArtifactCaptured(bool captured) {
    scanIcon = emptyIcon;
    // Changes this copy only; no remote call is made.
    IsArtifactCaptured = captured;
}

void AnomalyBase::DeactivateArtifact() {
    // Every anomaly hears of every game's end; only the one this client was capturing is released.
    if (!capturingHere) return;
    // Cleared first, so another end event finds nothing left to release.
    capturingHere = false;
    if (Online())
        networkView->Call("SyncIsBeingCaptured", engine::protocol::CallTarget::all, false);
    else
        SyncIsBeingCaptured(false);
}

// --- Remote calls --------------------------------------------------------------------------------------------

void AnomalyBase::SyncArtifact(const std::string& id) {
    // The cast gives null both for a missing item and for one that is not an artifact.
    auto found = std::dynamic_pointer_cast<Artifact>(ItemDatabase::GetItemCopy(id));
    if (!found) {
        engine::Log::Warning("[AnomalyBase] {}: no artifact of that id; the anomaly stays as it is", Owner().Name());
        return;
    }
    ShowFound(std::move(found));
}

void AnomalyBase::SyncIsBeingCapturedBy(bool captured, const engine::CallInfo& info) {
    SyncIsBeingCaptured(captured);
    // 0 stands for no capturer, and OnPlayerLeftRoom tests for it.
    capturer_ = captured ? info.sender : 0;
}

void AnomalyBase::OnPlayerLeftRoom(const engine::NetPlayer& player) {
    // Nobody else would ever end the game of a player who left in the middle of it.
    if (!isCapturedByAnotherPlayer || capturer_ == 0 || player.number != capturer_) return;
    // A local change is enough, since each enabled copy listens for the departure itself.
    SyncIsBeingCaptured(false);
}

// Keeps flag, pulse and capturer together: a release also forgets who was capturing, so that
// player's later departure has no effect here.
void AnomalyBase::SyncIsBeingCaptured(bool captured) {
    if (!captured) capturer_ = 0;
    isCapturedByAnotherPlayer = captured;
    if (engine::Animator* pulse = animator.Get()) pulse->SetBool(kPulsing, captured);
}

// Hides the sprite but leaves `artifact` and isArtifactFound as they were; IsArtifactCaptured
// alone is what stops further scans and late finds.
void AnomalyBase::SyncCaptured() {
    scanIcon = emptyIcon;
    IsArtifactCaptured = true;
    if (engine::SpriteRenderer* sprite = artifactSprite.Get()) sprite->Owner().SetActive(false);
}

}  // namespace greyfen
