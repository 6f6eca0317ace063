#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte outside the RFC 3986 unreserved set (A-Z a-z 0-9 - . _ ~), so a
// query value holding "+", "/", "=", "&" or spaces arrives at the server as it was written.
std::string UrlEncode(std::string_view value);

// Builds an address from a base and query pairs, encoding keys and values.
//   UrlBuilder(base + "/gameapp/rescue/gamedata").Query("uuid", id).Query("gamedata", data).str()
class UrlBuilder {
  public:
    explicit UrlBuilder(std::string base);

    // Appends key=value, with "?" before the first pair (or "&" when the base has a query).
    UrlBuilder& Query(std::string_view key, std::string_view value);

    const std::string& str() const { return url_; }

  private:
    std::string url_;
    bool hasQuery_;
};

}  // namespace engine
