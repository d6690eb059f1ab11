/*
 * Checks that records turned into JSON answers decode back to equal records, and that misshapen
 * answers are refused. rows() pairs each answer with a function that decodes any JSON and compares
 * the result with the original record, so the tests loop over the rows without knowing the record
 * types. One test feeds each answer back unchanged; the other replaces the whole answer, then one
 * member at a time.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/hand_off.h"
#include "backend/logger_list.h"
#include "backend/write_journal.h"

namespace kc::backend {
namespace {

using model::EjectResult;
using model::Verification;
using model::WriteResult;

// A record's answer, and whether an answer decodes back to exactly that record (nullopt: refused).
struct Row {
    std::string name;
    nlohmann::json answer;
    std::function<std::optional<bool>(const nlohmann::json&)> decodesTo;
};

// Hides the record's type behind decodesTo. The lambda holds its own copies of the record and the
// decoder, so a Row can outlive the arguments. A refused answer gives nullopt and one that decodes
// to a different record gives false, which keeps the two failures apart.
template <typename Record, typename Decode> Row row(std::string name, const Record& record, Decode decode) {
    return {std::move(name), nlohmann::json(toAnswer(record)),
            [record, decode](const nlohmann::json& answer) -> std::optional<bool> {
                const auto decoded = decode(answer);
                return decoded ? std::optional(*decoded == record) : std::nullopt;
            }};
}

JournalEntry fullEntry() {
    return JournalEntry{"2026-05-17T09:30:00Z",
                        "kalvorne-cli",
                        "q4800",
                        "/media/q",
                        "1A2B-3C4D",
                        "config-club-1",
                        "Club \xC3\xA9",
                        std::string(64, 'a'),
                        WriteResult::Failed,
                        Verification::Failed,
                        EjectResult::Failed,
                        "Disk full",
                        "Station 3"};
}

// What list_loggers answers of a logger: its last entry holds only the members the answer names.
LoggerSummary logger() {
    LoggerSummary summary{.volumeId = "1A2B-3C4D", .name = "Station 3", .writes = 4, .last = fullEntry()};
    // Decoding cannot bring back what the answer leaves out, so with these members still filled
    // the decoded summary would not equal this one.
    summary.last.deviceId.clear();
    summary.last.sha256.clear();
    summary.last.loggerName.reset();
    return summary;
}

std::vector<Row> rows() {
    HandOffOutcome full{WriteResult::Ok,
                        Verification::Passed,
                        EjectResult::Ejected,
                        "stuck",
                        fullEntry(),
                        "full",
                        model::DriveIdentity{"/media/q", "1A2B-3C4D", "8:17"}};
    // This outcome and the next two set only their result words and leave the rest at the
    // defaults, unlike the full one above.
    HandOffOutcome refused;
    refused.write = WriteResult::AlreadyWritten;
    refused.eject = EjectResult::Refused;
    HandOffOutcome notListed;
    notListed.write = WriteResult::NotListed;
    HandOffOutcome busy;
    busy.write = WriteResult::Busy;
    return {
        row("entry", fullEntry(), journalEntryFromAnswer),
        row("entry without its optional members", JournalEntry{}, journalEntryFromAnswer),
        row("page", JournalPage{{fullEntry(), JournalEntry{}}, 3}, journalPageFromAnswer),
        row("hand-off", full, handOffOutcomeFromAnswer),
        row("hand-off refused", refused, handOffOutcomeFromAnswer),
        row("hand-off not listed", notListed, handOffOutcomeFromAnswer),
        row("hand-off busy", busy, handOffOutcomeFromAnswer),
        row("loggers", LoggerList{{logger(), logger()}, 2}, loggerListFromAnswer),
    };
}

TEST(AnswerRecords, eachRecordDecodesBackFromItsAnswer) {
    for (const Row& r : rows()) {
        // Comparing with true fails both for a refusal (nullopt) and for a record that came back
        // different (false).
        EXPECT_EQ(r.decodesTo(r.answer), true) << r.name << ": " << r.answer.dump();
    }
}

// Every member of another type, and a result's word that names none, is refused, never taken as
// something else; so is anything but an object.
TEST(AnswerRecords, aWrongShapeIsRefused) {
    for (const Row& r : rows()) {
        for (const nlohmann::json& other :
             {nlohmann::json(nullptr), nlohmann::json::array(), nlohmann::json("entry"), nlohmann::json(7)}) {
            EXPECT_EQ(r.decodesTo(other), std::nullopt) << r.name << ": " << other.dump();
        }
        for (const auto& [key, value] : r.answer.items()) {
            // A fresh copy for each member, so that only one is wrong at a time and the refusal
            // can be put down to it.
            nlohmann::json wrong = r.answer;
            // The replacement differs in type from the value: the number 4 becomes the string "7",
            // while "Station 3" or a null becomes the number 7.
            wrong[key] = value.is_number() ? nlohmann::json("7") : nlohmann::json(7);
            EXPECT_EQ(r.decodesTo(wrong), std::nullopt) << r.name << ": " << key;
            if (key == "write" || key == "verification" || key == "eject") {
                // A string again, so the type is right and only the word itself can be the reason
                // for the refusal.
                wrong[key] = "maybe";
                EXPECT_EQ(r.decodesTo(wrong), std::nullopt) << r.name << ": " << key;
            }
        }
    }
}

} // namespace
} // namespace kc::backend
