// Pictures of every scene and every screen of the content, for looking them over.
#include "pilot/pilot.h"
#include "pilot/showcase/ads_showcase.h"
#include "pilot/showcase/anomalies_showcase.h"

#include "pilot/showcase/bag_showcase.h"
#include "pilot/showcase/bar_showcase.h"
#include "pilot/showcase/boxes_showcase.h"
#include "pilot/showcase/calendar_showcase.h"
#include "pilot/showcase/character_panels_showcase.h"
#include "pilot/showcase/chat_showcase.h"
#include "pilot/showcase/containers_showcase.h"
#include "pilot/showcase/creatures_showcase.h"
#include "pilot/showcase/death_showcase.h"
#include "pilot/showcase/developer_showcase.h"
#include "pilot/showcase/doll_art_showcase.h"
#include "pilot/showcase/doll_showcase.h"
#include "pilot/showcase/drops_showcase.h"
#include "pilot/showcase/gun_showcase.h"
#include "pilot/showcase/hud_showcase.h"
#include "pilot/showcase/inventory_showcase.h"
#include "pilot/showcase/item_contact_sheet.h"
#include "pilot/showcase/menu_showcase.h"
#include "pilot/showcase/needs_showcase.h"
#include "pilot/showcase/online_showcase.h"
#include "pilot/showcase/outline_showcase.h"
#include "pilot/showcase/people_showcase.h"
#include "pilot/showcase/perks_showcase.h"
#include "pilot/showcase/popup_showcase.h"
#include "pilot/showcase/promo_showcase.h"
#include "pilot/showcase/prop_contact_sheet.h"
#include "pilot/showcase/quests_showcase.h"
#include "pilot/showcase/quick_showcase.h"
#include "pilot/showcase/sector_showcase.h"
#include "pilot/showcase/shop_showcase.h"
#include "pilot/showcase/tooltip_showcase.h"
#include "pilot/showcase/trade_showcase.h"
#include "pilot/showcase/travel_showcase.h"
#include "pilot/showcase/tutorial_showcase.h"
#include "pilot/showcase/visuals_showcase.h"
#include "pilot/showcase/weapons_showcase.h"
#include "pilot/showcase/workshop_showcase.h"
#include "pilot/showcase/zones_showcase.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template_builder.h"
#include "engine/render/text/font.h"
#include "engine/render/text/rich_text.h"
#include "engine/render/text/text_layout.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace pilot {
namespace {

namespace fs = std::filesystem;

// Writes a picture of each scene, screen and showcase, and prints what went wrong on the way.
// WriteShots sends everything through its take helper: show it, let it settle for this many
// seconds, save the picture, check its texts, then close it and wait for cooldowns. An exception
// in one picture is printed and remembered, and the run goes on with the next. All pictures share
// one running game, so what one leaves behind can show up in later ones, and the order of the
// groups matters.
constexpr double kSettleSeconds = 1;

/// "screens/inventory/bag.json" -> "inventory/bag"
std::string ShotName(const std::string& file, std::string_view folder) {
    // The 1 stands for the slash after the folder: "screens" has 7 letters, so the name starts at
    // 8, and the 5 characters of .json then come off the end. The file has to lie under folder and
    // end in .json.
    std::string name = file.substr(folder.size() + 1);
    return name.substr(0, name.size() - std::string_view(".json").size());
}

/// Leaves only the lasting scene and a new empty one.
engine::Scene& EmptyScene(engine::SceneManager& scenes, const std::string& name) {
    // The lasting scene is at index 0, so the loop starts at 1.
    for (std::size_t i = 1; i < scenes.SceneCount(); ++i) scenes.Unload(scenes.SceneAt(i));
    engine::Scene& scene = scenes.CreateScene(name);
    scenes.SetActiveScene(scene);
    return scene;
}

/// A screen alone on a scene, under a screen canvas of its own unless it brings one.
void ShowScreen(greyfen::Game& game, const std::string& file) {
    engine::Scene& scene = EmptyScene(game.GetEngine().Scenes(), "Screen");
    engine::SceneObject& holder = scene.CreateObject("Canvas");
    holder.AddComponent<engine::Canvas>();
    holder.AddComponent<engine::UiRect>().Stretch();
    engine::TemplateBuilder templates(game.Assets());
    engine::SceneObject& screen = templates.Instantiate(file, holder);
    // A screen with its own canvas needs no second one around it, and one without any UiRect has
    // nothing for a canvas to lay out, so either becomes a root object. It has to leave the holder
    // before the holder is destroyed, or it would go with it.
    if (screen.GetComponent<engine::Canvas>() || !screen.GetComponentInChildren<engine::UiRect>(true)) {
        screen.SetParent(nullptr, false);
        holder.Destroy();
    }
}

/// The size that a text takes when drawn into its box, wrapped and shrunk as the painter does, in canvas units.
glm::vec2 DrawnSize(const engine::UiText& text, const engine::Font& font, glm::vec2 box) {
    // Literal text is measured as it stands; other text is parsed first, so that its markup is not
    // measured as letters.
    const std::vector<engine::TextRun> runs =
        text.Literal() ? engine::LiteralText(text.Text()) : engine::ParseRichText(text.Text());
    engine::TextOptions options;
    options.size = text.Size();
    // A width of 0 stands for no wrapping.
    options.width = text.Wrap() ? box.x : 0;
    // The smallest size is rounded to a whole number and kept at 1 or more: a MinSize of 0.4
    // rounds to 0 and becomes 1.
    if (text.ShrinkToFit())
        options = engine::ShrinkToFit(font, runs, options, box,
                                      std::max(1, static_cast<int>(std::lround(text.MinSize()))), text.Wrap());
    return engine::MeasureText(font, runs, options);
}

/// One "cut:" line for every shown text that does not fit its box even at its smallest size: wider than the box,
/// or, wrapped, clearly taller. Such a text runs over its neighbours or out of its frame.
void ReportCutTexts(greyfen::Game& game, const fs::path& file, std::ostream& out) {
    for (const engine::UiText* text : game.Ui().VisibleTexts()) {
        const auto* rect = text->Owner().GetComponent<engine::UiRect>();
        if (!rect || text->Text().empty()) continue;
        std::shared_ptr<const engine::Font> font;
        try {
            // A text that names no font is measured with Play-Regular. If the font cannot be
            // loaded there is nothing to measure with, so the text is skipped and the picture
            // still counts as written.
            font = game.Assets().Get<engine::Font>(text->Font().empty() ? "fonts/Play-Regular.ttf" : text->Font());
        } catch (const std::exception&) {
            continue;
        }
        const glm::vec2 box = rect->Rect().Size();
        const glm::vec2 drawn = DrawnSize(*text, *font, box);
        // Leaves some slack: a box of 100 by 20 accepts up to 102 in width and 34 in height before
        // a text is reported.
        if (drawn.x <= box.x + 2 && drawn.y <= box.y * 1.5f + 4) continue;
        // The excerpt stops at 80 bytes at most, but not inside a UTF-8 letter. Bytes of the form
        // 10xxxxxx continue a letter, so if the first byte left out is one of them, the cut moves
        // back to the start of that letter: a two-byte letter at 79 and 80 moves it to 79. Shorter
        // texts stay whole.
        std::size_t end = std::min<std::size_t>(text->Text().size(), 80);
        while (end < text->Text().size() && (static_cast<unsigned char>(text->Text()[end]) & 0xC0) == 0x80) --end;
        std::string shown = text->Text().substr(0, end);  // whole letters
        // Line breaks become spaces, so that each report keeps to one line of output.
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        out << "cut: " << file.string() << " " << text->Owner().Path() << " needs " << std::lround(drawn.x) << "x"
            << std::lround(drawn.y) << " in " << std::lround(box.x) << "x" << std::lround(box.y) << ": " << shown
            << "\n";
    }
}

}  // namespace

