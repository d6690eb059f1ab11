/*
 * Turns the journal into one summary per logger and carries summaries and identities to JSON and
 * back. list_loggers streams the entries through a LoggerListBuilder, which keeps one record per
 * volume identity, then adds the names and sorts. The toAnswer functions and the decoders share
 * their key names as plain strings, so a key has to change on both sides at once. The decoders are
 * strict: one member of the wrong shape makes the whole answer nullopt.
 */
#include "backend/logger_list.h"

#include <algorithm>

#include "backend/answer_members.h"
#include "device/device_volume.h"
#include "device/volume_identity.h"

namespace kc::backend {

namespace {

// A missing text is written as null, so its key is still in the record.
nlohmann::ordered_json optionalText(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

std::optional<LoggerSummary> loggerSummaryFromAnswer(const nlohmann::json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    using namespace answer_member;
    auto volumeId = text(value, "volumeId");
    auto name = nullableText(value, "name");
    auto time = text(value, "lastWrite");
    auto profileId = nullableText(value, "profileId");
    auto profileName = nullableText(value, "profileName");
    const auto writes = count(value, "writes");
    const auto write = result<model::WriteResult>(value, "write");
    const auto verification = result<model::Verification>(value, "verification");
    const auto eject = result<model::EjectResult>(value, "eject");
    auto message = nullableText(value, "message");
    auto program = text(value, "program");
    auto path = text(value, "path");
    // All members are checked before any is used, so a half-filled summary never comes out.
    if (!volumeId || !name || !time || !profileId || !profileName || !writes || !write || !verification ||
        !eject || !message || !program || !path) {
        return std::nullopt;
    }
    // The identity is copied here, since it is moved into the last entry further down.
    LoggerSummary logger{.volumeId = *volumeId, .name = std::move(*name), .writes = *writes, .last = {}};
    logger.last.time = std::move(*time);
    logger.last.program = std::move(*program);
    logger.last.path = std::move(*path);
    logger.last.volumeId = std::move(*volumeId);
    logger.last.profileId = std::move(*profileId);
    logger.last.profileName = std::move(*profileName);
    logger.last.write = *write;
    logger.last.verification = *verification;
    logger.last.eject = *eject;
    logger.last.message = std::move(*message);
    return logger;
}

} // namespace

void LoggerListBuilder::add(const JournalEntry& entry) {
    // An empty identity is treated like none; otherwise all drives without one would be counted as
    // a single logger.
    if (!entry.volumeId || entry.volumeId->empty()) {
        return;
    }
    auto found = byIdentity_.find(*entry.volumeId);
    if (found == byIdentity_.end()) {
        found = byIdentity_
                    .emplace(*entry.volumeId,
                             LoggerSummary{.volumeId = *entry.volumeId, .name = {}, .writes = 0, .last = {}})
                    .first;
    }
    // Every entry replaces the last one, without a look at its time, so entries must come oldest
    // first. For A at 10:00, B at 11:00 and A at 12:00, A ends with 2 writes and its 12:00 entry,
    // B with 1 write.
    ++found->second.writes;
    found->second.last = entry;
}

// Moves the summaries out of the map, which is why it can only be called on a builder that is
// given up, as list_loggers does with std::move.
std::vector<LoggerSummary> LoggerListBuilder::finish(const LoggerNames& names) && {
    std::vector<LoggerSummary> loggers;
    loggers.reserve(byIdentity_.size());
    for (auto& [volumeId, logger] : byIdentity_) {
        // A logger that has no entry in names keeps an empty name and stays in the list.
        if (const auto name = names.find(volumeId); name != names.end()) {
            logger.name = name->second;
        }
        loggers.push_back(std::move(logger));
    }
    // The journal's times are UTC in one fixed form, so they sort as text; ties by identity.
    // (std::stable_sort trips a deprecation warning in clang with this standard library.)
    std::ranges::sort(loggers, [](const LoggerSummary& a, const LoggerSummary& b) {
        // The later time comes first. The identity settles equal times, and as it is unique in the
        // map, the order is the same on every call.
        return a.last.time != b.last.time ? a.last.time > b.last.time : a.volumeId < b.volumeId;
    });
    return loggers;
}

std::expected<LoggerList, CommandError> list_loggers(const HostServices& host) {
    LoggerListBuilder builder;
    // On success this holds the number of lines that could not be read; they do not fail the call
    // but are passed on in the list.
    const auto unreadable = visitJournal(
        std::nullopt, [&builder](const JournalEntry& entry) { builder.add(entry); }, host);
    if (!unreadable) {
        return std::unexpected(unreadable.error());
    }
    return LoggerList{std::move(builder).finish(readLoggerNames(host)), *unreadable};
}

// The record is flat: time, profile, outcome, program and path come from the last entry, whose
// time goes under "lastWrite". loggerSummaryFromAnswer puts them back into that entry.
nlohmann::ordered_json toAnswer(const LoggerSummary& logger) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["volumeId"] = logger.volumeId;
    record["name"] = optionalText(logger.name);
    record["lastWrite"] = logger.last.time;
    record["profileId"] = optionalText(logger.last.profileId);
    record["profileName"] = optionalText(logger.last.profileName);
    record["writes"] = logger.writes;
    record["write"] = model::wordOf(logger.last.write);
    record["verification"] = model::wordOf(logger.last.verification);
    record["eject"] = model::wordOf(logger.last.eject);
    record["message"] = optionalText(logger.last.message);
    record["program"] = logger.last.program;
    record["path"] = logger.last.path;
    return record;
}

nlohmann::ordered_json toAnswer(const LoggerList& list) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    auto loggers = nlohmann::ordered_json::array();
    for (const LoggerSummary& logger : list.loggers) {
        loggers.push_back(toAnswer(logger));
    }
    record["loggers"] = std::move(loggers);
    record["unreadableLines"] = list.unreadableLines;
    return record;
}

