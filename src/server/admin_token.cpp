/*
 * Loads the admin token and compares offered ones with it. An empty token means none is
 * configured, and then no comparison succeeds. A given file decides alone: if it cannot be read,
 * the environment is not tried.
 */
#include "server/admin_token.h"

#include <cstdlib>
#include <fstream>

namespace lumen::server {

namespace {

std::string Trimmed(std::string s) {
    const char* space = " \t\r\n";
    // For text of white space only the search gives npos and everything is erased; npos + 1 below
    // then wraps to 0, which is valid on an empty string.
    s.erase(0, s.find_first_not_of(space));
    s.erase(s.find_last_not_of(space) + 1);
    return s;
}

}  // namespace

AdminToken AdminToken::Load(const std::string& file, std::string* error) {
    if (!file.empty()) {
        std::ifstream in(file);
        std::string line;
        if (!in || !std::getline(in, line)) {
            if (error) *error = "cannot read the admin token file " + file;
            return {};
        }
        return AdminToken(Trimmed(line));
    }
    if (const char* env = std::getenv("LUMENROAD_ADMIN_TOKEN")) return AdminToken(Trimmed(env));
    return {};
}

bool AdminToken::Matches(std::string_view offered) const {
    if (token_.empty()) return false;
    // Every byte of the longer text is looked at, whatever matched before.
    const std::size_t n = std::max(offered.size(), token_.size());
    // Unequal lengths count as a difference from the start, since the zero padding below could
    // otherwise equal real zero bytes.
    unsigned char diff = offered.size() == token_.size() ? 0 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char a = i < offered.size() ? offered[i] : 0;
        const unsigned char b = i < token_.size() ? token_[i] : 0;
        diff |= a ^ b;
    }
    return diff == 0;
}

bool AdminToken::MatchesHeader(std::string_view authorization) const {
    constexpr std::string_view kBearer = "Bearer ";
    if (!authorization.starts_with(kBearer)) return false;
    return Matches(authorization.substr(kBearer.size()));
}

}  // namespace lumen::server
