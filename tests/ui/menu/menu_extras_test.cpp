/*
 * Runs the menu's smaller pieces in a test scene: a pager over pages of other games, buttons that
 * open web links, the rule for what counts as a web address, and the patch note window. The
 * fixture replaces the engine's web page opener with one that records addresses, so a test reads
 * opened_ to learn what a click would have launched. GridOtherGames::Pages and LinkHandler::Pages
 * are static, so a test that fills one empties it again at its end. Components get their fields
 * before the activation or frame at which they act on them.
 */
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/web_page.h"
#include "engine/ui/ui_text.h"
#include "support/engine_fixture.h"
#include "ui/menu/grid_other_games.h"
#include "ui/menu/link_handler.h"
#include "ui/menu/patch_note_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

class MenuExtrasTest : public testing_support::EngineTest {
protected:
    MenuExtrasTest() {
        // The opener captures this fixture, so it must not outlive it: the destructor installs an
        // empty one in its place.
        engine::SetWebPageOpener([this](const std::string& address) {
            opened_.push_back(address);
            return true;
        });
    }
    ~MenuExtrasTest() override { engine::SetWebPageOpener({}); }

    std::vector<std::string> opened_;
};

TEST_F(MenuExtrasTest, TheGridShowsOnePageAndTurnsWithWrapAround) {
    // The addresses are settings; a game that has none (Unset) has no page.
    GridOtherGames::Pages = {{"Page0", "https://example.org/zero"},
                             {"Page1", "https://example.org/one"},
                             {"Unset", ""},
                             {"Page2", "file:///etc/passwd"}};
    auto& root = scene_->CreateObject("OtherGames");
    // The root sleeps while the grid's object list is filled, so the grid first runs with its
    // pages complete.
    root.SetActive(false);
    auto& grid = root.AddComponent<GridOtherGames>();
    std::vector<engine::SceneObject*> pages;
    for (const char* name : {"Page0", "Unset", "Page1", "Page2"}) {
        pages.push_back(&root.CreateChild(name));
        grid.objects.emplace_back(pages.back());
    }
    root.SetActive(true);
    // Draws one character per page in list order: "...#" means that only the last one, Page2, is
    // active.
    auto shown = [&pages] {
        std::string out;
        for (auto* page : pages) out += page->ActiveSelf() ? '#' : '.';
        return out;
    };
    EXPECT_EQ(shown(), "#...");
    grid.Counter(-1);
    EXPECT_EQ(shown(), "...#");
    grid.Counter(1);
    EXPECT_EQ(shown(), "#...");
    // Two steps from Page0 reach Page2, because Unset is passed over. If it counted as a page, the
    // grid would stand at Page1 here.
    grid.Counter(1);
    grid.Counter(1);
    EXPECT_EQ(shown(), "...#");

    // A page's button names its game; the address comes from the settings.
    grid.DownLoadApp("Page1");
    // Page2 still has its place in the grid above: only an empty address takes a page out, while
    // the check for a web address comes when it is opened.
    grid.DownLoadApp("Page2");  // not a web page: nothing opens
    grid.DownLoadApp("Unset");
    grid.DownLoadApp("https://example.org/typed");  // an address is no game's name
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.org/one"}));
    // The table outlives the fixture, so these games would otherwise still be set in later tests.
    GridOtherGames::Pages.clear();
}

TEST_F(MenuExtrasTest, WithoutGamesTheGridHidesItselfAndALinkWithoutAddressHidesItsButton) {
    auto& grid = scene_->CreateObject("OtherGames").AddComponent<GridOtherGames>();
    auto& empty = scene_->CreateObject("Community").AddComponent<LinkHandler>();
    auto& site = scene_->CreateObject("Site").AddComponent<LinkHandler>();
    // The object is already active, so the address has to be there before the first frame, which
    // decides whether the button stays.
    site.address = "https://example.org";
    Frame();
    EXPECT_FALSE(grid.Owner().ActiveSelf());
    grid.Counter(1);  // no page to turn to
    EXPECT_EQ(grid.counter, 0);
    EXPECT_FALSE(empty.Owner().ActiveSelf());
    EXPECT_TRUE(site.Owner().ActiveSelf());

    empty.Open();
    empty.OpenUrl("");
    site.Open();
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.org"}));
}

TEST_F(MenuExtrasTest, ALinkToASettingsPageTakesItsAddressAndHidesWhileTheSettingIsEmpty) {
    LinkHandler::Pages = {{"community", ""}};
    auto& unset = scene_->CreateObject("Unset").AddComponent<LinkHandler>();
    unset.page = "community";
    auto& unknown = scene_->CreateObject("Unknown").AddComponent<LinkHandler>();
    unknown.page = "forum";
    unknown.address = "https://example.org/authored";  // a named page wins over the authored address
    Frame();
    // "community" is listed with an empty address and "forum" is not listed at all. Both hide the
    // button, and the second does not fall back on the authored address.
    EXPECT_FALSE(unset.Owner().ActiveSelf());
    EXPECT_FALSE(unknown.Owner().ActiveSelf());

    LinkHandler::Pages = {{"community", "https://example.org/community"}};
    auto& set = scene_->CreateObject("Set").AddComponent<LinkHandler>();
    set.page = "community";
    Frame();
    EXPECT_TRUE(set.Owner().ActiveSelf());
    set.Open();
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.org/community"}));
    LinkHandler::Pages.clear();
}

TEST(WebAddressTest, OnlyWebPagesCountAsAddresses) {
    struct Case {
        const char* address;
        bool web;
    };
    const Case cases[] = {
        {"https://example.org", true},
        {"http://example.org/a?b=c", true},
        {"", false},
        {"example.org", false},
        {"https://", false},
        {"https:///etc", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a b", false},
        {"https://a\nrm -rf /", false},
        {"HTTPS://example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsWebAddress(c.address), c.web) << c.address;
}

TEST_F(MenuExtrasTest, ThePatchNoteShowsTheTextOfItsVersion) {
    auto& root = scene_->CreateObject("Extras");
    auto& note = root.CreateChild("PatchNote");
    note.SetActive(false);
    auto& text = note.CreateChild("Text").AddComponent<engine::UiText>();
    text.SetText("old note");
    auto& controller = root.AddComponent<PatchNoteController>();
    controller.patchNote = &note;
    controller.textPatchNote = &text;
    // The number becomes the last part of the text key, and the result replaces the old note.
    controller.OpenLastPatchNote(4);
    EXPECT_TRUE(note.ActiveSelf());
    EXPECT_EQ(text.Text(), "InfoStart.VersionText.4");  // no text table here: the key
}

}  // namespace
}  // namespace greyfen
