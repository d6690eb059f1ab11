#include "ui/drive_result_text.h"

#include <QStringList>

namespace kc::ui {

QString driveResultText(model::WriteResult write, model::Verification verification, model::EjectResult eject,
                        const TextCatalog& catalog) {
    if (write != model::WriteResult::Ok)
        return catalog.resultWriteFailed;
    QStringList parts{catalog.resultWritten};
    switch (verification) {
    case model::Verification::Passed:
        parts << catalog.resultVerified;
        break;
    case model::Verification::Failed:
        parts << catalog.resultVerifyFailed;
        break;
    case model::Verification::NotChecked:
        parts << catalog.resultNotVerified;
        break;
    }
    if (eject == model::EjectResult::Ejected)
        parts << catalog.resultEjected;
    else if (eject == model::EjectResult::Failed)
        parts << catalog.resultEjectFailed;
    return parts.join(QStringLiteral(", "));
}

} // namespace kc::ui
