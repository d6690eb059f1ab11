#include "ui/drive_result_text.h"

#include <QStringList>

#include <string_view>

#include "model/fleet_run.h"

namespace kc::ui {

namespace {

bool is(const QString& value, std::string_view word) {
    return value == QLatin1String(word.data(), static_cast<qsizetype>(word.size()));
}

} // namespace

QString driveResultText(const QString& write, const QString& verification, const QString& eject,
                        const TextCatalog& catalog) {
    if (!is(write, model::kWriteOk))
        return catalog.resultWriteFailed;
    QStringList parts{catalog.resultWritten};
    if (is(verification, model::kVerificationPassed))
        parts << catalog.resultVerified;
    else if (is(verification, model::kVerificationFailed))
        parts << catalog.resultVerifyFailed;
    else
        parts << catalog.resultNotVerified;
    if (is(eject, model::kEjectDone))
        parts << catalog.resultEjected;
    else if (is(eject, model::kEjectFailed))
        parts << catalog.resultEjectFailed;
    return parts.join(QStringLiteral(", "));
}

} // namespace kc::ui
