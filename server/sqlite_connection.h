#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every value goes in as a bound
// parameter. Failures throw StoreUnavailable.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ranking {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Starts a new run: clears the previous results and bindings.
    SqliteStatement& reset();
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, std::string_view text);  // an empty text binds NULL
    // true while a row is there; false at the end.
    bool step();
    std::int64_t integer(int column) const;
    std::string text(int column) const;  // NULL reads as empty

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteConnection {
public:
    SqliteConnection(const std::string& path, bool create);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void execute(const std::string& sql);  // statements without parameters
    // The prepared statement for sql, made once per connection, reset for a new run.
    SqliteStatement& statement(const std::string& sql);
    // Ends every statement's run, so that none keeps the transaction's snapshot open past its end.
    void resetStatements();
    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, SqliteStatement> statements_;
};

}  // namespace ranking
