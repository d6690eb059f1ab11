#include "ui/drive_result_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace kc::ui {

namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(DriveResult)
};

} // namespace

QString driveResultText(model::WriteResult write, model::Verification verification,
                        model::EjectResult eject) {
    if (write != model::WriteResult::Ok)
        return Words::tr("not written");
    QStringList parts{Words::tr("written")};
    switch (verification) {
    case model::Verification::Passed:
        parts << Words::tr("read back");
        break;
    case model::Verification::Failed:
        parts << Words::tr("read back wrong");
        break;
    case model::Verification::NotChecked:
        parts << Words::tr("not read back");
        break;
    }
    if (eject == model::EjectResult::Ejected)
        parts << Words::tr("ejected");
    else if (eject == model::EjectResult::Failed)
        parts << Words::tr("not ejected");
    return parts.join(QStringLiteral(", "));
}

} // namespace kc::ui
