#pragma once
// The whole game as one player plays it: a character made on the menu and taken through the story from the first
// talk by the fire to the ending, by the stick, the buttons and the windows alone. Each act is a stage of its own
// file and starts where the one before it left the character; nothing is prepared, given or reported for it.
#include "workshop.h"

#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>

#include <string>

namespace whole_game {

using story::json;

/// The name the player types on the menu.
inline constexpr const char* kName = "Fenwick";

class WholeGame : public workshop::Shelter {
protected:
    WholeGame() : Shelter("whole-game") {}

    /// The first card of an empty menu: a stalker, the class the creation offers first, with the typed name, into
    /// the Reed Flats' camp once the loading panel has gone.
    static void CreateTheCharacter(pilot::Pilot& pilot);

    /// The Reed Flats: Harrow's three quests, the crate, the rats by the pond and the walk to the seeps.
    static void FirstLight(pilot::Pilot& pilot);

    /// The Ferry Fields: the road to Nettle's camp and her brother found at the ferry house.
    static void FerryFields(pilot::Pilot& pilot);

    /// A home and the Cinder Yards: the bed and the bench in the shelter, Cask, his listening set and a pistol
    /// modified for him.
    static void NewHome(pilot::Pilot& pilot);

    /// The Sunken Parish: the sexton, the drowned of the middle street and the valve tower's hatch.
    static void SunkenParish(pilot::Pilot& pilot);

    /// The Ashen Reach: Orrin at the lone house and a warden of the plant at the turbine hall, with the sexton's
    /// rifle in the hands.
    static void AshenReach(pilot::Pilot& pilot);

    /// The bypass valve in the turbine hall's core, the last report to Orrin and the ending's reward.
    static void TheBypassValve(pilot::Pilot& pilot);

    /// With nothing attacking, a first aid kit (the army's first) when below `kKitUnder`, then what
    /// `GetReady` puts on.
    static void TendTheWounds(pilot::Pilot& pilot);
    static constexpr float kKitUnder = 40;

    /// Out of a radiation zone, the radiation binder against a large dose and iodine against a smaller one, as
    /// many as the bag holds and the dose asks; what the gauge shows below a tablet's worth is left.
    static void TakeTheDoseDown(pilot::Pilot& pilot);
    static constexpr float kBinderTakes = 40, kIodineTakes = 15;
    static constexpr int kMostDoses = 4;

    /// From the lone house east to the turbine hall round the hounds' ground, by the fall-back place, to where
    /// the wardens are within the rifle's reach.
    static void ToTheHall(pilot::Pilot& pilot);

    /// Out of the hall to the fall-back place, out of the wardens' sight and the hall's heat, the dose taken down
    /// and the wounds tended there, and home to the lone house armed by the way that came.
    static void FromTheHall(pilot::Pilot& pilot);

    /// Walks toward the nearest bot of that entity name until it stands `kInSight` away: near enough that it sees
    /// the character and comes, far enough that the rest of its band may not.
    static void ComeInSight(pilot::Pilot& pilot, const std::string& entity);
    static constexpr float kInSight = 16;

    /// Holds the place and fires at the bots of that entity name, a burst at a time, until one falls; false when
    /// none fell in the time. Bots shoot from afar: the character does not walk into their fire, but goes after one
    /// that has left the rifle's reach (`kInReach`), as a hurt bot does to heal. An item in use holds the fire for
    /// 4 s, so only a kit goes on in the fight, below `kKitUnder`; below `kFallBackBelow` with no kit left, the
    /// character falls back out of their sight to patch up.
    static bool StandAndShoot(pilot::Pilot& pilot, const std::string& entity, double timeout);
    static constexpr float kFallBackBelow = 55, kInReach = 20;

    /// Drags the weapon of that id from the bag onto the first main weapon cell, as a player does with a better
    /// rifle; the one it replaces goes into the bag.
    static void WieldFromTheBag(pilot::Pilot& pilot, const std::string& id);

    /// The road up from the Ferry Fields over the footbridge to the Listening Pines and Dr Marrow's camp.
    static void TheRoadToThePines(pilot::Pilot& pilot);

    /// The Listening Pines and home: the fallen dish and its hounds for Dr Marrow, and the shelter's hatch.
    static void TheDishAndHome(pilot::Pilot& pilot);

    /// Waits for the quest to be under way, as it is once the one before it is finished and the level allows.
    static void ExpectUnderWay(pilot::Pilot& pilot, const std::string& quest);

    /// What a player does before a road and after a fight, with nothing attacking: the rifle taken up and its
    /// magazine filled, and bandages put on while the character stands below `kReadyHealth` and the bag holds
    /// some.
    static void GetReady(pilot::Pilot& pilot);
    static constexpr float kReadyHealth = 80;

    /// Walks, armed, to within a rifle's reach of the nearest living creature of that entity name within the
    /// distance, as a hunter goes after a pack that keeps to its ground; false when none lives that near.
    static bool SeekOut(pilot::Pilot& pilot, const std::string& entity, float within);
    static constexpr float kWithinReach = 10;

    /// Out of the camp, if it stands in one, rifle in hand, by the way that the sector's walkers find to the warp
    /// point that leads to the scene, firing back at whatever attacks on the way, and through it once ready.
    static void JourneyTo(pilot::Pilot& pilot, const std::string& scene);

    /// Walks up to the trader of that entity name, speaks to him (asking a repairer for a trade) and buys that many
    /// of the item from his goods, a stack at a time by the amount dialog where he has a stack; then closes the
    /// window.
    static void Buy(pilot::Pilot& pilot, const std::string& trader, const std::string& item, int count);

    /// What the character holds of money, level and experience, for a failure's message.
    static std::string Standing(pilot::Pilot& pilot);
};

}  // namespace whole_game
