#pragma once
// The ways through the sectors that the story's playthroughs walk, found by walking them: past what the walkers'
// ground does not know of (a wreck, a tractor) and round the bands that guard a road.
#include <glm/vec2.hpp>

namespace story::ways {

// --- The Reed Flats.
/// In front of the camp's supply crate, inside the area where a use opens it for the quest.
inline constexpr glm::vec2 kBeforeCrate{126.7f, -72.4f};
/// The open ground east of the bilge rats' pond.
inline constexpr glm::vec2 kFiringPlace{70, -50};
/// From the camp's west gate past the big tent and the birches that stand in a straight line's way, and south of
/// the car wreck at (90, -75), which stops a walk that comes back from the pond straight.
inline constexpr glm::vec2 kWayToThePond[] = {{110, -81}, {100, -78}, {86, -79}, {70, -70}};
/// The way east to the seeps, along the track south of the camp's wall.
inline constexpr glm::vec2 kEastTrack{140, -79};
inline constexpr glm::vec2 kSeeps{152, -79};
/// From the first camp to its warp point to the Ferry Fields, past the far crossing and down the east edge.
inline constexpr glm::vec2 kToTheFerryWarp[] = {{188, -112}, {202, -106}, {226, -110}, {234, -124}};
/// The track east out of the camp, south of its wall, and on past the seeps to the warp point of the road to the
/// Cinder Yards.
inline constexpr glm::vec2 kToTheYards[] = {{140, -79}, {200, -76}, {230, -74}};

// --- The Ferry Fields and the Listening Pines.
/// From the Ferry Fields camp to the ferry house in the south-east.
inline constexpr glm::vec2 kToTheFerry[] = {{60, -104}, {110, -112}, {150, -122}};
/// From the laboratory camp of the Listening Pines east through the station to the fallen dish.
inline constexpr glm::vec2 kToTheDish[] = {{-10, -76}, {40, -70}, {84, -64}, {98, -52}, {96, -42}};

// --- The Cinder Yards.
/// From where the road comes into the Cinder Yards east to the camp by the well.
inline constexpr glm::vec2 kIntoTheYards[] = {{-80, -80}, {-42, -80}};
/// From the trader by the camp's fire out of its east gate, south of the tent, which the walkers' ground does not
/// know of.
inline constexpr glm::vec2 kOutOfTheYardsCamp[] = {{-29.5f, -79}, {-16, -79}};
/// In front of the listening set's case by the brick shed in the Cinder Yards, south-east of the camp.
inline constexpr glm::vec2 kBeforeTheListeningSet{50, -105.2f};

// --- The Sunken Parish.
/// From where the road from the Cinder Yards comes into the Sunken Parish north up to the church hill.
inline constexpr glm::vec2 kUpToTheChurch[] = {{-70, -130}, {-88, -96}};
/// From the church hill east down to the middle street, where the drowned walk.
inline constexpr glm::vec2 kDownToTheStreet[] = {{-66, -98}, {-40, -96}, {-24, -97}};
/// From the parish's camp north past the graveyard to the foot of the dam, and the place before the valve
/// tower's hatch.
inline constexpr glm::vec2 kToTheTower[] = {{-80, -90}, {-50, -60}, {-36, -42}};
inline constexpr glm::vec2 kBeforeTheHatch{-30, -37.5f};
/// From the parish's camp east to the road into the Ashen Reach, north of the flooded blocks and the drowned's
/// streets.
inline constexpr glm::vec2 kToTheReach[] = {{-80, -90}, {-50, -65}, {0, -64},  {40, -64},
                                            {80, -64},  {100, -78}, {110, -94}};

// --- The Ashen Reach.
/// From where the road from the parish comes in through the red forest to the lone house.
inline constexpr glm::vec2 kToTheLoneHouse[] = {{-94, -84}, {-60, -50}, {-32, -27}};
/// From the lone house east toward the turbine hall, to where its wardens are within the rifle's reach, and the
/// place before the bypass valve in the hall's core.
inline constexpr glm::vec2 kToTheHall[] = {{-10, -40}, {32, -58}, {44, -57}};
inline constexpr glm::vec2 kBeforeTheValve{69, -45.5f};
/// From the lone house east to the turbine hall north of the open ground's hounds, by the fall-back place, to
/// where the wardens are within the rifle's reach.
inline constexpr glm::vec2 kRoundTheOpenGround[] = {{-20, -26}, {6, -30}, {10, -49}, {32, -58}, {44, -57}};
/// On the way back from the hall, out of the wardens' sight and off the open ground's hounds, where a character
/// worn down at the hall patches itself up.
inline constexpr glm::vec2 kFallBack{10, -49};

}  // namespace story::ways
