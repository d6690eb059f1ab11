/*
 * Gives the wording of texts used in several places, translated into the window's language.
 */
#include "ui/shared_texts.h"

#include <string>

#include <QCoreApplication>

namespace kc::ui {

namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(SharedTexts)
};

} // namespace

QString sharedText(std::string_view english) {
    // The copy adds the terminating zero that translate needs.
    return QCoreApplication::translate("HandOff", std::string(english).c_str());
}

QString validationFailedText() {
    return Words::tr("Fix the highlighted fields before writing.");
}

} // namespace kc::ui
