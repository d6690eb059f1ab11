/*
 * Describes the profile list to screen readers: the container as a list, its entries as list items
 * that can be selected and pressed. Qt asks the installed factory when it needs an interface for
 * an object, and the interface reads its state live from the widget.
 */
#include "ui/profiles/profile_sidebar.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kc::ui {

namespace {

class ProfileEntryAccessible final : public QAccessibleWidget {
public:
    explicit ProfileEntryAccessible(ProfileEntry* entry) : QAccessibleWidget(entry, QAccessible::ListItem) {}

    // The tooltip only repeats the name (for names cut short on screen).
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Description ? widget()->accessibleDescription() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = static_cast<ProfileEntry*>(widget())->isHighlighted();
        return s;
    }
    // The press action goes in front of the inherited ones. doAction() answers it with click(), so
    // a screen reader's press emits the same clicked signal as the mouse.
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<ProfileEntry*>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* profileAccessible(const QString& className, QObject* object) {
    // Only for the object's own class, as for every other widget of the window.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* entry = qobject_cast<ProfileEntry*>(object))
        return new ProfileEntryAccessible(entry);
    auto* w = static_cast<QWidget*>(object);
    // The list is a plain QWidget, recognised by the object name that the sidebar gives it; the
    // two names must stay equal.
    if (w->objectName() == QLatin1String("profileList"))
        return new QAccessibleWidget(w, QAccessible::List);
    // Null lets Qt try its other factories.
    return nullptr;
}

} // namespace

void installProfileAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(&profileAccessible);
        installed = true;
    }
}

} // namespace kc::ui
