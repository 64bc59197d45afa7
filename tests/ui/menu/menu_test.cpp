/*
 * Drives the menu's components in a scene: switching panels, playing and deleting characters from
 * cards, dressing and posing the card dolls, and showing the version. The card tests write records
 * into a save folder, open the menu so that the cards fill from it, act through a card, and then
 * compare the cards, the files left, the settings and the scene loads. Objects are mostly built
 * asleep and woken once their fields are set. The pose list and the item database instance are
 * static, so the tests that fill them clear them before they end.
 */
#include "core/saves/save_folder_fixture.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_database.h"
#include "model/items/item_fixture.h"
#include "ui/menu/character_info_cards_container.h"
#include "ui/menu/delete_all_characters.h"
#include "ui/menu/panels_controller.h"
#include "ui/menu/session_info_card.h"
#include "ui/menu/simple_doll_info_card_animation.h"
#include "ui/menu/version_text.h"
#include "world/locations/scene_transaction.h"

#include <gmock/gmock.h>

namespace greyfen {
namespace {

using ::testing::ElementsAre;

/// The menu's panels: the character choice, the creation panel and a settings panel.
class PanelsTest : public testing_support::EngineTest {
protected:
    // The root and its panels start inactive, so a test can still choose a default panel or spoil
    // an entry before it wakes the controller.
    PanelsTest() {
        auto& root = scene_->CreateObject("Menu");
        root.SetActive(false);
        // The names double as ids: nothing here assigns a panelId, yet the tests pass these
        // strings to OpenPanel.
        for (const char* name : {"ChooseCharacter", "CreateCharacterPanel", "Settings"}) {
            auto& panel = root.CreateChild(name);
            panel.SetActive(false);
            panels_.push_back(&panel.AddComponent<SelectorPanel>());
        }
        controller_ = &root.AddComponent<PanelsController>();
        for (auto* panel : panels_) controller_->panels.emplace_back(panel);
        controller_->animationDuration = 0.2f;
    }

    // The index follows the order of creation: 0 is the character choice, 1 the creation panel, 2
    // the settings.
    bool Shown(int panel) const { return panels_[static_cast<std::size_t>(panel)]->Owner().ActiveSelf(); }

    std::vector<SelectorPanel*> panels_;
    PanelsController* controller_ = nullptr;
};

TEST_F(PanelsTest, TheCharacterChoiceStaysUnderEveryPanelOpenedAfterIt) {
    controller_->useDefaultPanel = true;
    controller_->defaultPanel = panels_[0];
    controller_->Owner().SetActive(true);
    EXPECT_TRUE(controller_->isCorrectlyConfigured);
    // The default panel is expected to be open after one frame, without a call to OpenPanel.
    Frame();
    EXPECT_TRUE(Shown(0));
    controller_->OpenPanel("CreateCharacterPanel");
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(1));
    // A newly opened panel replaces the one opened before it, but not the character choice: panel
    // 1 goes and panel 0 stays beneath panel 2.
    controller_->OpenPanel("Settings");
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2));
}

TEST_F(PanelsTest, AClosedPanelOpensAgain) {
    controller_->Owner().SetActive(true);
    controller_->OpenPanel("CreateCharacterPanel");
    // With an empty name the call closes the panel that is open, here the creation panel.
    controller_->ClosePanel("");
    Advance(0.1);
    EXPECT_TRUE(Shown(1));  // hidden only after the close's delay
    // The delay is the animationDuration of 0.2 set by the fixture: the panel still shows after
    // 0.1 seconds and is gone after 0.3.
    Advance(0.2);
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(controller_->isOpenedPanel);
    controller_->OpenPanel("CreateCharacterPanel");
    // Waits well past the 0.2 second delay, so a hide left over from the earlier close would show
    // up here.
    Advance(0.5);
    EXPECT_TRUE(Shown(1));
}

