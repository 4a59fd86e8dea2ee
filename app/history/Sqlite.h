#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lumo::player {

// A failure of the database; the message names its file.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One connection to an SQLite file. Waits up to `busyMilliseconds` for another connection's
// lock before a statement fails as locked.
class SqliteDatabase {
public:
    enum class Access { ReadOnly, ReadWrite };
    // Throws SqliteError when the file cannot be opened (a missing file is created for
    // ReadWrite); a link or anything else but a regular file at the path is refused.
    SqliteDatabase(std::string path, Access access, int busyMilliseconds);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs statements that return no rows.
    void Execute(const char* sql);
    // The row id the last INSERT gave.
    int64_t LastInsertId() const;
    const std::string& Path() const { return path; }
    sqlite3* Handle() const { return connection; }
    [[noreturn]] void Fail(std::string_view action) const;

private:
    std::string path;
    sqlite3* connection = nullptr;
};

// A prepared statement. Bind() fills the parameters in order; Step() runs it to the next row.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int64_t value);
    SqliteStatement& Bind(bool value) { return Bind(int64_t{value}); }
    SqliteStatement& Bind(double value);
    SqliteStatement& Bind(std::string_view text);
    SqliteStatement& Bind(std::nullopt_t);
    template <typename T>
    SqliteStatement& Bind(const std::optional<T>& value) {
        return value ? Bind(*value) : Bind(std::nullopt);
    }
    // True while there is a row to read; false once done.
    bool Step();
    // Ready to run again with new parameters.
    void Reset();

    int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    SqliteDatabase& database;
    sqlite3_stmt* statement = nullptr;
    int nextParameter = 1;
};

// BEGIN IMMEDIATE, and ROLLBACK unless Commit() was called.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& database);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void Commit();

private:
    SqliteDatabase& database;
    bool open = true;
};

}  // namespace lumo::player