std::optional<LoggerList> loggerListFromAnswer(const nlohmann::json& value) {
    // For a value that is no object, end() stands in for the iterator, and the test below turns it
    // away before anything is dereferenced.
    const auto loggers = value.is_object() ? value.find("loggers") : value.end();
    const auto unreadable = value.is_object() ? answer_member::count(value, "unreadableLines") : std::nullopt;
    if (!value.is_object() || loggers == value.end() || !loggers->is_array() || !unreadable) {
        return std::nullopt;
    }
    LoggerList list{.loggers = {}, .unreadableLines = *unreadable};
    list.loggers.reserve(loggers->size());
    for (const nlohmann::json& item : *loggers) {
        auto logger = loggerSummaryFromAnswer(item);
        // One bad logger rejects the whole list, so that a caller never takes a shortened list for
        // the full one.
        if (!logger) {
            return std::nullopt;
        }
        list.loggers.push_back(std::move(*logger));
    }
    return list;
}

nlohmann::ordered_json toAnswer(const LoggerIdentity& identity) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["path"] = identity.path;
    record["volumeId"] = optionalText(identity.volumeId);
    record["name"] = optionalText(identity.name);
    return record;
}

std::optional<LoggerIdentity> loggerIdentityFromAnswer(const nlohmann::ordered_json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    // Absent or null is none, a string its text; any other value leaves the outer optional empty.
    const auto nullable = [&](const char* key) -> std::optional<std::optional<std::string>> {
        const auto found = value.find(key);
        if (found == value.end() || found->is_null()) {
            return std::optional<std::string>();
        }
        if (!found->is_string()) {
            return std::nullopt;
        }
        return std::optional(found->get<std::string>());
    };
    const auto path = value.find("path");
    const auto volumeId = nullable("volumeId");
    const auto name = nullable("name");
    // Only the path is required; for the other two, this tests the outer level alone, so a null
    // passes.
    if (path == value.end() || !path->is_string() || !volumeId || !name) {
        return std::nullopt;
    }
    return LoggerIdentity{.path = path->get<std::string>(), .volumeId = *volumeId, .name = *name};
}

} // namespace kc::backend
