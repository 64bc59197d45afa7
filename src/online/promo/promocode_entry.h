#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "engine/ui/text_field.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SettingsStore;
}  // namespace engine

namespace greyfen {

class InventorySystemController;

/// The promo-code panel: the player types a code and submits it; the code is looked up on the game's web API
/// under the game's tag, refused when this device has used it or its date or weekday rule does not hold, and
/// its reward is granted, the use recorded on the device and registered on the server.
class PromocodeEntry final : public engine::Component {
public:
    static void Describe(engine::Schema<PromocodeEntry>& schema) {
        schema.Optional("interName", &PromocodeEntry::interName);
        schema.Action("InterCod", &PromocodeEntry::InterCod);
    }

    /// One promo code as the web API sends it; every field is text.
    struct PromoCode {
        std::string id, promoCode, reward, type, dateFrom, dateTo, period, actionKey, uses, maximumUses;
    };
    struct PromoCodeItem {
        std::string ItemKey;
        std::string ItemRank;
    };
    /// The rank words that an item action key may end with, in any case.
    static constexpr std::array<std::string_view, 4> KnownRanks = {"Decent", "Good", "Excellent", "Elite"};
    /// The settings key of the device's used codes: a JSON array of the records as the server sent them.
    static constexpr std::string_view kUsedKey = "UsedPromocodes";
    /// The game's tag, under which the web API knows its codes (a setting of the game).
    static std::string GameTag;

    /// The field the player types into.
    engine::Ref<engine::TextField> interName;
    /// The used codes, loaded when the panel is enabled and saved when it is disabled.
    std::vector<nlohmann::json> usedPromoCodes;
    /// The date that the rules compare with: the game clock's at enable.
    std::chrono::sys_seconds currentDate{};

    /// The submit button: checks the typed code. A submit while a check runs is ignored.
    void InterCod();
    engine::Task<> CheckCodeCoroutine(std::string userGUID);
    engine::Task<> TakeReward(PromoCode availablePromo, nlohmann::json record, std::string userGuid);
    engine::Task<> RegNewPromoUse(std::string promo);
    /// The currency success message.
    void ValidCod();
    bool Checking() const { return checking_; }

    static PromoCodeItem GetCleanItemName(std::string_view s);
    /// "1" Monday to "7" Sunday; anything else Monday.
    static std::chrono::weekday GetDayOfWeekByIndex(std::string_view index);
    static std::string WeekdayName(std::chrono::weekday day);
    /// The used list of the settings; a missing, empty or unreadable entry reads as none.
    static std::vector<nlohmann::json> GetUsedPromocodesFromPrefs(const engine::SettingsStore& settings);
    static void SaveUsedPromocodesToPrefs(engine::SettingsStore& settings, const std::vector<nlohmann::json>& used);

    /// Whether a typed code may be sent at all: the empty text, "." and ".." would change the request's path.
    static bool CanBeSent(std::string_view code);
    /// What a look-up's reply holds.
    struct Reply {
        enum class Kind { record, none, broken } kind = Kind::none;
        PromoCode code;
        nlohmann::json raw;
        std::string error;  ///< why a broken reply does not read
    };
    static Reply ReadReply(const std::string& text);
    /// A date in the one form the web API uses, "YYYY-MM-DD"; nothing for any other text.
    static std::optional<std::chrono::sys_days> ParseDate(std::string_view text);
    /// A whole number, the whole text; nothing otherwise.
    static std::optional<int> ParseReward(std::string_view text);
    /// Whether a code's date or weekday rule holds on a date.
    enum class Rule { holds, notAvailable, availableAt, unknownType, wrong };
    static Rule Judge(const PromoCode& code, std::chrono::sys_seconds date);
    /// Whether the used list holds the typed code or the record's own code.
    static bool IsUsed(const std::vector<nlohmann::json>& used, std::string_view typed, const PromoCode* record);

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRefusal(const std::string& text);
    void ShowWrongCode(bool withSound);
    /// Records the code as used and saves the list with the items and the stats.
    void RecordAndSave(const nlohmann::json& record);

    engine::SettingsStore* settings_ = nullptr;
    InventorySystemController* inventory_ = nullptr;
    bool checking_ = false;
};

}  // namespace greyfen
