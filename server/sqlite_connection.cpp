/*
 * Wraps a SQLite connection and its prepared statements, turning error codes into
 * StoreUnavailable. statement prepares a query on first use and afterwards hands back the kept
 * one, reset; the caller then binds, steps while step returns true, and reads the columns of the
 * current row. Asking for the same SQL again resets that one shared statement, so an earlier loop
 * over it must be finished.
 */
#include "sqlite_connection.h"

#include "ranking_store.h"

namespace ranking {

namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    // sqlite3_errmsg describes the latest call on the connection, so no other call may come
    // between the error and this.
    throw StoreUnavailable(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK) {
        fail(db, "prepare");
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::reset() {
    sqlite3_reset(statement_);
    // A reset alone keeps the old bindings, which would slip into a run that binds fewer
    // parameters.
    sqlite3_clear_bindings(statement_);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // Empty text is bound as NULL, which text() turns back into an empty string. SQLite copies
    // other text, so the view need not outlive the call.
    const int rc = text.empty() ? sqlite3_bind_null(statement_, index)
                                : sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                                    SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) fail(db_, "bind");
    return *this;
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "step");
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::text(int column) const {
    // The text must be fetched first: that may convert the value, and sqlite3_column_bytes then
    // gives the converted length.
    const auto* data = sqlite3_column_text(statement_, column);
    if (!data) return {};
    return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

SqliteConnection::SqliteConnection(const std::string& path, bool create) {
    // NOMUTEX leaves out SQLite's own locking, so two threads must not use one connection at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that holds the message and has to be closed, so
        // the message is copied first.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreUnavailable("open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    statements_.clear();
    sqlite3_close(db_);
}

void SqliteConnection::execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "error";
        sqlite3_free(error);
        throw StoreUnavailable(message);
    }
}

void SqliteConnection::resetStatements() {
    for (auto& [sql, statement] : statements_) statement.reset();
}

SqliteStatement& SqliteConnection::statement(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) it = statements_.try_emplace(sql, db_, sql).first;
    return it->second.reset();
}

}  // namespace ranking
