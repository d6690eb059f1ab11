/*
 * Builds the texts about loggers, translated at the moment of the call, so a change of language
 * needs a new call. The wording written here is looked up in the TextCatalog context, the texts
 * taken from the backend's constants in HandOff. Placeholders such as %1 stay in the text for the
 * caller to fill.
 */
#include "ui/logger_texts.h"

#include <QCoreApplication>

#include "backend/logger_texts.h"

namespace kc::ui {

namespace {

struct Words {
    // Gives tr() the TextCatalog context without a QObject; under another context name the lookups
    // would miss their translations.
    Q_DECLARE_TR_FUNCTIONS(TextCatalog)
};

QString fromCommon(std::string_view text) {
    // translate() needs a null-terminated text, which a string_view does not promise; the
    // temporary string lives until the call returns. Without a translation the source text comes
    // back.
    return QCoreApplication::translate("HandOff", std::string(text).c_str());
}

} // namespace

LoggerTexts buildLoggerTexts() {
    namespace logger_text = kc::backend::logger_text;
    LoggerTexts t;
    t.namedConnected = fromCommon(logger_text::kNamedConnected);
    t.writtenTo = Words::tr("Configuration written to %1");
    t.nameLogger = Words::tr("Name this logger\u2026");
    t.nameTitle = Words::tr("Name this logger");
    t.nameLead =
        Words::tr("A name for the logger %1 (its drive's volume serial number or UUID), shown by this "
                  "window and kalvorne-cli:");
    t.removeName = Words::tr("Remove name");
    t.noIdentity = fromCommon(logger_text::kNoIdentity);
    t.loggersTitle = Words::tr("Loggers");
    t.loggersLead = Words::tr("The loggers this computer has written, last written first:");
    t.loggersEmpty = Words::tr("No logger has been written yet.");
    t.unnamed = Words::tr("(no name)");
    t.writes = Words::tr("%1 write(s)");
    t.pluggedIn = Words::tr("plugged in");
    t.pluggedWaiting = Words::tr("plugged in: waiting (CONFIG.TXT not yet taken)");
    t.pluggedTaken = Words::tr("plugged in: took the settings (INFO.TXT %1)");
    t.pluggedTakenUndated = Words::tr("plugged in: took the settings");
    t.loadFromLogger = Words::tr("Load from logger");
    t.nothingPending =
        Words::tr("No CONFIG.TXT is waiting on the logger: the device took it, or none was written.");
    t.compare = Words::tr("Compare with logger");
    t.compareTitle = Words::tr("Compare with logger");
    t.compareLead =
        Words::tr("The settings in which the CONFIG.TXT waiting on the logger differs from the form:");
    t.compareSame = Words::tr("The logger holds the same settings as the form.");
    t.compareRow = Words::tr("%1: on the logger %2, in the form %3");
    t.emptyValue = Words::tr("(empty)");
    return t;
}

} // namespace kc::ui
