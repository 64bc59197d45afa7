// The bar's start-up alone: the character is placed at the entry point, the loading panel shows only in the
// bar and goes at its 20 s, and the connection probe decides whether the room connection is asked to join.
#include "online/bar/bar_start.h"
#include "engine/ui/ui_image.h"
#include "online/bar/bar_connection.h"
#include "online/bar/bar_hub_fixture.h"
#include "online/bar/bar_load_panel.h"
#include "online/rooms/room_connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace greyfen {
namespace {

class BarStartTest : public BarHubTest {
protected:
    ~BarStartTest() override { BarConnection::SetProbe({}); }

    /// The bar's loading panel, in the lasting scene so that it outlives the loads.
    BarLoadPanel& LoadPanel() {
        engine::SceneObject& holder = Lasting().CreateObject("BarLoadPanel");
        holder.SetActive(false);  // wired before it comes alive, as a template is
        engine::SceneObject& panel = holder.CreateChild("Panel");
        panel.SetActive(false);
        auto& component = holder.AddComponent<BarLoadPanel>();
        component.LoadPanel = &panel;
        holder.SetActive(true);
        return component;
    }
    /// Runs frames until the condition holds or two real seconds pass: the probe answers from a worker.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool Logged(const std::string& line) const {
        const auto lines = Lines(engine::LogLevel::info);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::atomic<int> probes_{0};
};

TEST_F(BarStartTest, TheCharacterStartsAtTheEntryPoint) {
    auto& start = scene_->CreateObject("Start").AddComponent<BarStart>();
    start.enterPoint = {-45, 3};
    Frame();
    EXPECT_EQ(character_->Owner().Position(), glm::vec2(-45, 3));
}

TEST_F(BarStartTest, TheLoadingPanelShowsOnlyInTheBarAndGoesAtTwentySeconds) {
    BarLoadPanel& inSector = LoadPanel();
    Advance(1);
    EXPECT_FALSE(inSector.LoadPanel->ActiveSelf());  // the location is a sector
    inSector.Owner().Destroy();

    manager_->SetCurrentLocation(manager_->GetLocationByName("BarScene"));
    BarLoadPanel& inBar = LoadPanel();
    Advance(1);
    EXPECT_TRUE(inBar.LoadPanel->ActiveSelf());
    Advance(18.5);
    EXPECT_TRUE(inBar.LoadPanel->ActiveSelf());
    Advance(1);
    EXPECT_FALSE(inBar.LoadPanel->ActiveSelf());
}

TEST_F(BarStartTest, ALostBarRoomOrNoInternetLeavesTheBarOfflineWithItsPanelGone) {
    manager_->SetCurrentLocation(manager_->GetLocationByName("BarScene"));
    BarConnection::SetProbe([this](const std::string&) {
        ++probes_;
        return false;
    });

    manager_->LostConnection = true;
    BarLoadPanel& first = LoadPanel();
    Lasting().CreateObject("Connection").AddComponent<BarConnection>();
    Frame();
    EXPECT_FALSE(manager_->LostConnection);
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_EQ(probes_, 0);
    first.Owner().Destroy();
    Frame();

    BarLoadPanel& second = LoadPanel();
    Lasting().CreateObject("Connection").AddComponent<BarConnection>();
    EXPECT_TRUE(FramesUntil([&] { return !second.Owner().ActiveSelf(); }));
    EXPECT_EQ(probes_, 1);
    EXPECT_TRUE(Logged("No internet connection."));
}

TEST_F(BarStartTest, AReachableInternetAsksTheRoomConnectionForTheBar) {
    manager_->SetCurrentLocation(manager_->GetLocationByName("BarScene"));
    BarConnection::SetProbe([](const std::string&) { return true; });
    BarLoadPanel& panel = LoadPanel();
    auto& connection = scene_->CreateObject("RoomConnection").AddComponent<RoomConnection>();
    connection.barLoadPanel = &panel;
    Frame();
    panel.LoadPanel->SetActive(false);
    Lasting().CreateObject("Connection").AddComponent<BarConnection>();
    EXPECT_TRUE(FramesUntil([&] { return panel.LoadPanel->ActiveSelf(); }));  // the bar's connection has begun
}

TEST_F(BarStartTest, TheBarsEndDoesNotWaitForAProbeStillAsking) {
    // The site answers only after 3 s; the bar's end, a second after the probe began, goes on without it.
    BarConnection::SetProbe([](const std::string&) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        return true;
    });
    engine::SceneObject& holder = Lasting().CreateObject("Connection");
    holder.AddComponent<BarConnection>();
    Frame();
    const auto start = std::chrono::steady_clock::now();
    holder.Destroy();
    Frame();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace greyfen
