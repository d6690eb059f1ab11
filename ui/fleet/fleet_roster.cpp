/*
 * Turns a roster file into the JSON text of its loggers or into one message for the user.
 * checkRoster() chains two bridge commands: check_roster is sent from the answer to
 * read_text_file, as it needs the decoded text. Each answer that ends the chain calls done() once,
 * with an error or with the loggers. problemText() words the problems that check_roster reports.
 */
#include "ui/fleet/fleet_roster.h"

#include <QCoreApplication>
#include <QStringList>

#include "backend/roster.h"
#include <QCoreApplication>

namespace kc::ui {

namespace {

// A problem in the user's language, its values put in at once so that none is read as a placeholder.
QString problemText(const Json& problem) {
    const auto kind = static_cast<kc::backend::RosterProblem>(problem.value("problem", 0));
    const std::string pattern(kc::backend::rosterProblemText(kind));
    // The untranslated pattern is the lookup key; translate() gives it back unchanged where there
    // is no translation.
    const QString translated = QCoreApplication::translate("HandOff", pattern.c_str());
    const QStringList values{QString::number(problem.value("line", 0u)),
                             QString::fromStdString(problem.value("detail", std::string())),
                             QString::fromStdString(problem.value("detail2", std::string()))};
    QString out;
    for (qsizetype i = 0; i < translated.size(); ++i) {
        if (translated[i] == u'%' && i + 1 < translated.size() && translated[i + 1] >= u'1' &&
            translated[i + 1] <= u'3') {
            out += values[translated[i + 1].unicode() - u'1'];
            ++i;
        } else {
            out += translated[i];
        }
    }
    return out;
}

// Gives the free function below a tr() with a translation context of its own.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(FleetRoster)
};

} // namespace

void checkRoster(BridgeClient& bridge, const QString& deviceId, const QString& file, const QObject* context,
                 std::function<void(const Answer<std::string>&)> done) {
    // The callbacks hold the bridge by reference, so it must outlive both answers.
    bridge.callCommand(
        QStringLiteral("read_text_file"), nlohmann::json{{"path", toUtf8(file)}}, context,
        [&bridge, deviceId, context, done = std::move(done)](const CommandAnswer& read) {
            // A failed read and a failed decoding both end up as the error of text, so one check
            // serves both.
            const Answer<QString> text = read ? decodeText(*read) : std::unexpected(read.error());
            if (!text) {
                done(std::unexpected(text.error()));
                return;
            }
            bridge.callCommand(QStringLiteral("check_roster"),
                               nlohmann::json{{"deviceId", toUtf8(deviceId)}, {"text", toUtf8(*text)}},
                               context, [done](const CommandAnswer& checked) {
                                   if (!checked) {
                                       done(std::unexpected(checked.error()));
                                       return;
                                   }
                                   const Json problems = checked->value("problems", Json::array());
                                   const Json loggers = checked->value("loggers", Json::array());
                                   // One problem refuses the whole roster, even if loggers were
                                   // answered too.
                                   if (!problems.empty()) {
                                       QStringList lines;
                                       for (const Json& problem : problems)
                                           lines << problemText(problem);
                                       done(std::unexpected(
                                           Words::tr("The roster cannot be written, nothing was written:\n%1")
                                               .arg(lines.join(u'\n'))));
                                       return;
                                   }
                                   // A success therefore carries at least one logger.
                                   if (loggers.empty()) {
                                       done(std::unexpected(Words::tr("The roster lists no logger.")));
                                       return;
                                   }
                                   // dump() throws on invalid UTF-8 by default; the replace
                                   // handler puts in a replacement character instead.
                                   done(loggers.dump(-1, ' ', false, Json::error_handler_t::replace));
                               });
        });
}

} // namespace kc::ui
