// The menu as a player meets it: the game starts on the character cards, a new character is refused the names
// that no save may have and takes a Cyrillic one, the next start shows it on its card, and a deletion shifts the
// cards.
#include "playthrough_start.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_text.h"
#include "ui/menu/session_info_card.h"
#include "world/locations/scene_transaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MenuPlaythrough : public playthrough::FreshStart {
protected:
    MenuPlaythrough() : FreshStart("menu") {}

    /// The names on the cards, in order; "-" for an empty card.
    static std::vector<std::string> CardNames() {
        std::vector<std::string> names;
        for (auto* card : engine::Engine::Current().Scenes().FindComponents<greyfen::SessionInfoCard>())
            names.push_back(card->sessionData() ? card->sessionData()->CharacterName : "-");
        return names;
    }

    static std::string Message(pilot::Pilot& pilot) {
        for (const auto& text : pilot.Texts())
            if (text.path.ends_with("Left/Message")) return text.text;
        return "";
    }

    /// Empties the name field, as many presses of the backspace key would.
    static void Erase() {
        for (auto* field : engine::Engine::Current().Scenes().FindComponents<engine::TextField>())
            if (field->Owner().Name() == "NameField") field->SetText("");
    }
};

TEST_F(MenuPlaythrough, ANewCharacterIsRefusedUnsafeNamesTakesACyrillicOneAndIsThereOnTheNextStart) {
    {
        pilot::Pilot pilot(Options());
        ASSERT_EQ(pilot.GetGame().GetEngine().Scenes().ActiveScene()->Name(), "Menu");
        greyfen::SessionData kept;
        kept.CharacterName = "Marta";
        greyfen::SaveLoad::CreateNewSave(kept);
        pilot.LoadScene("Menu");
        EXPECT_EQ(CardNames(), (std::vector<std::string>{"Marta", "-", "-", "-", "-"}));

        pilot.Tap("Card1");
        pilot.Wait(0.3);
        const struct {
            std::string name;
            const char* shown;
        } refused[] = {{"../x", "A name cannot hold"},
                       {"CommonData", "That name belongs to the game's own files"},
                       {"MARTA", "A character of that name already exists"},
                       {std::string(500, 'a'), "That name is too long"}};
        for (const auto& name : refused) {
            pilot.Tap("NameField");
            pilot.Type(name.name);
            pilot.Tap("Create");
            EXPECT_EQ(Message(pilot).rfind(name.shown, 0), 0u) << name.name << ": " << Message(pilot);
            Erase();
        }
        EXPECT_EQ(CardNames()[1], "-");
        pilot.Tap("NameField");
        pilot.Type("Вера");
        pilot.Tap("Create");
        EXPECT_EQ(Message(pilot), "");
        ASSERT_TRUE(greyfen::LoadResources::CurrentSessionData());
        EXPECT_EQ(greyfen::LoadResources::CurrentSessionData()->CharacterName, "Вера");
        EXPECT_TRUE(fs::exists(dataDir_ / "saves" / "Вера.json"));
        pilot.Wait(0.3);
        auto* transaction = engine::Engine::Current().Scenes().FindComponent<greyfen::SceneTransaction>(true);
        ASSERT_NE(transaction, nullptr);
        EXPECT_GT(transaction->PanelAlpha(), 0.3f);  // the loading panel fades in over the menu
    }
    pilot::Pilot pilot(Options());
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"Marta", "Вера", "-", "-", "-"}));
    pilot.Tap("Card0/Info/Delete");
    pilot.Tap("Card0/ConfirmDelete/Yes");
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"Вера", "-", "-", "-", "-"}));
    EXPECT_FALSE(fs::exists(dataDir_ / "saves" / "Marta.json"));
}

}  // namespace
