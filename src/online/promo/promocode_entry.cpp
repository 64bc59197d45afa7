/*
 * Looks up a typed promo code on the server and grants what the reply names. CheckCodeCoroutine is
 * the main path: it sends the code, has ReadReply turn the answer into a record, refuses used
 * codes, lets Judge test dates and type, and passes the record to TakeReward. Items and currency
 * are recorded and saved locally before the use is registered with the server. The list
 * usedPromoCodes ties it together: it is loaded on enable, extended by RecordAndSave and written
 * back on disable.
 */
#include "online/promo/promocode_entry.h"

#include "core/popups/messenger.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text_field.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/item_enums.h"
#include "model/items/item_rarity_colors.h"
#include "online/promo/requests.h"
#include "player/stats/player_stats.h"
#include "server/webapi/web_api.h"
#include "world/time/game_time.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace greyfen {

namespace chrono = std::chrono;
using nlohmann::json;

std::string PromocodeEntry::GameTag{server::WebApiSettings::kDefaultGameTag};

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has, and would run past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char can
               // hold, hence the cast.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

void PromocodeEntry::Inject(engine::Container& container) {
    settings_ = container.TryResolve<engine::SettingsStore>();
    inventory_ = container.TryResolve<InventorySystemController>();
}

void PromocodeEntry::OnEnable() {
    // The date is taken when the component is enabled, and CheckCodeCoroutine judges codes by this
    // value, not by the time of the check.
    currentDate = GameTime::DateTime;
    if (settings_) usedPromoCodes = GetUsedPromocodesFromPrefs(*settings_);
}

void PromocodeEntry::OnDisable() {
    if (!settings_) return;
    SaveUsedPromocodesToPrefs(*settings_, usedPromoCodes);
    settings_->Save();
}

void PromocodeEntry::InterCod() {
    if (checking_) return;  // the first check decides; a second would redeem the same code twice
    StartTask(CheckCodeCoroutine(""));
}

bool PromocodeEntry::CanBeSent(std::string_view code) { return !code.empty() && code != "." && code != ".."; }

// Sorts the server's text into three outcomes. Empty text, "Error" and a JSON null leave the
// reply's initial kind; text that is not JSON, not an object or has an unfit field is broken;
// anything else is a record. A missing field is no error and leaves its member as it was.
PromocodeEntry::Reply PromocodeEntry::ReadReply(const std::string& text) {
    Reply reply;
    if (text.empty() || text == "Error") return reply;
    json parsed;
    try {
        parsed = json::parse(text);
    } catch (const json::exception& failure) {
        reply.kind = Reply::Kind::broken;
        reply.error = failure.what();
        return reply;
    }
    if (parsed.is_null()) return reply;
    if (!parsed.is_object()) {
        reply.kind = Reply::Kind::broken;
        reply.error = "the reply is not one promo code";
        return reply;
    }
    PromoCode& code = reply.code;
    // Pairs each JSON name with the member it fills, so one loop applies the same rules to all the
    // fields. A new text field needs just a line here.
    const std::pair<const char*, std::string*> fields[] = {{"id", &code.id},
                                                           {"promoCode", &code.promoCode},
                                                           {"reward", &code.reward},
                                                           {"type", &code.type},
                                                           {"dateFrom", &code.dateFrom},
                                                           {"dateTo", &code.dateTo},
                                                           {"period", &code.period},
                                                           {"actionKey", &code.actionKey},
                                                           {"uses", &code.uses},
                                                           {"maximumUses", &code.maximumUses}};
    for (const auto& [name, field] : fields) {
        const auto found = parsed.find(name);
        if (found == parsed.end() || found->is_null()) continue;
        // Numbers are kept as their JSON text, so 5 and "5" both end up as "5". A boolean, array
        // or object makes the whole reply broken.
        if (found->is_string()) {
            *field = found->get<std::string>();
        } else if (found->is_number()) {
            *field = found->dump();
        } else {
            reply.kind = Reply::Kind::broken;
            reply.error = std::string("the field ") + name + " is not text";
            return reply;
        }
    }
    reply.kind = Reply::Kind::record;
    // Moved last, once the loop has copied the fields out of it. The whole object is kept because
    // it is what goes into the list of used codes.
    reply.raw = std::move(parsed);
    return reply;
}

