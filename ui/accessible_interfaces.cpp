/*
 * Builds the accessibility objects Qt hands to assistive technology for the main window, overlay
 * dialogs, fixed-choice drop-downs, text boxes and number boxes, and sends the events for status
 * messages. install() registers factory(), which Qt then calls when it needs an interface for a
 * widget; a null answer leaves the widget to Qt's own implementation. The interface classes keep
 * no copies: they ask their widget afresh on each query, so they follow its current state.
 * Separately, showStatus() updates a label and passes its text to announce(), whose alert goes
 * through send(), where one optional observer sees it before Qt does.
 */
#include "ui/accessible_interfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtGlobal>

#include "ui/overlay_dialog.h"

namespace kc::ui::accessibility {

namespace {

// The qualified call skips virtual dispatch. ComboAccessible::text() calls this helper for its
// name, so a plain text() call would come straight back here and recurse without end.
QString nameOrFallback(const QAccessibleWidget& iface, const QString& fallback) {
    const QString name = iface.QAccessibleWidget::text(QAccessible::Name);
    return name.isEmpty() ? fallback : name;
}

// The one window: a frame whose content is left out of the tree while an in-window dialog covers it, so
// that a screen reader only offers what can be used (the dialog and the notice in front of it).
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(children().size()); }
    // Indexes refer to the list as it is at this moment: when a dialog opens, the same index can
    // mean another widget or fall out of range, which gives null.
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = children();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index])
                                                 : nullptr;
    }
    // Matches on the underlying object, not the interface pointer. A widget that children() leaves
    // out, such as one behind an open dialog, gets -1, in step with childCount() and child().
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() ? static_cast<int>(children().indexOf(child->object())) : -1;
    }

private:
    // Works in two passes: collect the eligible child widgets and note whether a dialog is open,
    // then, only if one is, keep just the front ones. With a page, an open dialog and a visible
    // notice panel, the first pass finds three and the result holds two; once the dialog closes,
    // the three are back.
    QList<QWidget*> children() const {
        QList<QWidget*> all;
        bool covered = false;
        for (QObject* object : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(object);
            // Separate top-level windows are not part of this window's content, and a focus frame
            // is only decoration, so neither should be offered as a child.
            if (!w || w->isWindow() || qobject_cast<QFocusFrame*>(w))
                continue;
            all << w;
            if (auto* dialog = qobject_cast<OverlayDialog*>(w); dialog && dialog->isOpen())
                covered = true;
        }
        if (!covered)
            return all;
        QList<QWidget*> front;
        for (QWidget* w : all) {
            auto* dialog = qobject_cast<OverlayDialog*>(w);
            // The notice panel is recognised by its object name, so renaming it elsewhere would
            // hide it from screen readers while a dialog is open.
            if ((dialog && dialog->isOpen()) ||
                (w->objectName() == QLatin1String("noticePanel") && w->isVisible()))
                front << w;
        }
        return front;
    }
};

class DialogAccessible final : public QAccessibleWidget {
public:
    explicit DialogAccessible(OverlayDialog* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    // The name is read from the title label on each query, so a changed title needs no second
    // update here.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<OverlayDialog*>(widget())->titleLabel()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = true;
        return s;
    }
};

// Qt names a drop-down after its current text on Linux and leaves the name to a label; these carry their
// own names ("Speed mask mode") and read the current text as their value.
class ComboAccessible final : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // An index of -1 means nothing is chosen; the placeholder then stands in as the value, and
        // also as the name if the box has none of its own.
        QString current = combo()->currentIndex() >= 0 ? combo()->currentText() : combo()->placeholderText();
        if (t == QAccessible::Value)
            return current;
        if (t == QAccessible::Name)
            return nameOrFallback(*this, current);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        return s;
    }
    // The popup's list view is the single child, reported even while the popup is closed; child()
    // and indexOfChild() have to keep to the same count.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo()->view() ? 0 : -1;
    }
    // Both added actions open the popup in doAction(); inherited ones are still listed and passed
    // on to the base class.
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A text box that describes itself with its help or its error, never with its placeholder.
class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // The casts matter because the result is a void pointer: each base class sits at its own
    // address inside the object, so returning plain `this` would make the caller use the wrong
    // part of it.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value)
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.selectableText = true;
        s.readOnly = edit()->isReadOnly();
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // Offsets are half-open: with "cde" selected in "abcdef", start is 2 and end is 2 + 3 = 5.
        // Without a selection, or for an index other than 0, both stay 0.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = *start + static_cast<int>(edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection at most, so adding one replaces whatever was selected
    // before.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    // Qt's line edit wants a start and a length, while the interface passes a start and an end: 2
    // and 5 become setSelection(2, 3).
    void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int) const override { return QRect(); }
    // The point arrives in screen coordinates and must be mapped into the box before the cursor
    // position is looked up.
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // Reports the whole text as one run without attributes, whatever offset was asked about.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override {
        // Edits a copy of the text and puts it back whole. The end is exclusive: deleting 1 to 3
        // from "abcd" removes two characters and leaves "ad". replaceText() counts the same way.
        edit()->setText(edit()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        edit()->setText(edit()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        edit()->setText(edit()->text().replace(start, end - start, text));
    }
};

class SpinBoxAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinBoxAccessible(QSpinBox* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    QSpinBox* spin() const { return static_cast<QSpinBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        // This is the text as displayed, including a prefix or suffix, whereas currentValue()
        // gives the bare number.
        if (t == QAccessible::Value)
            return spin()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        return s;
    }
    // Hides the line edit inside the spin box, so that the control is presented as one element and
    // not as a box within a box.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QVariant currentValue() const override { return spin()->value(); }
    // Stepping is how the box reports a user's change, so assistive technology steps too.
    void setCurrentValue(const QVariant& value) override {
        // The call goes through the base class, where stepBy() is public and virtual, so a
        // subclass's override still runs.
        static_cast<QAbstractSpinBox*>(spin())->stepBy(value.toInt() - spin()->value());
    }
    QVariant maximumValue() const override { return spin()->maximum(); }
    QVariant minimumValue() const override { return spin()->minimum(); }
    QVariant minimumStepSize() const override { return spin()->singleStep(); }
};

// Qt takes ownership of the returned interface and keeps it for the object, so nothing here
// deletes it.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Only for the object's own class: a subclass of a widget below is decided once, by its own name.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    // Tested by name, without needing the class's header. The string must match the full class
    // name, namespace included; the compiler will not notice if a rename breaks it.
    if (object->inherits("kc::ui::MainWindow"))
        return new WindowAccessible(w);
    if (auto* dialog = qobject_cast<OverlayDialog*>(object))
        return new DialogAccessible(dialog);
    // An editable combo box falls through to the end of the function and keeps Qt's own interface.
    if (auto* combo = qobject_cast<QComboBox*>(object); combo && !combo->isEditable())
        return new ComboAccessible(combo);
    if (auto* spin = qobject_cast<QSpinBox*>(object))
        return new SpinBoxAccessible(spin);
    // The inner editors of spin boxes and combo boxes are excluded because they belong to their
    // parent control. A line edit without a parent passes, since casting null gives null.
    if (auto* edit = qobject_cast<QLineEdit*>(object);
        edit && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) &&
        !qobject_cast<QComboBox*>(edit->parentWidget()))
        return new LineEditAccessible(edit);
    return nullptr;
}

} // namespace

// Further calls do nothing. Call it before widgets are first queried: Qt keeps the interface it
// has already made for an object, so an earlier one would not be replaced.
void install() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(&factory);
        installed = true;
    }
}

namespace {
EventObserver eventObserver = nullptr;

// The events passed in live on the caller's stack, so an observer must not keep the pointer after
// it returns.
void send(QAccessibleEvent* event) {
    if (eventObserver)
        eventObserver(event);
    QAccessible::updateAccessibility(event);
}
} // namespace

// There is a single slot: a new observer replaces the previous one, and null turns observing off.
void setEventObserver(EventObserver observer) {
    eventObserver = observer;
}

void announce(QWidget* source, const QString& text) {
    QAccessibleEvent alert(source, QAccessible::Alert);
    send(&alert);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Only from Qt 6.8 on does the text itself travel with an event. This one goes straight to Qt,
    // so the observer sees the alert but not the announcement.
    QAccessibleAnnouncementEvent announcement(source, text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&announcement);
#else
    Q_UNUSED(text);
#endif
}

// An unchanged text is not announced again: "Saved" twice in a row speaks once, but clearing the
// label in between makes the second one speak. Clearing itself is silent.
void showStatus(QLabel* label, const QString& text) {
    if (label->text() == text)
        return;
    // The label must change before the events go out, because a screen reader may answer them by
    // reading the label at once.
    label->setText(text);
    if (text.isEmpty())
        return;
    QAccessibleEvent nameChanged(label, QAccessible::NameChanged);
    send(&nameChanged);
    announce(label, text);
}

} // namespace kc::ui::accessibility