bool Pilot::WriteShots(const fs::path& folder, std::ostream& out, const std::vector<std::string>& only) {
    bool allWritten = true;
    // Compares the start of the path below folder, written with forward slashes on every platform:
    // "hud/" takes all pictures in hud, and "items/icons-1" takes icons-1 but also icons-10. An
    // empty list takes everything.
    const auto wanted = [&](const fs::path& file) {
        const std::string name = file.lexically_relative(folder).generic_string();
        return only.empty() ||
               std::any_of(only.begin(), only.end(), [&](const std::string& start) { return name.starts_with(start); });
    };
    // Both show and close run before take returns, which is why the callers may capture loop
    // variables and locals by reference.
    auto take = [&](const std::string& what, const fs::path& file, auto&& show,
                    const std::function<void()>& close = {}) {
        // Tested before show, so that a picture nobody asked for costs no scene load.
        if (!wanted(file)) return;
        try {
            show();
            Wait(kSettleSeconds);
            Shot(file);
            out << file.string() << "\n";
            ReportCutTexts(*game_, file, out);
        } catch (const std::exception& error) {
            allWritten = false;
            out << "error: " << what << ": " << error.what() << "\n";
        }
        // A block of its own, so that closing also runs after a failed show or shot; otherwise a
        // half-opened window could stay in the pictures that follow.
        try {
            if (close) close();
            WaitForCooldowns(*this);  // a showcase that used an item or fired leaves no countdown behind
        } catch (const std::exception& error) {
            allWritten = false;
            out << "error: closing " << what << ": " << error.what() << "\n";
        }
        // Flushed after each picture, so that its lines are out even if a later one brings the
        // process down.
        out.flush();
    };
    const auto takeEach = [&](const std::vector<MenuShowcase>& showcases, const std::string& group) {
        for (const MenuShowcase& showcase : showcases)
            take(
                showcase.name, folder / group / (showcase.name + ".png"), [&] { showcase.show(*this); },
                [&] {
                    // The close step is optional, and calling an empty std::function would throw
                    // and count as a failure.
                    if (showcase.close) showcase.close(*this);
                });
    };
    engine::AssetStore& assets = game_->Assets();
    for (const std::string& file : assets.List("scenes", ".json")) {
        const std::string name = ShotName(file, "scenes");
        take(file, folder / (name + ".png"), [&] { LoadScene(name); });
    }
    for (const std::string& file : assets.ListRecursive("screens", ".json")) {
        const std::string name = ShotName(file, "screens");
        take(file, folder / "screens" / (name + ".png"), [&] {
            ShowScreen(*game_, file);
            Frame();
            if (name == "hud/game_log") PostSampleLogLines();  // the log alone is empty
        });
    }
    for (const Showcase& showcase : PopupShowcases())
        take(showcase.name, folder / "popups" / (showcase.name + ".png"), [&] {
            LoadScene("Title");
            showcase.show(*game_);
        });
    takeEach(MenuShowcases(), "menu");
    for (const Showcase& showcase : DollShowcases())
        take(showcase.name, folder / "doll" / (showcase.name + ".png"), [&] { showcase.show(*game_); });
    for (const Showcase& showcase : HudShowcases())
        take(showcase.name, folder / "hud" / (showcase.name + ".png"), [&] {
            // No close step is passed for this group, so each picture starts on a new empty scene
            // instead.
            EmptyScene(game_->GetEngine().Scenes(), "Hud");
            showcase.show(*game_);
        });
    // Shares the hud folder with the group above and the character panels below, so a name used in
    // two of them would give the same file path.
    takeEach(NeedsShowcases(), "hud");
    ItemContactSheet items(*game_);
    // Pages count from 0 and file names from 1, so page 0 becomes icons-1.png.
    for (int page = 0; page < items.PageCount(); ++page)
        take("item icons", folder / "items" / ("icons-" + std::to_string(page + 1) + ".png"), [&] {
            items.ShowPage(page);
            Frame();
        });
    DollArtShowcase dollArt(*game_);
    take("doll skins", folder / "doll" / "skins.png", [&] {
        dollArt.ShowSkins();
        Frame();
    });
    PropContactSheet props(*game_);
    for (int page = 0; page < props.PageCount(); ++page)
        take("props", folder / "props" / ("props-" + std::to_string(page + 1) + ".png"), [&] {
            props.ShowPage(page);
            Frame();
        });
    // A view whose scene is not in the content is passed over in silence and does not turn the
    // result false.
    for (const SectorView& view : SectorViews())
        if (assets.Exists("scenes/" + view.scene + ".json"))
            take(view.name, folder / "sector" / (view.name + ".png"), [&] {
                LoadScene(view.scene);
                ShowSectorView(*game_, view);
            });
    if (assets.Exists("scenes/Sector13.json"))
        take("outline", folder / "sector" / "outline.png", [&] {
            LoadScene("Sector13");
            ShowOutlinedCrate(*game_);
        });
    for (const Showcase& showcase : InventoryShowcases())
        take(showcase.name, folder / "inventory" / (showcase.name + ".png"), [&] { showcase.show(*game_); });
    for (const Showcase& showcase : BagShowcases())
        take(showcase.name, folder / "bag" / (showcase.name + ".png"), [&] { showcase.show(*game_); });
    for (const Showcase& showcase : WeaponShowcases())
        take(showcase.name, folder / "weapons" / (showcase.name + ".png"), [&] { showcase.show(*game_); });
    // Last: these enter the game, whose scene services would stand in the way of the pictures above.
    takeEach(CharacterPanelsShowcases(), "hud");
    takeEach(GunShowcases(), "gun");
    takeEach(QuickShowcases(), "quick");
    takeEach(TooltipShowcases(), "tooltip");
    takeEach(WindowsShowcases(), "windows");
    takeEach(DeveloperShowcases(), "developer");
    takeEach(PerksShowcases(), "perks");
    takeEach(ShopShowcases(), "shop");
    // Goes into the same folder as BagShowcases above, so the names of the two groups have to
    // differ.
    takeEach(BagInGameShowcases(), "bag");
    takeEach(CalendarShowcases(), "calendar");
    takeEach(DeathShowcases(), "death");
    // After all others: the card stays over the screen for its few seconds.
    takeEach(AdsShowcases(), "ads");
    takeEach(DropsShowcases(), "drops");
    takeEach(ContainersShowcases(), "containers");
    takeEach(BoxesShowcases(), "boxes");
    takeEach(AnomaliesShowcases(), "anomalies");
    takeEach(TradeShowcases(), "trade");
    takeEach(PeopleShowcases(), "people");
    takeEach(CreaturesShowcases(), "creatures");
    takeEach(TravelShowcases(), "travel");
    takeEach(QuestsShowcases(), "quests");
    takeEach(ZonesShowcases(), "zones");
    takeEach(VisualsShowcases(), "visuals");
    takeEach(TutorialShowcases(), "tutorial");
    takeEach(ChatShowcases(), "chat");
    takeEach(PromoShowcases(), "promo");
    takeEach(WorkshopShowcases(), "workshop");
    // The online pictures go last: they leave the game in a room's scenes, where the bag is no longer at hand.
    takeEach(BarShowcases(), "bar");
    takeEach(OnlineShowcases(), "online");
    // False once showing, saving, checking or closing a picture has thrown. Cut texts are only
    // printed, and a filter that matches no picture still gives true.
    return allWritten;
}

}  // namespace pilot