std::optional<chrono::sys_days> PromocodeEntry::ParseDate(std::string_view text) {
    // The form is four digits, two and two with dashes at positions 4 and 7; the fixed size keeps
    // the reads below inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&text](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* begin = text.data() + at;
        const auto [end, error] = std::from_chars(begin, begin + length, value);
        // from_chars would accept a minus sign, so "-123" as a year is refused by the look at the
        // first character, and "1x" as a month by the end test.
        if (error != std::errc() || end != begin + length || *begin == '-' || *begin == '+') return std::nullopt;
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day) return std::nullopt;
    const chrono::year_month_day date{chrono::year(*year), chrono::month(static_cast<unsigned>(*month)),
                                      chrono::day(static_cast<unsigned>(*day))};
    // The digits alone do not make a date: month 13 or February 30 gets this far and is refused
    // here.
    if (!date.ok()) return std::nullopt;
    return chrono::sys_days(date);
}

// The whole text must be one integer that fits int: "50" gives 50 and "-5" gives -5, while "50.5",
// "+50" and "" give nothing.
std::optional<int> PromocodeEntry::ParseReward(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

chrono::weekday PromocodeEntry::GetDayOfWeekByIndex(std::string_view index) {
    const auto number = ParseReward(index);
    // Text that is not a number from 1 to 7 counts as Monday, so a caller always gets a valid
    // weekday.
    if (!number || *number < 1 || *number > 7) return chrono::Monday;
    return chrono::weekday(static_cast<unsigned>(*number % 7));  // 7 is Sunday, the weekday 0
}

std::string PromocodeEntry::WeekdayName(chrono::weekday day) {
    static constexpr std::array<const char*, 7> kNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                          "Thursday", "Friday", "Saturday"};
    // c_encoding counts from 0 for Sunday, which is why the names start there: Wednesday is 3 and
    // picks the fourth entry. The day must be a valid one, or the index leaves the array.
    return kNames[day.c_encoding()];
}

// Both dates must read whatever the type is, so even an "infinity" or "period" code with a bad
// date is wrong, although those types do not compare the dates.
PromocodeEntry::Rule PromocodeEntry::Judge(const PromoCode& code, chrono::sys_seconds date) {
    const auto from = ParseDate(code.dateFrom);
    const auto to = ParseDate(code.dateTo);
    if (!from || !to) return Rule::wrong;
    // The time of day is dropped so that the last day counts in full: with dateTo on the 10th,
    // 23:59 that day still holds and 00:00 on the 11th does not.
    const chrono::sys_days today = chrono::floor<chrono::days>(date);
    if (code.type == "date") return *from <= today && today <= *to ? Rule::holds : Rule::notAvailable;
    if (code.type == "period")
        return GetDayOfWeekByIndex(code.period) == chrono::weekday(today) ? Rule::holds : Rule::availableAt;
    if (code.type == "infinity") return Rule::holds;
    return Rule::unknownType;
}

// The record may be null, and then the typed text alone is compared. Case matters: with "ABC" in
// the list, a typed "abc" matches only if the record itself spells the code "ABC".
bool PromocodeEntry::IsUsed(const std::vector<json>& used, std::string_view typed, const PromoCode* record) {
    return std::ranges::any_of(used, [&](const json& entry) {
        // For an entry that is not a JSON object find answers end, so odd values in the stored
        // list are passed over instead of throwing.
        const auto code = entry.find("promoCode");
        if (code == entry.end() || !(code->is_string() || code->is_number())) return false;
        // A number is the code's text, as ReadReply takes it.
        const std::string text = code->is_string() ? code->get<std::string>() : code->dump();
        return text == typed || (record && text == record->promoCode);
    });
}

// Splits an action key into item key and rank. If X is one of KnownRanks, "ItemByKey_Iron_Knife_X"
// gives "Iron_Knife" and "X"; if it is not, the whole "Iron_Knife_X" is the item key. Looking at
// the last underscore alone lets item keys contain underscores themselves.
PromocodeEntry::PromoCodeItem PromocodeEntry::GetCleanItemName(std::string_view s) {
    constexpr std::string_view kPrefix = "ItemByKey_";
    if (s.size() >= kPrefix.size() && EqualsIgnoringCase(s.substr(0, kPrefix.size()), kPrefix))
        s.remove_prefix(kPrefix.size());
    const auto last = s.rfind('_');
    if (last != std::string_view::npos) {
        const std::string_view rank = s.substr(last + 1);
        for (const std::string_view known : KnownRanks)
            if (EqualsIgnoringCase(rank, known)) return {std::string(s.substr(0, last)), std::string(rank)};
    }
    return {std::string(s), ""};
}

