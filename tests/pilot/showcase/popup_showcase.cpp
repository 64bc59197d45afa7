/*
 * Builds each popup through a freshly instantiated messenger, so the pictures show the game's own
 * popup templates rather than copies of them. Popups supplies that messenger, Newest finds the
 * card it has just opened, and Fill puts plain words where a text still shows its key. Item cards
 * draw on the installed item database, else on one loaded here, else on an item made by hand.
 * Every entry needs an active scene and throws without one. The game log entry goes another way:
 * it sets up a canvas of its own and then posts lines through GameLog.
 */
#include "pilot/showcase/popup_showcase.h"

#include "app/game.h"
#include "core/log/game_log.h"
#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/detector.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/module.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/perks/perk.h"
#include "player/spawn/player_factory.h"

#include <memory>
#include <stdexcept>

namespace pilot {
namespace {

engine::Scene& Active() {
    // Throws instead of handing back null, so that the callers can work with a plain reference.
    engine::Scene* scene = engine::Engine::Current().Scenes().ActiveScene();
    if (!scene) throw std::runtime_error("no active scene to show the popups over");
    return *scene;
}

/// The rarity colours and a messenger in the active scene.
greyfen::Messenger& Popups() {
    engine::Scene& scene = Active();
    // The colours are shared, so they are instantiated only while no singleton exists. The
    // messenger below is made anew on each call: a caller that wants the card it opened must keep
    // the reference, since a second call would give another messenger without that card.
    if (!greyfen::ItemRarityColors::singleton()) engine::Instantiate("templates/items/rarity_colors.json", scene);
    return *engine::Instantiate("templates/popups/messenger.json", scene).GetComponent<greyfen::Messenger>();
}

/// The text shown for a key, or the stand-in when the texts do not have it yet.
void Fill(engine::SceneObject& popup, std::string_view path, const std::string& standIn) {
    engine::SceneObject* object = popup.Find(path);
    // A path that the popup does not have is passed over in silence, so a renamed node in a
    // template leaves its text as it was and raises no error.
    if (!object) return;
    auto* text = object->GetComponent<engine::UiText>();
    // A key is known by its shape, a dot and no space. "DescWords.Attention" would be replaced,
    // while "Marsh carbine" or an empty text stays as it is.
    if (text && text->Text().find('.') != std::string::npos && text->Text().find(' ') == std::string::npos)
        text->SetText(standIn);
}

// The last child is the popup added last, so this must be called straight after the message is
// shown. The messenger needs at least one child, or the index lies out of range.
engine::SceneObject& Newest(const greyfen::Messenger& messenger) {
    return messenger.Owner().Child(messenger.Owner().ChildCount() - 1);
}

/// The item templates of the run; the content's own when the run installed none.
const std::vector<std::shared_ptr<const greyfen::Item>>& Templates() {
    if (greyfen::ItemDatabase::Instance()) return greyfen::ItemDatabase::Items();
    // Loaded on the first call that finds no installed database, then kept for the rest of the
    // run. The reference returned below points into it, so it must not be a local that dies with
    // the call.
    static std::unique_ptr<greyfen::ItemDatabase> own;
    if (!own)
        own = greyfen::ItemDatabase::Load(engine::Engine::Current().ProjectContext().Resolve<engine::AssetStore>());
    return own->Templates();
}

/// A rare weapon (or a module) of the templates for the card, or a made one when there are none.
std::shared_ptr<greyfen::Item> CardItem(bool module) {
    for (const auto& item : Templates()) {
        // An item without an icon would leave a hole in the card's picture.
        if (!item->Icon()) continue;
        const bool isModule = dynamic_cast<const greyfen::Module*>(item.get()) != nullptr;
        // An item that is both a weapon and a detector does not count as a weapon here.
        const bool isWeapon = dynamic_cast<const greyfen::Weapon*>(item.get()) != nullptr &&
                              dynamic_cast<const greyfen::Detector*>(item.get()) == nullptr;
        // The first match in the order of the templates wins. A module may have any rarity, a
        // weapon must be Rare. The caller gets a copy, because the templates are shared and const.
        if ((module && isModule) ||
            (!module && isWeapon && item->rarityType == greyfen::RarityConfig::RarityType::Rare))
            return item->GetCopy();
    }
    // The same made pistol answers both requests, so the item cards can be shown even without a
    // fitting template.
    auto item = std::make_shared<greyfen::Item>();
    item->Type = greyfen::ItemType::Pistol;
    item->itemName = "showcase";
    item->rarityType = greyfen::RarityConfig::RarityType::Rare;
    item->BuyPrice = 1800;
    item->icon = engine::Engine::Current().ProjectContext().Resolve<engine::AssetStore>().Get<engine::Sprite>(
        "art/items/icons:pistol");
    // Two columns kept as separate texts: line n of the values belongs to line n of the names, as
    // "Damage" to 34 and "Weight" to 1.1 kg. A line added to one needs its partner in the other.
    item->itemDescription = "Damage\nFire rate\nRange\nAccuracy\nWeight";
    item->itemDescriptionValues = "<color=#e0a63c>34</color>\n220\n18\n71 %\n1.1 kg";
    return item;
}

/// A backpack's icon for the carrying perk; the first item icon there is without a database.
std::shared_ptr<const engine::Sprite> BackpackIcon(greyfen::Game& game) {
    for (const auto& item : Templates())
        if (item->Type == greyfen::ItemType::Backpack && item->Icon()) return item->Icon();
    return game.Assets().Get<engine::Sprite>("art/items/icons:tin");
}

void ShowItemCard(bool sale) {
    greyfen::Messenger& messenger = Popups();
    auto item = CardItem(!sale);  // the full price shows a module with the weapons that take it
    if (sale)
        messenger.ShowItemBuyForEuroSaleMessage(item, 0.75f);
    else
        messenger.ShowItemBuyForEuroMessage(item);
    // Taken after the message call above, since the card does not exist before it. The two fills
    // change only texts that still show a key.
    engine::SceneObject& card = Newest(messenger);
    Fill(card, "Window/TitleBar/Title", "Marsh carbine");
    Fill(card, "Window/Text", "Short barrel, wooden stock swollen from the damp. It still cycles.");
}

}  // namespace

void PostSampleLogLines() {
    // A character already registered is left alone. Otherwise a bare one is made in the active
    // scene, with its inventory controller linked before it becomes the local character, so that
    // nobody finds it half built.
    if (!greyfen::PlayerFactory::LocalCharacter()) {
        engine::SceneObject& player = Active().CreateObject("ShowcasePlayer");
        auto& character = player.AddComponent<greyfen::Character>();
        character.InventorySystemController = player.AddComponent<greyfen::InventorySystemController>();
        greyfen::PlayerFactory::SetLocalCharacter(&character);
    }
    // Lines that the game writes, in the run's language.
    greyfen::GameLog::RegNewLog(greyfen::L::Localize("DescWords.NoDetector"));
    greyfen::GameLog::RegNewLog("<color=#e0a63c>+120 ฿</color>");
    greyfen::GameLog::RegNewLog("<color=red> " + greyfen::L::Localize("DescWords.NoFreeSpace"));
    greyfen::GameLog::RegNewLog("<color=red>" + greyfen::L::Localize("DescWords.NeedToDisconnect"));
}

// Only names and functions are put together here; nothing is built until an entry's function runs.
// The functions capture nothing, so the list may outlive the call.
std::vector<Showcase> PopupShowcases() {
    return {
        {"info",
         [](greyfen::Game&) {
             // As a purchase beyond the player's means shows it.
             Popups().ShowInfoMessage(greyfen::L::Localize("JEvents.Insufficient"),
                                      greyfen::L::Localize("JEvents.InsufficientDesc") + "\n" +
                                          greyfen::L::Localize("Weapon.Bittern") + ".");
         }},
        {"quest_info",
         [](greyfen::Game&) {
             Popups().ShowQuestInfoMessage(greyfen::L::Localize("DescWords.Modification"),
                                           greyfen::L::Localize("DescWords.ModificationDesc"),
                                           greyfen::ActionType::ModificateItem);
         }},
        {"confirmation",
         [](greyfen::Game&) {
             // The confirm action is empty, as the picture needs only the question.
             Popups().ShowConfirmationAllMessage([] {}, greyfen::L::Localize("DescWords.Attention"),
                                                 greyfen::L::Localize("DescWords.AreYouSureConfirm"));
         }},
        {"perk",
         [](greyfen::Game& game) {
             engine::SceneObject& holder = Active().CreateObject("ShowcasePerk");
             // Switched off before the perk is added, so the perk's fields are filled in by hand
             // on an object that is not active in the scene.
             holder.SetActive(false);
             auto& perk = holder.AddComponent<greyfen::Perk>();
             perk.namekey = "Camel";
             perk.characteristic = greyfen::Perk::characteristicEnum::Strength;
             // One requirement in green, one in red and one plain, so that the card shows all
             // three looks.
             perk.requiredDesc = "<color=#79a84b>Level 12</color>\n<color=#c4473a>Strength 6</color>\nSkill points 3";
             perk.isMustOpen = true;
             perk.sprite = BackpackIcon(game);
             greyfen::Messenger& messenger = Popups();
             // The perk must be complete by now, as the card is built from it; the two texts are
             // then filled on the finished card.
             messenger.ShowPerkMessage(perk);
             engine::SceneObject& card = Newest(messenger);
             Fill(card, "Window/TitleBar/Title", "Pack mule");
             Fill(card, "Window/Feature", "Carry 15 kg more before the load slows you down.");
         }},
        {"item_buy", [](greyfen::Game&) { ShowItemCard(false); }},
        {"item_buy_sale", [](greyfen::Game&) { ShowItemCard(true); }},
        {"new_level",
         [](greyfen::Game&) {
             greyfen::Messenger& messenger = Popups();
             messenger.ShowNewLevelMessage(2);
         }},
        {"game_log",
         [](greyfen::Game&) {
             engine::Scene& scene = Active();
             // Only the picture behind the title stays, as the world would be behind the HUD.
             for (const char* part : {"Canvas/Name", "Canvas/Tagline", "Canvas/Menu"})
                 if (engine::SceneObject* object = scene.Find(part)) object->SetActive(false);
             // The log's template is instantiated under this object, so the canvas and its
             // full-screen rectangle have to be there first.
             engine::SceneObject& canvas = scene.CreateObject("Hud");
             canvas.AddComponent<engine::Canvas>().SetSortOrder(20);
             canvas.AddComponent<engine::UiRect>().Stretch();
             engine::Instantiate("screens/hud/game_log.json", canvas);
             // Posted last, once the log that should show the lines is in the scene.
             PostSampleLogLines();
         }},
    };
}

}  // namespace pilot
