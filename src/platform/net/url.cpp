/*
 * Turns raw bytes into query text: each key and value is escaped byte by byte and joined onto a
 * base address, which is itself taken as it stands.
 */
#include "platform/net/url.h"

namespace engine {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UrlEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Room for the worst case, where every byte becomes three characters.
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        if (IsUnreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            // High half first, then low: '+' is 0x2B and becomes "%2B".
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

// The search reads url_, which is initialised first, because base has been moved from by then.
UrlBuilder::UrlBuilder(std::string base)
    : url_(std::move(base)), hasQuery_(url_.find('?') != std::string::npos) {}

UrlBuilder& UrlBuilder::Query(std::string_view key, std::string_view value) {
    url_.push_back(hasQuery_ ? '&' : '?');
    hasQuery_ = true;
    url_ += UrlEncode(key);
    url_.push_back('=');
    url_ += UrlEncode(value);
    return *this;
}

}  // namespace engine