std::vector<json> PromocodeEntry::GetUsedPromocodesFromPrefs(const engine::SettingsStore& settings) {
    const std::string text = settings.GetString(kUsedKey);
    if (text.empty()) return {};
    try {
        json parsed = json::parse(text);
        // Stored text that is valid JSON but no array counts as an empty list, the same as text
        // that does not parse.
        if (!parsed.is_array()) return {};
        return parsed.get<std::vector<json>>();
    } catch (const json::exception& failure) {
        engine::Log::Warning("the used promo codes do not read: {}", failure.what());
        return {};
    }
}

void PromocodeEntry::SaveUsedPromocodesToPrefs(engine::SettingsStore& settings, const std::vector<json>& used) {
    // By default dump throws on invalid UTF-8; the replace handler writes a substitute character
    // instead, so one odd code cannot stop the whole list from being saved.
    settings.SetString(kUsedKey, json(used).dump(-1, ' ', false, json::error_handler_t::replace));
}

void PromocodeEntry::ShowRefusal(const std::string& text) {
    if (Messenger* messenger = Messenger::Instance()) messenger->ShowInfoMessage(L::Localize("DescWords.Cancel"), text);
}

void PromocodeEntry::ShowWrongCode(bool withSound) {
    if (withSound) SoundManager::PlaySound("Ошибка");
    ShowRefusal("\n\n<color=red> " + L::Localize("DescWords.PromocodeWrong") + "</color>");
}

void PromocodeEntry::ValidCod() {
    if (Messenger* messenger = Messenger::Instance())
        messenger->ShowInfoMessage(L::Localize("DescWords.Congrats"),
                                   "\n<color=lime>" + L::Localize("DescWords.PromocodeActivated") + " </color>");
}

engine::Task<> PromocodeEntry::CheckCodeCoroutine(std::string /*userGUID*/) {
    const std::string typed = interName ? interName->Text() : std::string();
    if (!CanBeSent(typed)) {
        ShowWrongCode(true);
        co_return;
    }
    checking_ = true;
    // Clears the flag on every way out of the coroutine, the early returns and exceptions
    // included; otherwise one refused code would block InterCod from then on. The flag stays set
    // through TakeReward, which is awaited at the end.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checking_};

    CoroutineWithData lookUp(
        [this](engine::Task<> task) { return StartTask(std::move(task)); },
        Requests::RequestByUniqueIdWithAdditionalString("GetCertainPromocodeWithGameName", typed, GameTag));
    // The result is read after this wait, when the request has finished and its answer is in
    // place.
    co_await engine::Finished(lookUp.coroutine);
    const std::string result = lookUp.result();
    if (!result.empty() && result != "Error") engine::Log::Debug("result is is {}", Requests::Redacted(result));
    const Reply reply = ReadReply(result);
    // Null unless a whole record was read. IsUsed accepts null, so the used test can come before
    // the broken and empty replies are dealt with.
    const PromoCode* record = reply.kind == Reply::Kind::record ? &reply.code : nullptr;

    // A used code is told as used whatever the server said, and also by the server's own spelling.
    if (IsUsed(usedPromoCodes, typed, record)) {
        SoundManager::PlaySound("Сообщение");
        ShowRefusal("\n<color=yellow>" + L::Localize("DescWords.PromocodeUsed") + " </color>");
        co_return;
    }
    if (reply.kind == Reply::Kind::broken) {
        engine::Log::Warning("Error parsing promo code: {}", Requests::Redacted(reply.error));
        ShowWrongCode(true);
        co_return;
    }
    if (!record) {
        ShowWrongCode(true);
        co_return;
    }
    // Only Rule::holds goes on to the reward; each other outcome returns from within the switch.
    switch (Judge(*record, currentDate)) {
        case Rule::holds:
            break;
        case Rule::notAvailable:
            ShowRefusal("\n\n<color=red> " + L::Localize("DescWords.PromocodeNotAvailable") + "</color>");
            co_return;
        case Rule::availableAt:
            ShowRefusal("\n\n<color=red> " + L::Localize("DescWords.PromocodeAvailableAt") + " " +
                        WeekdayName(GetDayOfWeekByIndex(record->period)) + "!</color>");
            co_return;
        case Rule::unknownType:
            co_return;
        case Rule::wrong:
            ShowWrongCode(true);
            co_return;
    }
    co_await TakeReward(*record, reply.raw, "");
}

// Called after the reward is in place, so that the stats, the items and the used list are saved
// with both the reward and its record in them. A failed grant must return before this, or the code
// would be spent for nothing.
void PromocodeEntry::RecordAndSave(const json& record) {
    usedPromoCodes.push_back(record);
    if (PlayerStats* stats = PlayerStats::Instance()) stats->SaveAllData();
    if (inventory_) inventory_->SaveItems();
    if (settings_) {
        SaveUsedPromocodesToPrefs(*settings_, usedPromoCodes);
        settings_->Save();
    }
}

