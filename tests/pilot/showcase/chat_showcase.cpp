/*
 * Fills the chat with lines and friends by calling the chat manager's own callbacks directly, so
 * the pictures need no messages from a real chat service. ShownChat finds or wakes the manager,
 * feeds it and returns it; the tab scene then opens the PDA on the chat and fills a friend slot,
 * while the log scene closes the PDA and writes to the fading log. Both scenes call ShownChat
 * first and reuse a local character if there is one.
 */
#include "pilot/showcase/chat_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/enter_sector.h"

#include "engine/scene/scene_object.h"
#include "online/chat/chat_log.h"
#include "online/chat/chat_manager.h"
#include "online/chat/friend_block.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"

#include <stdexcept>

namespace pilot {
namespace {

/// The chat as its service would leave it: connected, on the sector's channel, with a few lines and friends.
greyfen::ChatManager& ShownChat(Pilot& pilot) {
    if (!greyfen::PlayerFactory::LocalCharacter()) EnterSector(pilot, StalkerRecord(pilot, "Kestrel", {1, 1, 2, 1}));
    greyfen::ChatManager* chat = greyfen::ChatManager::Singleton();
    // The manager may not exist while its HUD object is inactive. The object is then found by name
    // under the switchboard, activated and given 0.2 to start, after which the singleton is asked
    // for again; a second miss throws.
    if (!chat) {
        greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
        engine::SceneObject* holder = board ? board->Owner().Find("Chat") : nullptr;
        if (!holder) throw std::runtime_error("the HUD has no chat");
        holder->SetActive(true);
        pilot.Wait(0.2);
        chat = greyfen::ChatManager::Singleton();
    }
    if (!chat) throw std::runtime_error("the chat did not start");
    chat->OnConnected();
    chat->OpenChat();
    // The channel name is read from the manager after OpenChat, and the same name is used for the
    // subscription and the messages, so the lines belong to the channel just joined.
    chat->OnSubscribed({chat->nameChannel});
    // Senders and lines pair up by position: Heron asks, Kestrel, the local player's name in a
    // fresh entry, answers, and Mole sends the line with colour markup, which tests how tags typed
    // by a player are shown.
    chat->OnGetMessages(chat->nameChannel, {"Heron", "Kestrel", "Mole"},
                        {"Anyone near the old pumping station?", "On my way", "<color=red>typed as is</color>"});
    chat->OnPrivateMessage("Heron", "Kestrel", "Bring a detector");
    return *chat;
}

void OpenChatTab(Pilot& pilot) {
    greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
    if (!board) throw std::runtime_error("the game scene has no HUD");
    board->OpenInventory();
    // Gives the inventory window time to come up before its chat tab is tapped.
    pilot.Wait(0.3);
    pilot.Tap("Tabs/Chat");
    pilot.Wait(0.5);
}

}  // namespace

std::vector<MenuShowcase> ChatShowcases() {
    return {
        {"tab",
         [](Pilot& pilot) {
             greyfen::ChatManager& chat = ShownChat(pilot);
             OpenChatTab(pilot);
             // The slot list may be empty or hold an empty entry, in which case the tab is shown
             // without a friend.
             if (!chat.friendBlocks.empty() && chat.friendBlocks[0]) {
                 greyfen::FriendBlock& slot = *chat.friendBlocks[0];
                 // Heron is entered in the slot before the status update for that name arrives, so
                 // the update has a friend to apply to.
                 slot.AddFriendInvite("Heron");
                 chat.OnStatusUpdate("Heron", greyfen::ChatManager::kStatusRegular, true,
                                     greyfen::ChatManager::StatusString("Sector13", "Heron", 7, 8, "head_1"));
             }
             pilot.Wait(0.3);
         }},
        {"log_lines",
         [](Pilot& pilot) {
             ShownChat(pilot);
             greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
             // Closes the PDA, which the tab scene leaves open, so that the play field and its log
             // are in view.
             if (board) board->TriggerCloseInventoryButton();
             // A busy channel: more lines at once than the log has room for, so that only the newest show.
             const char* lines[] = {"Anyone near the old pumping station?",
                                    "Two snorks by the ferry.",
                                    "Selling a rusted Wren, cheap.",
                                    "Who took the last water?",
                                    "Room open, come down.",
                                    "The bar is full again.",
                                    "Watch the bridge, it crackles.",
                                    "On my way."};
             // All eight lines go in without a wait between them. Each is given its time, sender
             // and colour tags here, since this bypasses the chat manager.
             for (const char* line : lines)
                 greyfen::ChatLog::RegNewLog(std::string("<color=#F7FF00>[12:00] (Heron): ") + line + "</color>");
             pilot.Wait(1.2);
         }},
    };
}

}  // namespace pilot
