/*
 * Keeps promo codes in one SQLite table and answers look-ups, counted uses and additions on it.
 * The constructor opens the connection and makes the table, and the destructor closes the
 * connection. Each operation takes the store's mutex, prepares a short-lived Statement, binds its
 * values and steps it. Looking up and counting share one condition, so a code that is used up is
 * invisible to both. SQLite failures while opening, preparing or stepping become
 * std::runtime_error.
 */
#include "server/webapi/promo_store.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string_view>

namespace server {
namespace {

// Run at every opening, and leaves an existing table and its rows alone. The UNIQUE pair is what
// lets Add detect a code that is already there.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS promocodes (
    id          INTEGER PRIMARY KEY,
    game        TEXT NOT NULL,
    code        TEXT NOT NULL,
    reward      TEXT NOT NULL DEFAULT '0',
    type        TEXT NOT NULL DEFAULT 'infinity',
    dateFrom    TEXT NOT NULL DEFAULT '2000-01-01',
    dateTo      TEXT NOT NULL DEFAULT '2099-12-31',
    period      TEXT NOT NULL DEFAULT '',
    actionKey   TEXT NOT NULL,
    uses        INTEGER NOT NULL DEFAULT 0,
    maximumUses INTEGER NOT NULL DEFAULT 0,
    UNIQUE (game, code)
);)";

/// A code with uses left: maximumUses 0 has no limit.
constexpr std::string_view kUsable = "game = ?1 AND code = ?2 AND (maximumUses <= 0 OR uses < maximumUses)";

/// One prepared statement, finalised at the end of its scope.
class Statement {
public:
    // The length is passed along, so the SQL needs no terminating NUL. SQLite keeps what it needs
    // of the text, so a temporary string will do. When preparing fails the statement stays null,
    // and nothing is left to finalise.
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("promo codes: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns read below count from 0. SQLITE_TRANSIENT makes
    // SQLite copy the text, so the caller's string may go before the step.
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    /// True while a row comes; throws on a failure.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("promo codes: ") + sqlite3_errmsg(db_));
    }
    std::string Text(int column) const {
        // The text is fetched before its size, because fetching may convert the value and the size
        // must be that of the converted text. A NULL column reads as an empty string.
        const auto* text = sqlite3_column_text(statement_, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    // Borrowed for its error messages; the store closes it only after its statements are gone.
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

PromoStore::PromoStore(const std::filesystem::path& file) {
    const std::string name = file.empty() ? ":memory:" : file.string();
    if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. It holds the message, so
        // the text is copied before the close; closing null does nothing.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the promo codes " + name + ": " + why);
    }
    // An operator's sqlite3 may hold the file for a moment.
    sqlite3_busy_timeout(db_, 2000);
    char* error = nullptr;
    // SQLite opens files lazily, so a file that is not a database is often noticed only here. The
    // destructor does not run when a constructor throws, so this path closes the connection
    // itself.
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown failure";
        sqlite3_free(error);
        sqlite3_close(db_);
        throw std::runtime_error("cannot use the promo codes " + name + ": " + why);
    }
}

PromoStore::~PromoStore() { sqlite3_close(db_); }

std::optional<PromoRecord> PromoStore::Find(const std::string& game, const std::string& code) {
    const std::lock_guard lock(mutex_);
    // Only the use count limits the match: type, dates and period are handed on as stored. The
    // column order here must match the indices read below.
    Statement select(db_, std::string("SELECT id, game, code, reward, type, dateFrom, dateTo, period, actionKey, uses, "
                                      "maximumUses FROM promocodes WHERE ") +
                              std::string(kUsable));
    select.Bind(1, game);
    select.Bind(2, code);
    if (!select.Step()) return std::nullopt;
    PromoRecord record;
    record.id = select.Integer(0);
    record.game = select.Text(1);
    record.promoCode = select.Text(2);
    record.reward = select.Text(3);
    record.type = select.Text(4);
    record.dateFrom = select.Text(5);
    record.dateTo = select.Text(6);
    record.period = select.Text(7);
    record.actionKey = select.Text(8);
    record.uses = select.Integer(9);
    record.maximumUses = select.Integer(10);
    return record;
}

bool PromoStore::RegisterUse(const std::string& game, const std::string& code) {
    // The lock covers the step and sqlite3_changes together, since that count belongs to the
    // connection and another thread's statement would replace it.
    const std::lock_guard lock(mutex_);
    // The check and the increment are one statement, so no other writer gets in between. With
    // maximumUses 3 and uses 2 the first call makes it 3 and answers true; the next matches no row
    // and answers false.
    Statement update(db_, std::string("UPDATE promocodes SET uses = uses + 1 WHERE ") + std::string(kUsable));
    update.Bind(1, game);
    update.Bind(2, code);
    update.Step();
    return sqlite3_changes(db_) > 0;
}

bool PromoStore::Add(const PromoRecord& record) {
    const std::lock_guard lock(mutex_);
    // The record's id is not written: SQLite assigns one. A duplicate is ignored without an error
    // and changes no row, which gives false below.
    Statement insert(db_,
                     "INSERT OR IGNORE INTO promocodes (game, code, reward, type, dateFrom, dateTo, period, actionKey, "
                     "uses, maximumUses) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    insert.Bind(1, record.game);
    insert.Bind(2, record.promoCode);
    insert.Bind(3, record.reward);
    insert.Bind(4, record.type);
    insert.Bind(5, record.dateFrom);
    insert.Bind(6, record.dateTo);
    insert.Bind(7, record.period);
    insert.Bind(8, record.actionKey);
    insert.Bind(9, record.uses);
    insert.Bind(10, record.maximumUses);
    insert.Step();
    return sqlite3_changes(db_) > 0;
}

}  // namespace server
