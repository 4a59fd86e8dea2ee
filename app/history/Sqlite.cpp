/*
 * Wraps an SQLite connection, its prepared statements and its transactions in objects that release
 * them on destruction and turn failed calls into SqliteError. Statements and transactions hold a
 * reference to their database, so it must outlive them; sqlite3_close also refuses while a
 * statement is still unfinalized. A statement is bound in parameter order, stepped and read column
 * by column, then reset before its next use.
 */
#include "app/history/Sqlite.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace lumo::player {

SqliteDatabase::SqliteDatabase(std::string databasePath, Access access, int busyMilliseconds)
    : path(std::move(databasePath)) {
    // SQLite would block for ever reading a FIFO planted at the name.
    struct stat status {};
    // lstat looks at the name itself, so a symbolic link fails the test too. A missing file makes
    // lstat fail and passes on to the open, which creates it for ReadWrite.
    if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        throw SqliteError(path + ": refused: not a regular file");
    const int flags = SQLITE_OPEN_NOFOLLOW |
                      (access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path.c_str(), &connection, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a connection, which holds the message and must be
        // closed. The message is copied first because closing frees it, and the destructor does
        // not run for a constructor that throws.
        const std::string why = connection ? sqlite3_errmsg(connection) : "out of memory";
        sqlite3_close(connection);
        throw SqliteError(path + ": cannot open: " + why);
    }
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, busyMilliseconds);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(connection); }

void SqliteDatabase::Fail(std::string_view action) const {
    throw SqliteError(path + ": " + std::string(action) + ": " + sqlite3_errmsg(connection));
}

void SqliteDatabase::Execute(const char* sql) {
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot run");
}

int64_t SqliteDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(connection); }

SqliteStatement::SqliteStatement(SqliteDatabase& owner, const char* sql) : database(owner) {
    if (sqlite3_prepare_v2(database.Handle(), sql, -1, &statement, nullptr) != SQLITE_OK)
        database.Fail("cannot prepare a statement");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement); }

SqliteStatement& SqliteStatement::Bind(int64_t value) {
    if (sqlite3_bind_int64(statement, nextParameter++, value) != SQLITE_OK)
        database.Fail("cannot bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(double value) {
    if (sqlite3_bind_double(statement, nextParameter++, value) != SQLITE_OK)
        database.Fail("cannot bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before Step().
    if (sqlite3_bind_text64(statement, nextParameter++, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK)
        database.Fail("cannot bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(std::nullopt_t) {
    if (sqlite3_bind_null(statement, nextParameter++) != SQLITE_OK) database.Fail("cannot bind");
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    database.Fail("cannot run a statement");
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement);
    // Bindings survive sqlite3_reset; without this a parameter left unbound would keep its value
    // from the last run.
    sqlite3_clear_bindings(statement);
    nextParameter = 1;
}

int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(statement, column);
}

double SqliteStatement::Real(int column) const { return sqlite3_column_double(statement, column); }

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. NULL becomes an empty string; IsNull() tells the two apart.
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& owner) : database(owner) {
    // Takes the write lock at once, so waiting for another writer happens here and not midway
    // through the work.
    database.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    // Bypasses Execute(), whose exception would end the program if it left a destructor.
    if (open) sqlite3_exec(database.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit() {
    database.Execute("COMMIT");
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    open = false;
}

}  // namespace lumo::player
