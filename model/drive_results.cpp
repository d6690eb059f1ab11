/*
 * Translates three result enums to words and back, with one constant table per enum serving both
 * directions so that the spellings cannot drift apart. The wordOf overloads choose their table by
 * argument type; a caller of resultOfWord has to name the enum, since "failed" stands in all three
 * tables.
 */
#include "model/drive_results.h"

#include <array>
#include <utility>

namespace kc::model {

namespace {

// The size must equal the number of rows: a larger one would pad the array with {Ok, ""}, and the
// empty word would then read back as Ok.
constexpr std::array<std::pair<WriteResult, std::string_view>, 5> kWriteWords{{
    {WriteResult::Ok, "ok"},
    {WriteResult::Failed, "failed"},
    {WriteResult::Busy, "busy"},
    {WriteResult::AlreadyWritten, "already written"},
    {WriteResult::NotListed, "not in roster"},
}};
constexpr std::array<std::pair<Verification, std::string_view>, 3> kVerificationWords{{
    {Verification::Passed, "passed"},
    {Verification::Failed, "failed"},
    {Verification::NotChecked, "not checked"},
}};
constexpr std::array<std::pair<EjectResult, std::string_view>, 4> kEjectWords{{
    {EjectResult::Ejected, "ejected"},
    {EjectResult::Failed, "failed"},
    {EjectResult::NotRequested, "not requested"},
    {EjectResult::Refused, "refused"},
}};

// A value without a row gives an empty view. The words are string literals, so the view stays
// valid after the call.
template <typename Result, std::size_t N>
std::string_view wordIn(const std::array<std::pair<Result, std::string_view>, N>& words, Result result) {
    for (const auto& [value, word] : words) {
        if (value == result) {
            return word;
        }
    }
    return {};
}

// The match is exact, letter case included: "busy" gives Busy, "Busy" gives nullopt.
template <typename Result, std::size_t N>
std::optional<Result> resultIn(const std::array<std::pair<Result, std::string_view>, N>& words,
                               std::string_view word) {
    for (const auto& [value, known] : words) {
        if (known == word) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view wordOf(WriteResult result) {
    return wordIn(kWriteWords, result);
}

std::string_view wordOf(Verification result) {
    return wordIn(kVerificationWords, result);
}

std::string_view wordOf(EjectResult result) {
    return wordIn(kEjectWords, result);
}

template <> std::optional<WriteResult> resultOfWord(std::string_view word) {
    return resultIn(kWriteWords, word);
}

template <> std::optional<Verification> resultOfWord(std::string_view word) {
    return resultIn(kVerificationWords, word);
}

template <> std::optional<EjectResult> resultOfWord(std::string_view word) {
    return resultIn(kEjectWords, word);
}

} // namespace kc::model
