#pragma once

#include <QAccessible>
#include <QStringList>
#include <QTest>

#include "ui/profiles/profile_list.h"
#include "ui/profiles/profile_sidebar.h"

// The rows of the sidebar's profile list as a user meets them: names, marks, clicks, what is read out.
namespace kc::ui::testing {

inline QModelIndex rowIndex(const ProfileSidebar& sidebar, int row) {
    return sidebar.listView()->model()->index(row, 0);
}

inline int rowCount(const ProfileSidebar& sidebar) {
    return sidebar.listView()->model()->rowCount();
}

inline QStringList rowNames(const ProfileSidebar& sidebar) {
    QStringList names;
    for (int row = 0; row < rowCount(sidebar); ++row)
        names << rowIndex(sidebar, row).data().toString();
    return names;
}

// The first row shown with the name, or -1.
inline int rowNamed(const ProfileSidebar& sidebar, const QString& name) {
    return static_cast<int>(rowNames(sidebar).indexOf(name));
}

inline QString markOf(const ProfileSidebar& sidebar, int row) {
    return rowIndex(sidebar, row).data(ProfileList::MarkRole).toString();
}

inline bool isHighlighted(const ProfileSidebar& sidebar, int row) {
    return rowIndex(sidebar, row).data(ProfileList::SelectedRole).toBool();
}

inline bool hasUnsavedMark(const ProfileSidebar& sidebar, int row) {
    return rowIndex(sidebar, row).data(ProfileList::UnsavedRole).toBool();
}

inline QStringList highlightedNames(const ProfileSidebar& sidebar) {
    QStringList names;
    for (int row = 0; row < rowCount(sidebar); ++row)
        if (isHighlighted(sidebar, row))
            names << rowIndex(sidebar, row).data().toString();
    return names;
}

// A click in the middle of the row, scrolled into view first.
inline void clickRow(ProfileSidebar& sidebar, int row) {
    QListView* view = sidebar.listView();
    const QModelIndex index = rowIndex(sidebar, row);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Made anew on every call: a screen reader is told of new rows, but without one (as in a test) the
// interface of a list keeps the rows it has handed out.
inline QAccessibleInterface* listAccessible(const ProfileSidebar& sidebar) {
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(sidebar.listView()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    return QAccessible::queryAccessibleInterface(sidebar.listView());
}

inline QAccessibleInterface* rowAccessible(const ProfileSidebar& sidebar, int row) {
    QAccessibleInterface* list = listAccessible(sidebar);
    return list ? list->child(row) : nullptr;
}

} // namespace kc::ui::testing