TEST_F(PanelsTest, AMisconfiguredSwitcherOpensNothing) {
    // Three kinds of broken entry are combined: an empty id, a SelectorPanel whose panel field is
    // null, and a reference to nothing. The test does not tell which of them the check notices
    // first.
    panels_[2]->panelId = "";
    auto& stray = scene_->CreateObject("Stray");
    controller_->panels.emplace_back(&stray.AddComponent<SelectorPanel>());
    controller_->panels.back()->panel = nullptr;
    controller_->panels.emplace_back();  // a dangling entry
    // The check runs during activation, as its result is read without a frame in between.
    controller_->Owner().SetActive(true);
    EXPECT_FALSE(controller_->isCorrectlyConfigured);
    // The entry for ChooseCharacter is itself in order, but a failed check blocks the whole
    // controller and not just the broken entries.
    controller_->OpenPanel("ChooseCharacter");
    EXPECT_FALSE(Shown(0));
}

/// Four cards over a save folder, with the panels and the scene switcher that the cards call.
class CardsTest : public SaveFolderTest {
protected:
    CardsTest() {
        // The menu lies in the lasting scene, so that the scene loads that its cards start leave it standing.
        auto& menu = engine_.Scenes().LastingScene().CreateObject("Menu");
        menu_ = &menu;
        menu.SetActive(false);
        for (const char* name : {"ChooseCharacter", "CreateCharacterPanel"}) {
            auto& panel = menu.CreateChild(name);
            panel.SetActive(false);
            panels_.push_back(&panel.AddComponent<SelectorPanel>());
        }
        controller_ = &menu.AddComponent<PanelsController>();
        for (auto* panel : panels_) controller_->panels.emplace_back(panel);
        cardsObject_ = &menu.CreateChild("Cards");
        // The cards have a switch of their own below the menu's, so Open can wake the panels'
        // controller before the container.
        cardsObject_->SetActive(false);
        container_ = &cardsObject_->AddComponent<CharacterInfoCardsContainer>();
        for (int i = 0; i < 4; ++i) {
            auto& object = cardsObject_->CreateChild("Card" + std::to_string(i));
            object.AddComponent<engine::Button>();
            auto& card = object.AddComponent<SessionInfoCard>();
            card.charInfoPanel = &object.CreateChild("Info");
            card.nameText = &card.charInfoPanel->CreateChild("Name").AddComponent<engine::UiText>();
            card.levelText = &card.charInfoPanel->CreateChild("Level").AddComponent<engine::UiText>();
            card.createNewText = &object.CreateChild("CreateNew");
            container_->cards.emplace_back(&card);
            cards_.push_back(&card);
        }
        // The store lies in the test's own folder, so the settings that a deletion removes are
        // only those that the test wrote.
        settings_ = std::make_unique<engine::SettingsStore>(Folder());
        engine_.ProjectContext().Bind(*settings_);
        auto& loading = engine_.Scenes().LastingScene().CreateObject("Loading");
        transaction_ = &loading.AddComponent<SceneTransaction>();
        // Kept short so that the Advance(0.2) after a click outlasts the transition.
        transaction_->animationDuration = 0.1f;
        // Stands in for building a scene: a load only notes the scene's name and finishes at once,
        // so loaded_ lists the loads in their order.
        engine_.Scenes().SetBuilder([this](engine::Scene& scene, engine::SceneLoad&) -> engine::Task<> {
            loaded_.push_back(scene.Name());
            co_return;
        });
    }
    // The menu lives in the lasting scene and is destroyed by hand while its bindings still exist.
    // The context must be cleared here, because engine_ belongs to a base class and so outlives
    // the settings_ store bound to it.
    ~CardsTest() override {
        menu_->Destroy();
        engine_.ProjectContext().Clear();
        SceneTransaction::ResetForTests();
    }