// Both arguments are taken by value, so the coroutine owns them across its waits. The action key
// is searched for markers in order and the first match decides: a key with both "Unban" and
// "ItemByKey" registers the use and grants no item.
engine::Task<> PromocodeEntry::TakeReward(PromoCode availablePromo, json record, std::string /*userGuid*/) {
    const std::string& key = availablePromo.actionKey;
    if (Contains(key, "NoGrant")) co_return;
    if (Contains(key, "Unban")) {
        // Changes nothing in the game and adds nothing to the used list; the use is just
        // registered with the server.
        co_await RegNewPromoUse(availablePromo.promoCode);
        co_return;
    }
    if (Contains(key, "ItemByKey")) {
        const PromoCodeItem wanted = GetCleanItemName(key);
        const std::shared_ptr<const Item> found = ItemDatabase::GetItemReference(wanted.ItemKey);
        CharacterInventory* bag = inventory_ ? inventory_->characterInventory.Get() : nullptr;
        if (!found || !bag) {
            // Nothing to grant: the use stays unrecorded and unregistered.
            engine::Log::Warning("a promo code names the item {}, which the game does not have", wanted.ItemKey);
            ShowWrongCode(true);
            co_return;
        }
        // Tested before a copy is made; a full bag ends the attempt with the code still
        // unrecorded.
        if (!bag->CheckFreeSlots()) {
            if (Messenger* messenger = Messenger::Instance())
                messenger->ShowInfoMessage(L::Localize("JEvents.NoFreeSpace"), L::Localize("JEvents.NoFreeSpaceDesc"));
            co_return;
        }
        const std::string rarity = EnumName(found->rarityType);
        engine::Log::Debug("{} is rarity type", rarity);
        // A full stack, of a fresh copy (the template itself never enters the bag), all or nothing: a stack that
        // does not fit whole is not granted, so the code stays unrecorded for another try.
        if (!bag->AddItem(found->GetCopy(), std::max(1, found->maximumStacks))) {
            if (Messenger* messenger = Messenger::Instance())
                messenger->ShowInfoMessage(L::Localize("JEvents.NoFreeSpace"), L::Localize("JEvents.NoFreeSpaceDesc"));
            co_return;
        }
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.Congrats"),
                                       L::Localize("DescWords.Received") +
                                           " <color=" + ItemRarityColors::GetRarityColorHex(rarity) + ">" +
                                           L::Localize(found->NameKey()) + "</color>");
        // Saved before the request is sent, so the item and the record of its code are already
        // stored together if the request fails or the game closes while it runs.
        RecordAndSave(record);
        co_await RegNewPromoUse(availablePromo.promoCode);
        co_return;
    }
    // A key that contains both currency names pays into NEuro, because this flag picks the
    // currency below.
    const bool neuro = Contains(key, "Neuro");
    if (neuro || Contains(key, "Bruble")) {
        const auto reward = ParseReward(availablePromo.reward);
        PlayerStats* stats = PlayerStats::Instance();
        // Both are tested before anything changes, so a reward such as "10x" leaves the balance
        // and the used list untouched.
        if (!reward || !stats) {
            ShowWrongCode(true);
            co_return;
        }
        auto& currency = neuro ? stats->NEuro : stats->Bruble;
        // The reward is added to the balance, not put in its place: 100 with a reward of 50
        // becomes 150.
        currency.SetValue(currency.Value() + static_cast<float>(*reward));
        ValidCod();
        SoundManager::PlaySound("Buy");
        RecordAndSave(record);
        co_await engine::NextFrame();
        co_await RegNewPromoUse(availablePromo.promoCode);
        co_return;
    }
    // A key with none of the markers grants nothing and is not put on the used list, but its use
    // is still registered.
    co_await RegNewPromoUse(availablePromo.promoCode);
}

engine::Task<> PromocodeEntry::RegNewPromoUse(std::string promo) {
    engine::Log::Debug("Request use");
    CoroutineWithData registration([this](engine::Task<> task) { return StartTask(std::move(task)); },
                                   Requests::RequestByUniqueId("RegPromoUse", std::move(promo)));
    co_await engine::Finished(registration.coroutine);
    // A failure is logged and goes no further: the reward, where there was one, was granted before
    // this call and is neither taken back nor repeated.
    if (registration.result() == "Error") engine::Log::Debug("the server did not count the promo code's use");
}

}  // namespace greyfen
