#include "ui/shell/program_info.h"

#include "ui/text_catalog.h"

namespace kc::ui {

QString programVersion() {
    return QStringLiteral(KC_VERSION);
}

std::optional<CommandLineAnswer> answerCommandLine(std::span<const std::string> args) {
    std::optional<std::string> unknown;
    bool help = false;
    bool version = false;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            help = true;
        else if (arg == "--version")
            version = true;
        // Older macOS hands a program started from the Finder its process serial number: no request.
        else if (!arg.starts_with("-psn_") && !unknown)
            unknown = arg;
    }
    const TextCatalog catalog = buildCatalog(HostOs::Other);
    if (unknown)
        return CommandLineAnswer{
            2, {}, catalog.commandLineUnknown.arg(QString::fromStdString(*unknown)).toStdString() + '\n'};
    if (help)
        return CommandLineAnswer{0, catalog.commandLineHelp.toStdString(), {}};
    if (version)
        return CommandLineAnswer{
            0, catalog.commandLineVersion.arg(programVersion()).toStdString() + '\n', {}};
    return std::nullopt;
}

} // namespace kc::ui
