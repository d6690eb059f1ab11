/*
 * Runs the write command: it settles what is to be written, checks it, and hands the result to a
 * FleetLoop whose return value becomes the exit status. A roster file is read and checked through
 * two context calls and travels on as JSON text; otherwise the configuration comes from
 * configSource. Either way one parsed model passes validation before the loop is built. Failures
 * travel as exit statuses in std::expected, their messages already given where they arose.
 */
#include "cli/write_command.h"

#include "backend/hand_off_texts.h"
#include "cli/answers.h"
#include "cli/config_source.h"
#include "cli/fleet_loop.h"

namespace kc::cli {

namespace {

// The roster of a roster run, checked whole before any drive is touched, as the hand-off takes it; on
// failure the exit status, the reasons said.
std::expected<std::string, int> checkedRoster(const CommandContext& context, const std::string& file) {
    Output& out = context.out;
    const auto read = context.call("read_text_file", {{"path", file}});
    if (!read) {
        out.error(text::failure(read.error(), file + ": "));
        return std::unexpected(kExitFailed);
    }
    const auto answer =
        context.call("check_roster", {{"deviceId", context.deviceId}, {"text", textOf(*read)}});
    if (!answer) {
        return std::unexpected(context.failed(answer.error()));
    }
    const RosterCheckAnswer checked = rosterCheckOf(*answer);
    // Each problem is reported before the run is refused, so one attempt shows the user the whole
    // list.
    for (const RosterProblemAnswer& problem : checked.problems) {
        const std::string_view pattern = backend::rosterProblemText(problem.kind);
        // The message carries the English text with the raw values and the translated text with
        // the details escaped.
        out.error(text::Message{
            text::withValues(pattern, {problem.line, problem.detail, problem.detail2}),
            text::withValues(text::translated("HandOff", pattern),
                             {problem.line, escaped(problem.detail), escaped(problem.detail2)})});
    }
    // A roster without problems can still be empty, which would otherwise be refused below with no
    // reason given.
    if (checked.problems.empty() && checked.loggers.empty()) {
        out.error(text::message(KC_TRANSLATABLE("Cli", "%1 lists no logger."), {escaped(file)}));
    }
    if (!checked.problems.empty() || checked.loggers.empty()) {
        out.error(std::string(KC_TRANSLATABLE("Cli", "The roster cannot be written: nothing was written.")));
        return std::unexpected(kExitInvalidConfig);
    }
    // With the replace handler, bytes that are not UTF-8 become U+FFFD; the default handler would
    // throw here.
    return checked.loggers.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

int writeDrives(const CommandContext& context) {
    const Options& options = context.options;
    std::optional<std::string> rosterJson;
    if (const std::optional<std::string>& file = options.roster) {
        auto roster = checkedRoster(context, *file);
        if (!roster) {
            return roster.error();
        }
        rosterJson = std::move(*roster);
    }
    // A roster run writes each logger the text of its row, which the hand-off picks.
    auto read = rosterJson ? std::expected<std::pair<Source, model::ParseResult>, int>(
                                 std::pair{Source{}, context.module.parse(context.module.getDefaultText())})
                           : configSource(context);
    if (!read) {
        return read.error();
    }
    const model::ParseResult& parsed = read->second;
    // For a roster run this validates the module's default text, since the rows were checked
    // above.
    if (reportIssues(context, context.module.validate(parsed.model))) {
        context.out.error(std::string(backend::hand_off_text::kConfigurationHasErrors));
        return kExitInvalidConfig;
    }
    // More than one drive implies waiting: a count of 3 waits even without the wait option, while
    // no count is taken as 1 and leaves the choice to that option.
    const bool waiting = options.wait || options.count.value_or(1) > 1 || rosterJson;
    // Only the first half of the pair is moved out, so parsed, which refers to the second half,
    // stays valid for serialize.
    FleetLoop loop(context, FleetJob{
                                .source = std::move(read->first),
                                // What the window would write for the same configuration: the canonical
                                // text of the model.
                                .text = context.module.serialize(parsed.model),
                                .rosterJson = std::move(rosterJson),
                                .eject = options.eject,
                                .waiting = waiting,
                                .count = options.count.value_or(1),
                            });
    return loop.run();
}

} // namespace kc::cli
