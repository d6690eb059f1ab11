/*
 * Gets the configuration text a command works on, from a stored profile, the built-in one or a
 * file, and parses it. configSource() is the way in: with a profile option it goes through
 * profileSource(), which finds the profile and then loads it by id, and otherwise it reads the
 * file and lets refusedAsEmpty() judge the outcome. Where an exit status comes back instead of a
 * source, the error has already been put out, so callers return the status without a message of
 * their own. All access to the store and to files goes through the context's dispatch.
 */
#include "cli/config_source.h"

#include "backend/profile_store.h"
#include "cli/answers.h"
#include "model/profile_names.h"
#include "platform/system_error_text.h"

namespace kc::cli {

namespace {

// The level as the description of validation words it; --json keeps these words.
std::string_view levelName(model::IssueLevel level) {
    // Kept in English here because reportIssues() needs the untranslated word for the record and
    // translates it itself for the plain line.
    return level == model::IssueLevel::Error ? KC_TRANSLATABLE("Cli", "error")
                                             : KC_TRANSLATABLE("Cli", "info");
}

std::expected<Source, int> profileSource(const CommandContext& context, const std::string& wanted) {
    // The profile with that id, or else those of that name, without listing the whole store.
    auto found = context.call("find_profiles", {{"deviceId", context.deviceId}, {"nameOrId", wanted}});
    if (!found) {
        return std::unexpected(context.failed(found.error()));
    }
    const auto decoded = backend::profileListFromAnswer(std::move(*found));
    if (!decoded) {
        return std::unexpected(unexpectedAnswer(context.out, "find_profiles"));
    }
    const std::vector<backend::ProfileSummary>& profiles = *decoded;
    if (profiles.size() > 1) {
        std::string ids;
        for (const backend::ProfileSummary& profile : profiles) {
            // Joins the ids with commas, as in "a1, b2", for the user to pick from.
            ids += (ids.empty() ? "" : ", ") + profile.id;
        }
        context.out.error(text::message(
            KC_TRANSLATABLE("Cli", "Several profiles are named %1; give the id of one: %2."), {wanted, ids}));
        return std::unexpected(kExitFailed);
    }
    // Checked only once the store has found nothing, so a stored profile that matches the wanted
    // name goes before the built-in one.
    if (profiles.empty()) {
        // The window's built-in Default entry, which the store does not hold.
        if (backend::namesBuiltInProfile(wanted)) {
            return Source{context.module.getDefaultText(), std::string(kBuiltInId),
                          std::string(kBuiltInName)};
        }
        context.out.error(text::message(
            KC_TRANSLATABLE("Cli",
                            "No profile is named %1 or has that id. 'kalvorne-cli profiles' lists them."),
            {wanted}));
        return std::unexpected(kExitFailed);
    }
    // Exactly one profile is left here, as several and none have both returned above.
    const backend::ProfileSummary& profile = profiles.front();
    // Loaded by the id found, since wanted may have been the name.
    const auto loaded =
        context.call("load_profile", {{"deviceId", context.deviceId}, {"profileId", profile.id}});
    if (!loaded) {
        return std::unexpected(context.failed(loaded.error()));
    }
    return Source{textOf(*loaded), profile.id, profile.displayName};
}

} // namespace

std::expected<std::pair<Source, model::ParseResult>, int> configSource(const CommandContext& context) {
    if (context.options.profile) {
        auto loaded = profileSource(context, *context.options.profile);
        if (!loaded) {
            return std::unexpected(loaded.error());
        }
        // Parsed before the source is moved into the result below, which would leave its text
        // unspecified.
        model::ParseResult parsed = context.module.parse(loaded->text);
        showWarnings(context, parsed);
        return std::pair{std::move(*loaded), std::move(parsed)};
    }
    // Without --profile the arguments hold a file: the one or the other.
    const std::string file = context.options.file.value_or(std::string());
    const auto read = context.call("read_text_file", {{"path", file}});
    // A failed read does not return at once: an empty text is parsed in its place so that
    // refusedAsEmpty() has a result to take, and that function words the error. Warnings are shown
    // only for text that was really read.
    model::ParseResult parsed = context.module.parse(read ? textOf(*read) : std::string());
    if (read) {
        showWarnings(context, parsed);
    }
    if (const auto refused =
            refusedAsEmpty(context, file, read, parsed,
                           KC_TRANSLATABLE("Cli", "%1 sets none of the Q-4800's settings: it is empty or no "
                                                  "CONFIG.TXT. Nothing was written."))) {
        return std::unexpected(*refused);
    }
    // read holds a value here, because refusedAsEmpty() answers nullopt only after a successful
    // read. A file has no profile id or name, hence the two nullopt.
    return std::pair{Source{textOf(*read), std::nullopt, std::nullopt}, std::move(parsed)};
}

// Puts out every issue, whatever its level, on standard output as results rather than errors, and
// leaves it to the caller to act on the answer. An empty list prints nothing.
bool reportIssues(const CommandContext& context, const std::vector<model::ValidationIssue>& issues) {
    for (const model::ValidationIssue& issue : issues) {
        const std::string key(model::keyName(issue.key));
        Json record = Json::object();
        record["key"] = key;
        record["level"] = levelName(issue.level);
        record["message"] = issue.message;
        context.out.emit("issue", std::move(record),
                         std::string(text::translated("Cli", levelName(issue.level))) + ": " + key + ": " +
                             escaped(text::shown(issue.message)));
    }
    return model::hasErrors(issues);
}

void showWarnings(const CommandContext& context, const model::ParseResult& parsed) {
    for (const std::string& warning : parsed.warnings) {
        context.out.warning(warning);
    }
}

std::optional<int> refusedAsEmpty(const CommandContext& context, const std::string& file,
                                  const backend::CommandResult& read, const model::ParseResult& parsed,
                                  std::string_view pattern) {
    if (read && !model::setsNoSetting(parsed)) {
        return std::nullopt;
    }
    // A file that is not valid UTF-8 is left out here and falls through to the message below: it
    // was reached but is no configuration, so it ends with kExitInvalidConfig (3) like a file
    // without settings. Any other read error, put after the file's name, ends with kExitFailed
    // (1).
    if (!read && read.error().code != platform::kInvalidUtf8Text) {
        context.out.error(text::failure(read.error(), file + ": "));
        return kExitFailed;
    }
    // The pattern is looked up in the "Cli" context and its %1 takes the file, so a caller has to
    // pass one marked and worded that way.
    context.out.error(text::message(pattern, {file}));
    return kExitInvalidConfig;
}

} // namespace kc::cli
