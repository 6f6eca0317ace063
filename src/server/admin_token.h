#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumen::server {

// The studio's admin token. There is no built-in one: without a token every admin route
// refuses. Read from a file (first line, surrounding white space dropped) or from the
// environment variable LUMENROAD_ADMIN_TOKEN.
class AdminToken {
  public:
    AdminToken() = default;
    explicit AdminToken(std::string token) : token_(std::move(token)) {}

    // The file's token when `file` is set, else the environment's; none when neither holds a
    // token, or the file cannot be read (`error` says why).
    static AdminToken Load(const std::string& file, std::string* error);

    bool configured() const { return !token_.empty(); }
    // Constant-time comparison: the time taken does not depend on where they differ.
    bool Matches(std::string_view offered) const;
    // "Bearer <token>" of an Authorization header.
    bool MatchesHeader(std::string_view authorization) const;

  private:
    std::string token_;
};

}  // namespace lumen::server
