#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace greyfen {
class Game;
}

namespace pilot {

/// Pages that stand every prop template of the world side by side at its true size, on a strip of ground,
/// each with its name, so that the props can be looked over together and against a person's height.
class PropContactSheet {
public:
    /// World units across one page; the page shows 40 canvas pixels a unit.
    static constexpr float kPageWidth = 48;
    static constexpr float kPageHeight = 27;

    /// Builds every template once to learn its size, then lays the pages out.
    explicit PropContactSheet(greyfen::Game& game);

    int PageCount() const { return pageCount_; }
    /// Replaces the scenes after the lasting one by a scene that shows page `page` (from 0).
    void ShowPage(int page);

private:
    struct Entry {
        std::string file;
        std::string name;
        int page = 0;
        glm::vec2 foot{0, 0};  ///< where the pivot stands, in the page's world units (y up from the bottom)
        float cellCentre = 0;  ///< the middle of its cell, where its name is written
        float labelWidth = 0;  ///< the width of its cell
    };

    greyfen::Game& game_;
    std::vector<Entry> entries_;
    int pageCount_ = 0;
};

}  // namespace pilot