    // Wakes the menu first and the cards second. Tests put records, dolls and item databases in
    // place before this call, because the cards are filled by the time it returns, without a
    // frame.
    void Open() {
        menu_->SetActive(true);
        cardsObject_->SetActive(true);
    }
    // Gives one entry per card in card order, with "-" for a card that holds no record.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto* card : cards_) names.push_back(card->sessionData() ? card->sessionData()->CharacterName : "-");
        return names;
    }

    std::vector<SelectorPanel*> panels_;
    PanelsController* controller_ = nullptr;
    engine::SceneObject* menu_ = nullptr;
    engine::SceneObject* cardsObject_ = nullptr;
    CharacterInfoCardsContainer* container_ = nullptr;
    std::vector<SessionInfoCard*> cards_;
    std::unique_ptr<engine::SettingsStore> settings_;
    SceneTransaction* transaction_ = nullptr;
    std::vector<std::string> loaded_;
};

TEST_F(CardsTest, CardsShowTheCharactersAndAnEmptyCardOpensTheCreationPanel) {
    PutRecord("Ann.json", Named("Ann", 3));
    PutRecord("Bo.json", Named("Bo", 7));
    PutRecord("Cy.json", Named("Cy", 1));
    Open();
    EXPECT_THAT(Names(), ElementsAre("Ann", "Bo", "Cy", "-"));
    // The level is attached to the text key, so level 7 shows as DescWords.Lvl7.
    EXPECT_EQ(cards_[1]->levelText->Text(), "DescWords.Lvl7");
    EXPECT_EQ(cards_[1]->nameText->Text(), "Bo");
    EXPECT_TRUE(cards_[0]->charInfoPanel->ActiveSelf());
    EXPECT_FALSE(cards_[0]->createNewText->ActiveSelf());
    EXPECT_FALSE(cards_[3]->charInfoPanel->ActiveSelf());
    EXPECT_TRUE(cards_[3]->createNewText->ActiveSelf());

    const glm::vec2 before = cardsObject_->Position();
    // A click on the empty card does two things: it opens the creation panel and moves the cards
    // object by 100 in y. ReturnToDefaultPosition takes back the move only.
    cards_[3]->OnClickEvent();
    EXPECT_TRUE(panels_[1]->Owner().ActiveSelf());
    EXPECT_EQ(cardsObject_->Position(), before + glm::vec2(0, 100));
    container_->ReturnToDefaultPosition();
    EXPECT_EQ(cardsObject_->Position(), before);

    container_->ChangeInteractForCards(false);
    EXPECT_FALSE(cards_[2]->Owner().GetComponent<engine::Button>()->Interactable());
}

TEST_F(CardsTest, ACharacterPlaysInItsStoredSectorOrTheFirstOne) {
    testing_support::ItemContent content;
    content.Write("configs/locations/sector_13.json", R"({"type": "Location", "namekey": "Sector_13"})");
    content.Write("configs/locations/sector_14.json", R"({"type": "Location", "namekey": "Sector_14"})");
    // The cards look up the sectors through the project context, so the content must be bound
    // before a click.
    engine_.ProjectContext().Bind(content.store);
    SessionData stored = Named("Ann");
    stored.CurrentSector = "Sector_14";
    PutRecord("Ann.json", stored);
    PutRecord("Bo.json", Named("Bo"));
    SessionData gone = Named("Cy");
    gone.CurrentSector = "Sector_99";  // a sector that the game does not have
    PutRecord("Cy.json", gone);
    Open();
    // The scene is the sector's namekey without its underscore: Sector_14 gives Sector14. Bo, for
    // whom no sector is set here, and Cy, whose sector has no config, both land in Sector13, the
    // first one.
    for (const auto& [card, scene] : {std::pair{0, "Sector14"}, std::pair{1, "Sector13"}, std::pair{2, "Sector13"}}) {
        cards_[static_cast<std::size_t>(card)]->OnClickEvent();
        // The running session is the card's own record and not a copy, so what the game changes in
        // it shows through the card too.
        EXPECT_EQ(LoadResources::CurrentSessionData(), cards_[static_cast<std::size_t>(card)]->sessionData());
        Advance(0.2);
        EXPECT_EQ(LoadResources::CurrentSessionData()->CurrentScene, scene);
    }
    // The loaded scene is "Game" for each of the three. The sector is told only by CurrentScene in
    // the session.
    EXPECT_THAT(loaded_, ElementsAre("Game", "Game", "Game"));
}

