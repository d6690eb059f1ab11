/*
 * Builds a flat list of headings and values from loggingModeGroups() and keeps the selection on
 * values. Each index change passes through leaveHeading(), and only a choice by the user is
 * reported through valueChosen().
 */
#include "ui/form/log_mode_combo.h"

#include "ui/form/field_dictionary.h"

#include <QStandardItemModel>

namespace kc::ui {

namespace {
// Kept apart from Qt::UserRole, which holds the value of an ordinary entry.
constexpr int kHeadingRole = Qt::UserRole + 1;
}

LogModeCombo::LogModeCombo(QWidget* parent) : FormComboBox(parent) {
    auto* items = new QStandardItemModel(this);
    for (const LoggingModeGroup& group : loggingModeGroups()) {
        auto* heading = new QStandardItem(group.heading);
        heading->setFlags(Qt::NoItemFlags);
        heading->setData(true, kHeadingRole);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        items->appendRow(heading);
        for (const QString& value : group.values) {
            auto* item = new QStandardItem(value);
            item->setData(value, Qt::UserRole);
            items->appendRow(item);
        }
    }
    setModel(items);
    setMaxVisibleItems(16);

    // Keyboard search and programmatic calls can still land on a heading: move on to the next value.
    connect(this, &QComboBox::currentIndexChanged, this, &LogModeCombo::leaveHeading);
    connect(this, &QComboBox::activated, this, [this](int) {
        // Reads currentIndex() again afterwards, as the index may have moved off a heading.
        leaveHeading(currentIndex());
        if (currentIndex() >= 0)
            emit valueChosen(itemData(currentIndex()).toString());
    });
}

bool LogModeCombo::isHeading(int index) const {
    return itemData(index, kHeadingRole).toBool();
}

int LogModeCombo::indexOfValue(const QString& value) const {
    for (int i = 0; i < count(); ++i) {
        // Headings carry no value, so without this test an empty string would match the first one.
        if (!isHeading(i) && itemData(i).toString() == value)
            return i;
    }
    return -1;
}

void LogModeCombo::leaveHeading(int index) {
    if (index < 0 || !isHeading(index))
        return;
    // Looks downwards first, then upwards for a heading with no value below it. setCurrentIndex()
    // calls this method again through currentIndexChanged, but that call returns at once because
    // the new entry is a value.
    for (int i = index + 1; i < count(); ++i) {
        if (!isHeading(i)) {
            setCurrentIndex(i);
            return;
        }
    }
    for (int i = index - 1; i >= 0; --i) {
        if (!isHeading(i)) {
            setCurrentIndex(i);
            return;
        }
    }
}

} // namespace kc::ui
