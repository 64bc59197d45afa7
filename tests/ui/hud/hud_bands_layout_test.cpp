// The HUD's two logs keep bands of their own on every shape of screen, from 4:3 to 21:9: a game-log line never
// prints over the chat, and neither runs under the stick, the quick slots or the buttons beside them.
#include "engine/assets/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "support/screen_shapes.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class HudBandsLayoutTest : public testing_support::ShippedLayoutTest {
protected:
    HudBandsLayoutTest() {
        hud_ = &engine::Instantiate("templates/hud/hud.json", *scene_);
        auto& canvas = scene_->CreateObject("LogCanvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::UiRect>().Stretch();
        log_ = &engine::Instantiate("screens/hud/game_log.json", canvas);
        hud_->Find("ControlCanvas/ChatLog")->SetActive(true);
    }
    // The HUD goes with its scene's frame, while the texts it listens to still live.
    ~HudBandsLayoutTest() override {
        hud_->Destroy();
        Frame();
    }

    const engine::CanvasRect& RectOf(std::string_view path) {
        engine::SceneObject* object = hud_->Find(path);
        EXPECT_TRUE(object) << path;
        return object->GetComponent<engine::UiRect>()->Rect();
    }

    static bool Meet(const engine::CanvasRect& a, const engine::CanvasRect& b) {
        const glm::vec2 both = a.Intersect(b).Size();
        return both.x > 0 && both.y > 0;
    }

    engine::SceneObject* hud_ = nullptr;
    engine::SceneObject* log_ = nullptr;
};

TEST_F(HudBandsLayoutTest, TheGameLogAndTheChatKeepClearOfEachOtherAndOfTheControls) {
    const char* controls[] = {"ControlCanvas/Bars",
                              "ControlCanvas/Joystick",
                              "ControlCanvas/QuickPanels",
                              "ControlCanvas/ReloadButton",
                              "ControlCanvas/FireButton",
                              "ControlCanvas/Interaction/Use",
                              "ControlCanvas/Interaction/Second",
                              "ControlCanvas/RunButton",
                              "StatusCanvas/Effects"};
    for (const testing_support::ScreenShape& s : testing_support::kScreenShapes) {
        SCOPED_TRACE(s.window.x);
        LayOut(s);
        const engine::CanvasRect& gameLog = log_->GetComponent<engine::UiRect>()->Rect();
        const engine::CanvasRect& chat = RectOf("ControlCanvas/ChatLog");
        EXPECT_FALSE(Meet(gameLog, chat));
        EXPECT_GE(gameLog.min.x, 0);
        EXPECT_LE(gameLog.max.x, s.canvas.x);
        for (const char* control : controls) {
            EXPECT_FALSE(Meet(gameLog, RectOf(control))) << "game log under " << control;
            EXPECT_FALSE(Meet(chat, RectOf(control))) << "chat under " << control;
        }
    }
}

}  // namespace
}  // namespace greyfen