TEST_F(CardsTest, DeletingShiftsTheLaterCharactersAndTakesTheirSettingsKeys) {
    PutRecord("Ann.json", Named("Ann"));
    PutRecord("Ann-backup0.json", Named("Ann"));
    PutRecord("Ann-backup1.json", Named("Ann"));
    PutRecord("Bo.json", Named("Bo"));
    PutRecord("Cy.json", Named("Cy"));
    // The character's name may stand at the end of a key, as in DayOfRewardsAnn, or at its start,
    // as in AnnBleed. Both go with Ann, while Bo's key stays.
    settings_->SetInt("DayOfRewardsAnn", 4);
    settings_->SetFloat("AnnBleed", 12);
    settings_->SetInt("DayOfRewardsBo", 2);
    Open();
    cards_[0]->DeleteCharacterData();
    // Bo and Cy each move up one card, which leaves the last two empty. Ann's two backups are
    // deleted along with the main file.
    EXPECT_THAT(Names(), ElementsAre("Bo", "Cy", "-", "-"));
    EXPECT_THAT(Files(), ElementsAre("Bo.json", "Cy.json"));
    EXPECT_FALSE(settings_->HasKey("DayOfRewardsAnn"));
    EXPECT_FALSE(settings_->HasKey("AnnBleed"));
    EXPECT_TRUE(settings_->HasKey("DayOfRewardsBo"));

    cards_[3]->DeleteCharacterData();  // an empty card: only a log line
    EXPECT_THAT(Names(), ElementsAre("Bo", "Cy", "-", "-"));
}

TEST_F(CardsTest, ANameThatLeavesTheSaveFolderReachesNoFileOutsideIt) {
    Folder().WriteText("outside.json", "kept");
    SessionData evil = Named("../outside");
    Put("Eve.json", evil.GetAsJson());  // a plain record whose name is a path
    PutRecord("Bo.json", Named("Bo"));
    Open();
    // Cards follow the file names: Bo.json comes before Eve.json, although Eve.json was written
    // first and the name inside it would sort before "Bo". The indexes used below depend on this
    // order.
    ASSERT_EQ(Names()[0], "Bo");
    ASSERT_EQ(Names()[1], "../outside");
    cards_[1]->DeleteCharacterData();  // the files it was read from go, and only they
    EXPECT_TRUE(Folder().Exists("outside.json"));
    EXPECT_THAT(Files(), ElementsAre("Bo.json"));

    // A record that no file gave has only its name to go by, and that name is refused.
    cards_[1]->SetSessionData(std::make_shared<SessionData>(evil));
    cards_[1]->DeleteCharacterData();
    // The refusal is reported as exactly one error, and both the outer file and Bo's record
    // remain.
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(Folder().Exists("outside.json"));
    EXPECT_THAT(Files(), ElementsAre("Bo.json"));
}

TEST_F(CardsTest, DeletingTakesTheFilesTheRecordWasReadFromNotThoseOfTheNameInside) {
    PutRecord("Bo.json", Named("Bo", 9));
    PutRecord("Eve.json", Named("Bo", 2));  // renamed outside the game: the record inside says "Bo"
    PutRecord("Eve-backup0.json", Named("Bo", 2));
    Open();
    // Two characters may share a name, and Eve's backup claims no card of its own.
    ASSERT_THAT(Names(), ElementsAre("Bo", "Bo", "-", "-"));
    // The level is the only thing that tells the two records apart: 9 came from Bo.json and 2 from
    // Eve.json. Deleting by name would take Bo.json and leave the wrong one behind.
    ASSERT_EQ(cards_[1]->sessionData()->level, 2);
    cards_[1]->DeleteCharacterData();
    EXPECT_THAT(Files(), ElementsAre("Bo.json"));
    ASSERT_THAT(Names(), ElementsAre("Bo", "-", "-", "-"));
    EXPECT_EQ(cards_[0]->sessionData()->level, 9);
}

