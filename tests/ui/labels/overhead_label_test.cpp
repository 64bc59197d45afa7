// The label over the people of the sectors (camp stalkers, traders, armed bots) holds every name that they can be
// given, with its faction's line, at the label's own font size: no name is shrunk, cut or wrapped past its room;
// a trader's name is his own sector's alone; and no drawn name is that of one of the story's people or of a trader.
#include "engine/assets/asset_store.h"
#include "engine/render/text/font.h"
#include "engine/render/text/rich_text.h"
#include "engine/render/text/text_layout.h"
#include "npc/name_getter.h"
#include "npc/spawn/npc_factory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace greyfen {
namespace {

const std::string kContent = GREYFEN_CONTENT_DIR;

nlohmann::json Read(const std::string& path) {
    std::ifstream file(kContent + "/" + path);
    return nlohmann::json::parse(file);
}

/// Every text of the shown language's files that the label may show.
std::map<std::string, std::string> Texts() {
    std::map<std::string, std::string> texts;
    for (const char* file : {"texts/English/names.json", "texts/English/factions.json", "texts/English/trade.json"}) {
        const nlohmann::json table = Read(file);
        for (const auto& [key, value] : table.items()) texts[key] = value.get<std::string>();
    }
    return texts;
}

const nlohmann::json& Child(const nlohmann::json& object, const std::string& name) {
    for (const auto& child : object.at("children"))
        if (child.at("name") == name) return child;
    throw std::runtime_error("no child " + name);
}

const nlohmann::json& Component(const nlohmann::json& object, const std::string& type) {
    for (const auto& component : object.at("components"))
        if (component.at("type") == type) return component;
    throw std::runtime_error("no " + type);
}

/// The trader's name key of a template, following its bases; empty for one that trades nothing.
std::string TraderNameCode(const std::string& path) {
    const nlohmann::json file = Read(path);
    for (const auto& component : file.value("components", nlohmann::json::array()))
        if (component.at("type") == "TraiderNPC" && component.contains("TraiderNameCode"))
            return component.at("TraiderNameCode");
    return file.contains("base") ? TraderNameCode(file.at("base")) : std::string();
}

/// Every template that a content file places, and those that the placed ones place in turn.
void Placed(const nlohmann::json& node, std::set<std::string>& found) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if ((key == "prefab" || key == "template") && value.is_string()) {
                if (found.insert(value).second) Placed(Read(value), found);
            } else {
                Placed(value, found);
            }
        }
    } else if (node.is_array()) {
        for (const auto& value : node) Placed(value, found);
    }
}

class OverheadLabelTest : public testing::Test {
protected:
    OverheadLabelTest() : assets_(kContent) { engine::Font::RegisterLoader(assets_); }

    engine::AssetStore assets_;
    std::map<std::string, std::string> texts_ = Texts();
};

/// The room of a text whose rectangle, with the fields that a using template changes over it, lies in the canvas.
glm::vec2 RoomOf(nlohmann::json rect, const nlohmann::json& over, glm::vec2 canvas) {
    rect.update(over);
    const auto value = [&](const char* key, int axis, float fallback) {
        return rect.contains(key) ? rect.at(key)[axis].get<float>() : fallback;
    };
    return {(value("anchorMax", 0, 0.5f) - value("anchorMin", 0, 0.5f)) * canvas.x + value("size", 0, 0),
            (value("anchorMax", 1, 0.5f) - value("anchorMin", 1, 0.5f)) * canvas.y + value("size", 1, 0)};
}

/// What a template that places the label, or the base that it takes its children from, writes over its name's
/// rectangle.
nlohmann::json NameRectOver(const std::string& path) {
    const nlohmann::json user = Read(path);
    if (!user.contains("children"))
        return user.contains("base") ? NameRectOver(user.at("base")) : nlohmann::json::object();
    for (const auto& child : user.at("children"))
        if (child.value("template", "") == "templates/characters/overhead_label.json" && child.contains("children"))
            for (const auto& component : Child(child, "Name").at("components"))
                if (component.at("type") == "UiRect") return component;
    return nlohmann::json::object();
}

