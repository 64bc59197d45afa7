#include "player/feedback/character_log_text.h"

#include "core/events/global_events.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

#include <algorithm>

namespace greyfen {
namespace {

bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

float Channel(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// Whether a byte opens a UTF-8 sequence (or is a plain ASCII character).
bool StartsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

}  // namespace

void CharacterLogText::Describe(engine::Schema<CharacterLogText>& schema) {
    schema.Optional("logText", &CharacterLogText::logText);
    schema.Optional("logText2", &CharacterLogText::logText2);
    schema.Optional("logText3", &CharacterLogText::logText3);
    schema.Optional("startPositionY", &CharacterLogText::startPositionY);
    schema.Optional("endPositionY", &CharacterLogText::endPositionY);
    schema.Optional("speed", &CharacterLogText::speed);
    schema.Remote("SyncCharacterLog", &CharacterLogText::SyncCharacterLogFromOwner);
}

void CharacterLogText::OnEnable() { GlobalEvents::OnCharacterLog.Add(this, &CharacterLogText::ShowLog); }

void CharacterLogText::Start() {
    if (!netView) netView = Owner().GetComponentInParent<engine::NetworkView>();
}

void CharacterLogText::OnDisable() {
    GlobalEvents::OnCharacterLog.Remove(this, &CharacterLogText::ShowLog);
    // The risings end with the object; their lines must not stand still when it is shown again.
    for (const auto& label : {logText, logText2, logText3}) {
        if (!label) continue;
        label->SetText({});
        label->Owner().SetActive(false);
    }
    for (auto& rising : risings_) rising = {};
}

void CharacterLogText::ShowLog(const std::string& text, engine::Color color) {
    if (!InRoom()) {
        SetLog(text, color);
        return;
    }
    // In a room only the local character's view speaks; the copies of the others' characters stay silent.
    if (!netView || !netView->IsMine()) return;
    netView->Call("SyncCharacterLog", engine::protocol::CallTarget::all, text, color.r, color.g, color.b);
}

void CharacterLogText::SetLog(const std::string& text, engine::Color color) {
    const engine::Ref<engine::UiText> labels[] = {logText, logText2, logText3};
    int chosen = -1;
    for (int i = 0; i < 3; ++i) {
        if (labels[i] && labels[i]->Text().empty()) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        // All three rise: the first label takes the line and the other two go blank while they finish.
        chosen = 0;
        if (logText2) logText2->SetText({});
        if (logText3) logText3->SetText({});
    }
    const engine::Ref<engine::UiText>& label = labels[chosen];
    if (!label) return;
    label->Owner().SetActive(true);
    label->SetColor(color);
    label->SetLiteral(true);
    label->SetText(text);
    // One rising per line: a line put up again starts afresh.
    if (risings_[chosen].Running()) StopRoutine(risings_[chosen]);
    risings_[chosen] = StartRoutine(Rise(label, chosen));
}

void CharacterLogText::SyncCharacterLog(const std::string& text, float r, float g, float b) {
    SetLog(PlainLine(text), engine::Color{Channel(r), Channel(g), Channel(b), 1});
}

void CharacterLogText::SyncCharacterLogFromOwner(const std::string& text, float r, float g, float b,
                                                 const engine::CallInfo& info) {
    // Only the character's owner, or the room's master that drives one whose owner is away, speaks for its log.
    if (engine::SentByController(info)) SyncCharacterLog(text, r, g, b);
}

std::string CharacterLogText::PlainLine(const std::string& text) {
    std::string line;
    std::size_t characters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;  // no breaks, tabs or other control characters
        if (StartsCharacter(byte)) {
            if (characters == kMaxLineLength) break;
            ++characters;
        }
        line += c;
    }
    return line;
}

engine::Routine CharacterLogText::Rise(engine::Ref<engine::UiText> label, int offset) {
    const glm::vec2 own = Owner().LocalPosition();
    label->Owner().SetLocalPosition({own.x, startPositionY - static_cast<float>(offset)});
    endPositionY = label->Owner().LocalPosition().y + 5;
    while (label) {
        engine::SceneObject& line = label->Owner();
        const glm::vec2 at = line.LocalPosition();
        if (at.y < endPositionY) {
            const float step = speed * engine::Engine::Current().GetTime().deltaTime;
            line.SetLocalPosition({at.x, at.y + step});
            co_await engine::NextFrame();
            continue;
        }
        label->SetText({});
        line.SetActive(false);
        break;
    }
}

}  // namespace greyfen