TEST_F(CardsTest, DeletingAllRemovesEveryCharacterAndEverySetting) {
    PutRecord("Ann.json", Named("Ann"));
    PutRecord("Bo.json", Named("Bo"));
    PutRecord("Cy.json", Named("Cy"));
    // This key belongs to no character, so its absence at the end shows that the whole store was
    // emptied and not just the keys with names in them.
    settings_->SetFloat("musicVolume", 0.3f);
    auto& object = scene_->CreateObject("DeleteAll");
    object.SetActive(false);
    auto& deleteAll = object.AddComponent<DeleteAllCharacters>();
    // The list of cards is filled while the object sleeps, before the component first runs.
    for (auto* card : cards_) deleteAll.sessions.emplace_back(card);
    object.SetActive(true);
    Open();
    deleteAll.StartDeleteRoutine();
    // The deletion is given a frame to run before its result is checked.
    Frame();
    EXPECT_THAT(Names(), ElementsAre("-", "-", "-", "-"));
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(settings_->HasKey("musicVolume"));
}

TEST_F(CardsTest, TheDeleteAllButtonWakesFiveSecondsAfterItsPopupFirstAppears) {
    auto& object = scene_->CreateObject("Confirm");
    object.SetActive(false);
    auto& button = object.AddComponent<engine::Button>();
    // The button begins locked, so only the confirmation component can unlock it.
    button.SetInteractable(false);
    object.AddComponent<DeleteAllConfirmation>().ConfirmButton = &button;
    object.SetActive(true);
    Advance(4.9);
    EXPECT_FALSE(button.Interactable());
    // The two steps straddle the limit: 4.9 seconds is too early, and 5.1 seconds in total is
    // enough.
    Advance(0.2);
    EXPECT_TRUE(button.Interactable());
}

TEST_F(CardsTest, ACardOntoWhichAnotherCharacterMovesKeepsNothingOfTheOneBefore) {
    testing_support::ItemContent content;
    engine::Image pixel;
    pixel.width = pixel.height = 4;
    // Four by four pixels of four bytes each make 64 bytes. The image only has to encode as a
    // valid PNG for the icon to load.
    pixel.pixels.assign(4 * 4 * 4, 200);
    const auto png = engine::EncodePng(pixel);
    content.Write("art/cap.png", std::string(png.begin(), png.end()));
    // The icon is named without its extension: "art/cap" leads to the art/cap.png written above.
    content.Write("items/cap.json", R"({"type": "Helmet", "id": "cap", "icon": "art/cap"})");
    engine::Container items;
    const auto database = ItemDatabase::Install(content.store, items);
    SessionData helmeted = Named("Ann");
    // The equipment is optional in a record, so the list has to be created before an entry is
    // added.
    helmeted.equipment.emplace();
    helmeted.equipment->push_back(SessionData::EquipmentData("cap", 0, 10, 0, 0, 0, 0, 0, 10, ""));
    helmeted.defaultSkin.HeadId = 99;  // a stored skin outside the lists takes their first entry
    PutRecord("Ann.json", helmeted);
    PutRecord("Bo.json", Named("Bo"));
    auto& doll = cards_[0]->Owner().CreateChild("Doll");
    // The card is given only the doll's root, so it has to find this renderer among the children.
    // The child is called Helmet, like the item's type.
    auto& helmet = doll.CreateChild("Helmet").AddComponent<engine::SpriteRenderer>();
    cards_[0]->doll = &doll;
    Open();
    EXPECT_NE(helmet.GetSprite(), nullptr);
    // Deleting Ann moves Bo, who wears nothing, onto the same card and doll. The doll must be
    // stripped as well as dressed, or Ann's cap would stay on Bo.
    cards_[0]->DeleteCharacterData();
    ASSERT_EQ(cards_[0]->sessionData()->CharacterName, "Bo");
    EXPECT_EQ(helmet.GetSprite(), nullptr);
    // The instance is static and would otherwise reach into later tests with a database whose
    // content ends with this one.
    ItemDatabase::ClearInstance();
}

