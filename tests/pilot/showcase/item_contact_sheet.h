#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace greyfen {
class Game;
class ItemDatabase;
}  // namespace greyfen

namespace pilot {

/// Pages that show every item template of the database: its icon in a bag slot, its shown name and its id,
/// so that the icons can be looked over side by side.
class ItemContactSheet {
public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 6;

    /// Reads the database of the run, or loads one of its own when no installer has made one.
    explicit ItemContactSheet(greyfen::Game& game);
    ~ItemContactSheet();

    int PageCount() const;
    /// Replaces the scenes after the lasting one by a scene that shows page `page` (from 0).
    void ShowPage(int page);

private:
    struct Entry {
        std::string id;
        std::string shownName;
        std::string rarity;
        std::shared_ptr<const engine::Sprite> icon;
    };

    greyfen::Game& game_;
    std::unique_ptr<greyfen::ItemDatabase> ownDatabase_;
    std::vector<Entry> entries_;
};

}  // namespace pilot
