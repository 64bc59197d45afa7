#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace server {

/// One promo code as the web API tells it and as its table holds it: every field the game reads is text.
struct PromoRecord {
    std::int64_t id = 0;
    std::string game;  ///< the game's tag: codes of other games are not seen
    std::string promoCode;
    std::string reward = "0";
    std::string type = "infinity";        ///< "date", "period" or "infinity"
    std::string dateFrom = "2000-01-01";  ///< "YYYY-MM-DD", like dateTo
    std::string dateTo = "2099-12-31";
    std::string period;
    std::string actionKey;
    std::int64_t uses = 0;
    std::int64_t maximumUses = 0;  ///< 0: no limit
};

/// The promo codes in an SQLite file (or in memory), in the table "promocodes" that an operator edits with the
/// sqlite3 tool. Every question goes through bound parameters; one connection, taken in turn by the threads.
class PromoStore {
public:
    /// Opens the file, made with its table when missing; an empty path keeps the codes in memory. Throws
    /// std::runtime_error when the file cannot be opened or is not a database.
    explicit PromoStore(const std::filesystem::path& file);
    ~PromoStore();
    PromoStore(const PromoStore&) = delete;
    PromoStore& operator=(const PromoStore&) = delete;

    /// The game's code of that exact text while it has uses left, else nothing.
    std::optional<PromoRecord> Find(const std::string& game, const std::string& code);
    /// Counts one use of the game's code while it has uses left; false when there is no such code.
    bool RegisterUse(const std::string& game, const std::string& code);
    /// Adds a code, or leaves the one of that game and text as it is; false when it was there already.
    bool Add(const PromoRecord& record);

private:
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace server