TEST_F(CardsTest, TheCameraOfAnEmptyCardsDollRestsUntilTheCardShowsACharacter) {
    PutRecord("Ann.json", Named("Ann"));
    std::vector<engine::Camera*> cameras;
    for (SessionInfoCard* card : cards_) {
        auto& doll = card->Owner().CreateChild("Doll");
        // The camera sits below the doll, and the card again receives only the doll's root.
        cameras.push_back(&doll.CreateChild("Camera").AddComponent<engine::Camera>());
        card->doll = &doll;
    }
    Open();
    EXPECT_TRUE(cameras[0]->Enabled());
    EXPECT_FALSE(cameras[1]->Enabled());
    // Giving a card a record or taking it away switches the camera within the call itself, as no
    // frame passes before the checks.
    cards_[1]->SetSessionData(std::make_shared<SessionData>(Named("Bo")));
    EXPECT_TRUE(cameras[1]->Enabled());
    cards_[0]->SetSessionData(nullptr);
    EXPECT_FALSE(cameras[0]->Enabled());
}

TEST_F(CardsTest, AnArmedCardsDollHoldsItsWeaponAndTakesAFreePose) {
    testing_support::ItemContent content;
    content.Write("items/reed.json", R"({"type": "MainWeapon", "id": "reed", "WeaponType": "Automatic"})");
    content.Write("items/axe.json", R"({"type": "MainWeapon", "id": "axe", "WeaponType": "Melee"})");
    engine::Container items;
    const auto database = ItemDatabase::Install(content.store, items);
    const auto armed = [](const char* name, const char* weapon) {
        SessionData record = Named(name);
        // Makes four default entries, so that the weapon can go to index 3 and the first three
        // stay blank.
        record.equipment.emplace(4);
        (*record.equipment)[3] = SessionData::EquipmentData(weapon, 3, 10, 0, 0, 0, 0, 0, 10, "");
        return record;
    };
    PutRecord("Ann.json", armed("Ann", "reed"));
    PutRecord("Bo.json", armed("Bo", "axe"));
    PutRecord("Cy.json", Named("Cy"));
    std::vector<engine::Animator*> animators;
    for (std::size_t i = 0; i < 3; ++i) {
        auto& animation = cards_[i]->Owner().AddComponent<SimpleDollInfoCardAnimation>();
        // The cards are still asleep, so the card and the animator are both set before the
        // animation component first runs.
        animation.card = cards_[i];
        animation.animator = &cards_[i]->Owner().CreateChild("Rig").AddComponent<engine::Animator>();
        animators.push_back(animation.animator.Get());
    }
    SimpleDollInfoCardAnimation::indexes = {0, 1, 2, 3};  // poses held by other cards: the rifle gets 4
    Open();
    Advance(0.2);
    // The value follows the weapon's type: 2 for the Automatic reed, 3 for the Melee axe and 0 for
    // Cy, who has no weapon.
    EXPECT_EQ(animators[0]->GetInt("handsCountOnWeapon"), 2);
    EXPECT_EQ(animators[0]->GetInt("Index"), 4);
    EXPECT_EQ(animators[1]->GetInt("handsCountOnWeapon"), 3);
    EXPECT_EQ(animators[2]->GetInt("handsCountOnWeapon"), 0);
    // The list of held poses is static, so poses left in it would count as taken for dolls of
    // later tests.
    SimpleDollInfoCardAnimation::indexes.clear();
    ItemDatabase::ClearInstance();
}

