#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/crypto/big_integer.h"
#include "toolkit/time_span.h"

namespace lumen {

using engine::BigInteger;

// The game clock and the short texts of gold amounts and durations. Helper is split over a
// few headers by role (formatting here, game utilities in helper_utils.h).
namespace Helper {

// Suffixes of the gold forms: entry c stands for 1000^(c+1).
// "K", "M", "B", "T", "aa".."zz", "Aa".."Zz".
const std::array<std::string, 56>& NUM_FORMAT_END();

// Local wall-clock time since 1970-01-01 00:00 of the same local clock (Unix time plus the
// current UTC offset), read from the engine clock. Time stamps are its whole seconds, day
// numbers its whole days.
TimeSpan CurrentTimeSpan();
// The same on the UTC clock.
TimeSpan CurrentTimeSpanUTC();

// Minutes and seconds, "MM:SS" (minutes are not wrapped into hours).
std::string FormatTime(int time);
// Hours, minutes and seconds, "HH:MM:SS" (hours are not wrapped into days).
std::string FormatTime6(int time);

// At most six digits grouped by three with a space, plus a suffix: 1 234K. For num >= 0.
std::string Format6(const BigInteger& num);
// At most three integer digits and two decimals, plus a suffix: 1.23M. For num >= 0.
std::string FormatDecimal(const BigInteger& num);

}  // namespace Helper

namespace ExtensionMethods {

// Short number forms with one letter per power of 1000 ("kmbtqQZM" for ints,
// "kmbtqQZMARTWPYX" for the 64-bit and double forms): 1.50k, 12.3k.
std::string AbbrivateNum(float num);
std::string AbbrivateNum(int num);
std::string AbbrivateNum(std::uint64_t num);
std::string AbbrivateNum(double num);

// Two units of a duration: "2hr 5min", "3min 0sec", "45sec"; a day or more: "1d 2hr".
std::string TimeFormat(TimeSpan span);

// English ordinal: 1st, 2nd, 3rd, 4th, 11th, 22nd, 111th, 121st.
std::string GetOrderText(int index);

}  // namespace ExtensionMethods

}  // namespace lumen
