#pragma once

#include "model/config_model.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kc::ui {

// One choice of a drop-down: the value stored in the model and the text shown for it.
struct FieldOption {
    QString value;
    QString text;
};

// Label, short help (always shown) and long help (shown on request) of one setting.
struct FieldInfo {
    QString label;
    QString shortHelp;
    QString longHelp;
    // Empty for fields whose drop-down shows each value of the value set as its own text.
    std::vector<FieldOption> options;
};

const FieldInfo& fieldInfo(kc::model::ConfigKey key);

// The line under each section heading.
struct SectionIntros {
    QString settings;
    QString record;
    QString schedule;
};
const SectionIntros& sectionIntros();

// A heading of the logging-mode drop-down that cannot be chosen, with the values under it.
struct LoggingModeGroup {
    QString heading;
    QStringList values;
};
const std::vector<LoggingModeGroup>& loggingModeGroups();

} // namespace kc::ui