TEST_F(PanelsTest, TheVersionTextShowsTheBuildsDateOrNothingInItsBrackets) {
    testing_support::ItemContent content;
    content.Write("configs/build_info.json", R"({"type": "BuildInfo", "buildDate": "2026-12-29"})");
    std::vector<engine::UiText*> texts;
    // Builds one text with a build record and one without, to show that a missing record leaves
    // the brackets empty instead of failing.
    for (bool withRecord : {true, false}) {
        auto& object = scene_->CreateObject("Version");
        texts.push_back(&object.AddComponent<engine::UiText>());
        auto& version = object.AddComponent<VersionText>();
        if (withRecord) version.buildInfo = engine::LoadData<BuildInfo>(content.store, "configs/build_info.json");
    }
    Frame();
    // The pattern accepts any run of digits and dots as the version, so a new version number does
    // not break the test, but the date must match exactly.
    EXPECT_THAT(texts[0]->Text(), testing::MatchesRegex(R"(v\. [0-9.]+ \(2026-12-29\))"));
    EXPECT_THAT(texts[1]->Text(), testing::MatchesRegex(R"(v\. [0-9.]+ \(\))"));
}

/// The card dolls' own animator, as the game ships it.
class CardAnimatorTest : public testing_support::EngineTest {
protected:
    CardAnimatorTest() : assets_(GREYFEN_CONTENT_DIR) {
        // Both loaders must be registered before the controller is requested from this store.
        engine::AnimationClip::RegisterLoader(assets_);
        engine::AnimatorController::RegisterLoader(assets_);
    }
    engine::AssetStore assets_;
};

TEST_F(CardAnimatorTest, EveryPoseThatACardCanDrawHasAState) {
    auto& animator = scene_->CreateObject("Rig").AddComponent<engine::Animator>();
    animator.SetController(assets_.Get<engine::AnimatorController>("animations/menu/card_doll"));
    Frame();
    const struct {
        const char* trigger;
        int index;
        const char* state;
    } cases[] = {{"NoWeapon", 0, "Unarmed0"}, {"NoWeapon", 1, "Unarmed1"}, {"HasWeapon", 0, "Armed0"},
                 {"HasWeapon", 1, "Armed1"},  {"HasWeapon", 2, "Armed2"},  {"HasWeapon", 3, "Armed3"},
                 {"HasWeapon", 4, "Armed4"},  {"Disable", 4, "Idle"}};
    // One animator runs through all the cases, so each starts from the state the last one reached.
    // The trigger and the index are both set before time advances, and 0.4 seconds leave room for
    // the transition. The final case shows that Disable leads back to Idle even with an index of
    // 4.
    for (const auto& c : cases) {
        animator.SetTrigger(c.trigger);
        animator.SetInt("Index", c.index);
        Advance(0.4);
        EXPECT_EQ(animator.CurrentState(), c.state) << c.trigger << " " << c.index;
    }
}

TEST(CardPoses, ArmedDollsTakeFreePosesAndAFullRowDoesNotHang) {
    // An armed doll has five poses, 0 to 4, and with four of them held only 1 is left.
    SimpleDollInfoCardAnimation::indexes = {0, 2, 3, 4};
    EXPECT_EQ(SimpleDollInfoCardAnimation::DrawArmedIndex(false), 1);
    SimpleDollInfoCardAnimation::indexes = {0, 1, 2, 3, 4};
    // With every pose held there is no free one to find. The draw must still return, with some
    // pose in the range, instead of searching on without end.
    for (int i = 0; i < 20; ++i) {
        const int index = SimpleDollInfoCardAnimation::DrawArmedIndex(false);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 5);
    }
    // With true the draw keeps to poses 0 and 1: here 0 is the free one of the pair. Below, 1
    // comes out each time, although 2, 3 and 4 are free as well.
    SimpleDollInfoCardAnimation::indexes = {1, 2, 3, 4};
    EXPECT_EQ(SimpleDollInfoCardAnimation::DrawArmedIndex(true), 0);
    SimpleDollInfoCardAnimation::indexes = {0};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SimpleDollInfoCardAnimation::DrawArmedIndex(true), 1);
    SimpleDollInfoCardAnimation::indexes.clear();
}

}  // namespace
}  // namespace greyfen
