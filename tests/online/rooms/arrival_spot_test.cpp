// Where a newcomer to a room stands: the given place while it is free, else beside it on walkable ground,
// clear of everyone already there.
#include "online/rooms/arrival_spot.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace greyfen {
namespace {

TEST(ArrivalSpotTest, TheFirstKeepsThePlaceAndEachLaterOneStandsBesideTheOthersOnTheGround) {
    const glm::vec2 bar{-45, 3};
    const auto anywhere = [](glm::vec2) { return true; };
    const auto notEast = [bar](glm::vec2 spot) { return spot.x <= bar.x; };  // a wall east of the place
    const auto nowhere = [](glm::vec2) { return false; };
    struct Case {
        std::string what;
        std::vector<glm::vec2> taken;
        std::function<bool(glm::vec2)> walkable;
        glm::vec2 spot;
    };
    const std::vector<Case> cases = {
        {"nobody there", {}, anywhere, bar},
        {"others, none on the place", {bar + glm::vec2(0, 2), bar + glm::vec2(-3, 0)}, anywhere, bar},
        {"one on the place", {bar + glm::vec2(0.2f, -0.3f)}, anywhere, bar + glm::vec2(2.0f, 0)},
        {"one on the place, a wall east", {bar}, notEast, bar + glm::vec2(-2.0f, 0)},
        {"the place and its east taken", {bar, bar + glm::vec2(2.0f, 0)}, anywhere, bar + glm::vec2(-2.0f, 0)},
        {"the first ring full",
         {bar, bar + glm::vec2(2.0f, 0), bar + glm::vec2(-2.0f, 0), bar + glm::vec2(0, 1.2f), bar + glm::vec2(0, -1.2f),
          bar + glm::vec2(2.0f, 1.2f), bar + glm::vec2(-2.0f, 1.2f), bar + glm::vec2(2.0f, -1.2f),
          bar + glm::vec2(-2.0f, -1.2f)},
         anywhere,
         bar + glm::vec2(4, 0)},
        {"no ground near", {bar}, nowhere, bar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 spot = ArrivalSpot(bar, c.taken, c.walkable);
        EXPECT_LT(glm::distance(spot, c.spot), 1e-4f) << spot.x << ", " << spot.y;
    }
}

TEST(ArrivalSpotTest, EveryoneWhoComesToOnePlaceStandsClearOfTheOthers) {
    // Twelve players of a full bar room arrive one after another at the bar's place.
    std::vector<glm::vec2> standing;
    for (int player = 0; player < 12; ++player)
        standing.push_back(ArrivalSpot({-45, 3}, standing, [](glm::vec2) { return true; }));
    for (std::size_t a = 0; a < standing.size(); ++a)
        for (std::size_t b = a + 1; b < standing.size(); ++b)
            EXPECT_GE(glm::distance(standing[a], standing[b]), kArrivalClearance) << a << " and " << b;
}

}  // namespace
}  // namespace greyfen
