/*
 * Runs SQL on one PostgreSQL connection and turns libpqxx failures into StoreError, except in
 * Rollback, which swallows them. Query rewrites the placeholders, then runs inside the transaction
 * that Begin opened, or on its own when there is none. Commit and Rollback both end by dropping
 * the transaction object, which is how later queries know to run alone.
 */
#include "server/postgres_connection.h"

#include <pqxx/pqxx>

namespace lumen::server {

namespace {

std::string TextOf(const SqlValue& v) {
    if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (auto* d = std::get_if<double>(&v)) return pqxx::to_string(*d);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

template <class Txn>
SqlRows Run(Txn& txn, const std::string& sql, const SqlParams& params) {
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& v : params) texts.push_back(TextOf(v));
    pqxx::result result = txn.exec_params(sql, pqxx::prepare::make_dynamic_params(texts));
    SqlRows rows;
    rows.reserve(result.size());
    for (const auto& r : result) {
        SqlRow row(r.size());
        for (pqxx::row::size_type c = 0; c < r.size(); ++c) {
            // A NULL cell keeps the empty optional the row was built with, so callers can tell it
            // from an empty string.
            if (!r[c].is_null()) row[c] = std::string(r[c].c_str(), r[c].size());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

// Members are destroyed in reverse order, so the transaction goes before the connection it refers
// to; keep `work` last.
struct PostgresConnection::Impl {
    std::unique_ptr<pqxx::connection> conn;
    std::unique_ptr<pqxx::work> work;
};

PostgresConnection::PostgresConnection(const std::string& address)
    : impl_(std::make_unique<Impl>()) {
    try {
        impl_->conn = std::make_unique<pqxx::connection>(address);
    } catch (const std::exception& e) {
        throw StoreError(std::string("cannot connect to PostgreSQL: ") + e.what());
    }
}

PostgresConnection::~PostgresConnection() {
    impl_->work.reset();  // an open transaction is rolled back
}

std::string PostgresConnection::Numbered(std::string_view sql) {
    std::string out;
    int n = 0;
    bool quoted = false;
    for (char c : sql) {
        // A doubled quote inside a literal flips the flag twice and leaves it right. "a = ? AND b
        // = '?'" becomes "a = $1 AND b = '?'".
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted) {
            out += "$" + std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

SqlRows PostgresConnection::Query(std::string_view sql, const SqlParams& params) {
    const std::string text = Numbered(sql);
    try {
        if (impl_->work) return Run(*impl_->work, text, params);
        // libpqxx allows one transaction object per connection at a time, so this one is made only
        // when none is open; the statement then commits by itself.
        pqxx::nontransaction txn(*impl_->conn);
        return Run(txn, text, params);
    } catch (const std::exception& e) {
        throw StoreError(std::string("a statement failed: ") + e.what());
    }
}

void PostgresConnection::Begin() {
    try {
        impl_->work = std::make_unique<pqxx::work>(*impl_->conn);
    } catch (const std::exception& e) {
        throw StoreError(std::string("cannot begin a transaction: ") + e.what());
    }
}

void PostgresConnection::Commit() {
    if (!impl_->work) return;
    try {
        impl_->work->commit();
    } catch (const std::exception& e) {
        // Dropped on failure too, so the next Begin finds the connection free of a transaction.
        impl_->work.reset();
        throw StoreError(std::string("commit failed: ") + e.what());
    }
    impl_->work.reset();
}

void PostgresConnection::Rollback() {
    try {
        if (impl_->work) impl_->work->abort();
    } catch (const std::exception&) {
        // A broken connection has rolled back on the server already.
    }
    impl_->work.reset();
}

}  // namespace lumen::server