TEST_F(OverheadLabelTest, EveryNameItsPeopleAreGivenFitsAtTheLabelsFontSize) {
    const nlohmann::json label = Read("templates/characters/overhead_label.json");
    const nlohmann::json& size = Component(label, "Canvas").at("size");
    const glm::vec2 canvas{size[0].get<float>(), size[1].get<float>()};
    const nlohmann::json& name = Child(label, "Name");
    const nlohmann::json& text = Component(name, "UiText");
    const auto font = assets_.Get<engine::Font>(text.at("font").get<std::string>());
    auto localize = [&](const std::string& key) {
        const auto found = texts_.find(key);
        return found == texts_.end() ? key : found->second;
    };
    auto expectFits = [&](const std::vector<engine::TextRun>& runs, glm::vec2 room, const std::string& shown) {
        engine::TextOptions options;
        options.size = text.at("size");
        options.width = room.x;
        const engine::TextLayout layout = engine::LayoutText(*font, runs, options);
        EXPECT_FALSE(layout.wordsCut) << shown;
        EXPECT_LE(layout.width, room.x) << shown;
        EXPECT_LE(layout.height, room.y) << shown;
    };
    auto width = [&](const std::string& shown) {
        engine::TextOptions options;
        options.size = text.at("size");
        return engine::MeasureText(*font, engine::LiteralText(shown), options).x;
    };

    // Of each faction's names, the widest first and second part together: wrapping goes by words, so no other
    // pair needs more room.
    const glm::vec2 room = RoomOf(Component(name, "UiRect"), nlohmann::json::object(), canvas);
    for (const char* faction :
         {"Neutrals", "Military", "Bandits", "Mercenaries", "Organization", "Duty", "Freedom", "Scientists"}) {
        SCOPED_TRACE(faction);
        std::string widestFirst, widestSecond;
        for (int n = 0; n <= 38; ++n)
            for (int m = 0; m <= 38; ++m) {
                const std::vector<std::string> keys = NameGetter::NameKeys(faction, n, m);
                if (texts_.count(keys[0]) && width(localize(keys[0])) > width(widestFirst))
                    widestFirst = localize(keys[0]);
                if (keys.size() > 1 && texts_.count(keys[1]) && width(localize(keys[1])) > width(widestSecond))
                    widestSecond = localize(keys[1]);
            }
        ASSERT_FALSE(widestFirst.empty());
        const std::string shown = localize(std::string("Fractions.") + faction) + "\n" + widestFirst +
                                  (widestSecond.empty() ? "" : " " + widestSecond);
        expectFits(engine::LiteralText(shown), room, shown);
    }

    // A trader's coloured title over his name, under his faction's line: the title that the factory gives, in the
    // room that his own label gives it.
    const std::pair<const char*, const char*> traders[] = {
        {"Traders.Depot", "templates/characters/npcs/camp_trader.json"},
        {"Traders.FerryStore", "templates/characters/npcs/ferry_trader.json"},
        {"Traders.CellarStore", "templates/characters/npcs/parish_trader.json"},
        {"Traders.Boatman", "templates/characters/npcs/marsh_trader.json"}};
    for (const auto& [trader, path] : traders) {
        SCOPED_TRACE(path);
        std::string title = NPCFactory::TraderName(trader);  // no text table is bound here: it shows the keys
        for (const std::string& key : std::vector<std::string>{"Creatures.Traider", trader})
            title.replace(title.find(key), key.size(), localize(key));
        const std::string shown = localize("Fractions.Neutrals") + "\n" + title;
        expectFits(engine::ParseRichText(shown), RoomOf(Component(name, "UiRect"), NameRectOver(path), canvas), shown);
    }
}

// A player who meets a trader in the next sector under the first one's name takes him for the same man, walked
// ahead by some other road: each sector's traders are named for that sector alone.
TEST(SectorTraders, NoTwoSectorsShareATradersName) {
    std::map<std::string, std::set<std::string>> sectors;  // by name key
    for (const auto& entry : std::filesystem::directory_iterator(kContent + "/scenes")) {
        const std::string scene = entry.path().filename().string();
        if (!scene.starts_with("Sector")) continue;
        std::set<std::string> placed;
        Placed(Read("scenes/" + scene), placed);
        for (const std::string& path : placed)
            if (const std::string code = TraderNameCode(path); !code.empty()) sectors[code].insert(scene);
    }
    ASSERT_TRUE(sectors.contains("Traders.Depot"));
    for (const auto& [code, scenes] : sectors) EXPECT_EQ(scenes.size(), 1u) << code << " trades in several sectors";
}

/// The words of a person's name as a label shows it: "Old Harrow" and "Osric, depot keeper" each give their words.
std::set<std::string> NameWords(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (c == ' ' || c == ',') {
            if (!word.empty()) words.insert(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// A camp stalker drawn as "Harrow" in the Listening Pines, where the doctor sends the player back to Old Harrow,
// reads as that man walked ahead: no name drawn for the people of the sectors is a word of the name of one of the
// story's people or of a trader, in any language.
TEST(DrawnNames, NoneIsTheNameOfOneOfTheStorysPeopleOrOfATrader) {
    std::set<std::string> ownKeys;
    for (const auto& entry : std::filesystem::directory_iterator(kContent + "/templates/characters/story")) {
        const nlohmann::json person = Read("templates/characters/story/" + entry.path().filename().string());
        const nlohmann::json components = person.value("components", nlohmann::json::array());
        for (const auto& component : components)
            for (const char* field : {"setNameKey", "TraiderNameCode"})
                if (component.contains(field)) ownKeys.insert(component.at(field).get<std::string>());
    }
    ASSERT_TRUE(ownKeys.contains("Creatures.Harrow"));
    for (const char* language : {"English", "Russian", "Spanish", "Ukrainian"}) {
        std::map<std::string, std::string> texts;
        for (const auto& entry : std::filesystem::directory_iterator(kContent + "/texts/" + language)) {
            const nlohmann::json table = nlohmann::json::parse(std::ifstream(entry.path()));
            for (const auto& [key, value] : table.items())
                if (value.is_string()) texts[key] = value.get<std::string>();
        }
        std::set<std::string> own;
        for (const auto& [key, text] : texts)
            if (ownKeys.contains(key) || key.starts_with("Traders."))
                for (const std::string& word : NameWords(text)) own.insert(word);
        ASSERT_FALSE(own.empty()) << language;
        for (const auto& [key, text] : texts)
            if (key.starts_with("HumanNames.")) {
                for (const std::string& word : NameWords(text))
                    EXPECT_FALSE(own.contains(word)) << language << " " << key << " draws \"" << text << "\"";
            }
    }
}

}  // namespace
}  // namespace greyfen
