/*
 * Supplies Qt's accessibility layer with custom interfaces for the program's widgets, and handles
 * keyboard focus within a window. After install(), Qt calls factory() when it needs an interface
 * for a widget; factory() picks a wrapper, and the wrappers read their widgets live, so they keep
 * no copy of texts or states. For the keyboard, tabStopsIn() gathers and orders the reachable
 * controls and moveFocusAlong() steps through such a list. FocusRing listens to the application's
 * focus changes separately, attaches itself near the focused control and is placed again when that
 * control or a container it watches moves.
 */
#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QtGlobal>

#include <algorithm>

#include "ui/look.h"
#include "ui/overlay_dialog.h"
#include "ui/profiles/profile_sidebar.h"

namespace kc::ui::accessibility {

namespace {

// The qualified call skips virtual dispatch. ComboAccessible::text() uses this helper for the
// name, so a plain text() call would come back here without end.
QString nameOrFallback(const QAccessibleWidget& iface, const QString& fallback) {
    const QString name = iface.QAccessibleWidget::text(QAccessible::Name);
    return name.isEmpty() ? fallback : name;
}

// The one window: a frame whose content is left out of the tree while an in-window dialog covers it, so
// that a screen reader only offers what can be used (the dialog and the notice in front of it).
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    // The count, the lookup by index and the reverse lookup all go through children(), so they
    // agree as long as no dialog opens or closes between the calls.
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = children();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index])
                                                 : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() ? static_cast<int>(children().indexOf(child->object())) : -1;
    }

private:
    // Builds the list anew on each call: first the usable direct children, then, if an open dialog
    // is among them, only the widgets in front.
    QList<QWidget*> children() const {
        QList<QWidget*> all;
        bool covered = false;
        for (QObject* object : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(object);
            // Separate windows that merely have this one as parent are not part of its content,
            // and a focus frame such as FocusRing is decoration with nothing to read out.
            if (!w || w->isWindow() || qobject_cast<QFocusFrame*>(w))
                continue;
            all << w;
            if (auto* dialog = qobject_cast<OverlayDialog*>(w); dialog && dialog->isOpen())
                covered = true;
        }
        if (!covered)
            return all;
        // Filters the collected list instead of starting over, so the remaining widgets keep their
        // order; two open dialogs would both stay in it.
        QList<QWidget*> front;
        for (QWidget* w : all) {
            auto* dialog = qobject_cast<OverlayDialog*>(w);
            if ((dialog && dialog->isOpen()) ||
                (w->objectName() == QLatin1String("noticePanel") && w->isVisible()))
                front << w;
        }
        return front;
    }
};

// Presents an OverlayDialog as a modal dialog named after its title label. The title is read at
// each query, so a changed title needs no update here.
class DialogAccessible final : public QAccessibleWidget {
public:
    explicit DialogAccessible(OverlayDialog* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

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
        // Selection is not stored here: it mirrors the entry's highlight at the moment of the
        // query.
        s.selected = static_cast<ProfileEntry*>(widget())->isHighlighted();
        return s;
    }
    QStringList actionNames() const override {
        // Press is put in front of the inherited actions and must stay matched by doAction(),
        // which turns it into a click and passes other actions to the base class.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<ProfileEntry*>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Qt names a drop-down after its current text on Linux and leaves the name to a label; these carry their
// own names ("Speed mask mode") and read the current text as their value.
class ComboAccessible final : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // With nothing chosen the index is -1, and the placeholder stands in for the current text,
        // both as the value and as the fallback name.
        const QString current =
            combo()->currentIndex() >= 0 ? combo()->currentText() : combo()->placeholderText();
        if (t == QAccessible::Value)
            return current;
        if (t == QAccessible::Name)
            return nameOrFallback(*this, current);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Expanded follows the visibility of the popup's list, so it is right however the popup
        // was opened or closed.
        s.expanded = combo()->view()->isVisible();
        return s;
    }
    // The popup's list is the one child, at index 0; child() and indexOfChild() must keep to the
    // same numbering.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Both offered actions open the popup. The rest, which come from the base class in
        // actionNames(), go back to it.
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

    // The result is a bare void pointer, so each cast must first select the right base class. With
    // several bases their addresses within the object differ, and returning plain `this` would
    // hand the caller the wrong one.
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
        // A line edit has at most one selection, so only index 0 can yield a range; otherwise both
        // ends stay 0. Selecting 3 characters from position 2 gives start 2 and end 5, the end
        // being exclusive.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = *start + static_cast<int>(edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    // The interface speaks of start and end, QLineEdit of start and length: 2 and 5 become a
    // selection of 3 characters from position 2.
    void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint& point) const override {
        // The point arrives in screen coordinates, while cursorPositionAt() expects those of the
        // text box.
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // Reports the whole text as a single run without formatting, whichever offset is asked for.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override {
        // The end is exclusive: deleting from 2 to 5 in "abcdefg" removes the 3 characters "cde"
        // and leaves "abfg". replaceText() counts the same way.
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
        if (t == QAccessible::Value)
            return spin()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        return s;
    }
    // Hides the text box inside the spin box, so that the number box appears as one control and
    // not as a box with a second editable field in it.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QVariant currentValue() const override { return spin()->value(); }
    // Stepping is how the box reports a user's change, so assistive technology steps too.
    void setCurrentValue(const QVariant& value) override {
        static_cast<QAbstractSpinBox*>(spin())->stepBy(value.toInt() - spin()->value());
    }
    QVariant maximumValue() const override { return spin()->maximum(); }
    QVariant minimumValue() const override { return spin()->minimum(); }
    QVariant minimumStepSize() const override { return spin()->singleStep(); }
};

// Called by Qt with the class name of an object and then, while no interface is found, with those
// of its base classes. Returning null leaves the widget to Qt's own handling. Qt takes ownership
// of a returned interface. The checks run in order and the first match wins.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Only for the object's own class: a subclass of a widget below is decided once, by its own name.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    // Matched by class name, which works through the meta-object and needs no declaration of that
    // class here.
    if (object->inherits("kc::ui::MainWindow"))
        return new WindowAccessible(w);
    if (auto* dialog = qobject_cast<OverlayDialog*>(object))
        return new DialogAccessible(dialog);
    if (auto* entry = qobject_cast<ProfileEntry*>(object))
        return new ProfileEntryAccessible(entry);
    if (w->objectName() == QLatin1String("profileList"))
        return new QAccessibleWidget(w, QAccessible::List);
    // Editable drop-downs fail this test and match none of the later ones, so they fall through to
    // null and keep Qt's interface.
    if (auto* combo = qobject_cast<QComboBox*>(object); combo && !combo->isEditable())
        return new ComboAccessible(combo);
    if (auto* spin = qobject_cast<QSpinBox*>(object))
        return new SpinBoxAccessible(spin);
    // Text boxes that sit directly in a spin box or a drop-down belong to that control and are
    // left out.
    if (auto* edit = qobject_cast<QLineEdit*>(object);
        edit && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) &&
        !qobject_cast<QComboBox*>(edit->parentWidget()))
        return new LineEditAccessible(edit);
    return nullptr;
}

// Follows focus proxies to the widget that really receives the focus, which is the one
// QApplication::focusWidget() reports. Null in gives null out.
QWidget* focusEnd(QWidget* w) {
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

// The focus policy is tested as a bit: StrongFocus contains TabFocus and passes, ClickFocus does
// not.
bool isTabStop(const QWidget* w) {
    if (w->isWindow() || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    // A spin box's own text box is part of the box, which is the stop.
    const QWidget* parent = w->parentWidget();
    // A widget that serves as its parent's focus proxy is also dropped, because the parent already
    // stands for it and the same place would otherwise be visited twice.
    return !(parent && (parent->focusProxy() == w || qobject_cast<const QAbstractSpinBox*>(parent)));
}

} // namespace

// The flag makes repeated calls harmless, so the factory is registered with Qt only once.
void install() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(&factory);
        installed = true;
    }
}

// The alert event carries no text; the words themselves travel only in the announcement event,
// which exists from Qt 6.8 on.
void announce(QWidget* source, const QString& text) {
    QAccessibleEvent alert(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(source, text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&announcement);
#else
    Q_UNUSED(text);
#endif
}

QList<QWidget*> tabStopsIn(QWidget* root) {
    QList<QWidget*> stops;
    if (!root || !root->isVisible())
        return stops;
    if (isTabStop(root))
        stops << root;
    // The search goes through all levels below the root, so controls in separate windows parented
    // to it have to be sorted out by comparing windows.
    for (QWidget* w : root->findChildren<QWidget*>())
        if (isTabStop(w) && w->window() == root->window())
            stops << w;
    QWidget* window = root->window();
    // Positions are compared in window coordinates because the stops have different parents. A
    // control at (200, 10) comes before one at (10, 40), which comes before one at (90, 40). Equal
    // positions keep the order in which they were found.
    std::stable_sort(stops.begin(), stops.end(), [window](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(window, QPoint(0, 0));
        const QPoint pb = b->mapTo(window, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return stops;
}

bool moveFocusAlong(const QList<QWidget*>& chain, bool next) {
    if (chain.isEmpty())
        return false;
    QWidget* current = QApplication::focusWidget();
    // Exact matches, directly or through a focus proxy, are looked for first; only if there is
    // none does the next loop accept a stop that contains the focused widget. Index -1 means the
    // focus is outside the chain.
    qsizetype index = -1;
    for (qsizetype i = 0; i < chain.size() && index < 0; ++i)
        if (chain[i] == current || focusEnd(chain[i]) == current)
            index = i;
    // The focus may rest inside a stop (a spin box's text box).
    for (qsizetype i = 0; i < chain.size() && index < 0 && current; ++i)
        if (chain[i]->isAncestorOf(current))
            index = i;
    const qsizetype count = chain.size();
    // Going back adds count - 1 instead of subtracting 1, so the remainder is never taken of a
    // negative number. With 4 stops, back from 0 gives 3 % 4 = 3 and forward from 3 gives 4 % 4 =
    // 0. From outside the chain, forward starts at the first stop and backward at the last.
    const qsizetype target = index < 0 ? (next ? 0 : count - 1) : (index + (next ? 1 : count - 1)) % count;
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window), window_(window) {
    setObjectName(QStringLiteral("focusRing"));
    // The ring lies over the control's edge area and its neighbours, so clicks must pass through
    // it; it must not take the focus it is meant to show either.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus that is lost, goes to the window itself or moves to another window yields null,
        // which hides the ring.
        follow(now && now != window_ && window_->isAncestorOf(now) ? now : nullptr);
    });
}

void FocusRing::unwatch() {
    // The pointers are guarded because a watched widget may have been destroyed since; those have
    // become null and are skipped.
    for (const QPointer<QWidget>& w : watched_)
        if (w)
            w->removeEventFilter(this);
    watched_.clear();
}

// Switches the ring to another control. The old filters go first, so that no earlier control or
// container can still trigger a move.
void FocusRing::follow(QWidget* widget) {
    unwatch();
    target_ = widget;
    if (!widget) {
        hide();
        return;
    }
    // Drawn on the nearest scrolling view or the window, so that it is not clipped by the control's own
    // row and scrolls away with the control.
    QWidget* host = window_;
    // Climbs from the control until a widget turns out to be the viewport of a scroll area; the
    // innermost one wins. Without any, the window remains the host.
    for (QWidget* p = widget->parentWidget(); p && p != window_; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p) {
            host = p;
            break;
        }
    }
    // The containers between control and host are watched as well, since moving one of them shifts
    // the control on the host without the control itself getting a Move event.
    for (QWidget* w = widget; w && w != host; w = w->parentWidget()) {
        w->installEventFilter(this);
        watched_ << w;
    }
    // Reparenting hides a widget, so place() has to come afterwards to show the ring again.
    if (parentWidget() != host) {
        setParent(host);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    place();
}

// May run long after it was requested, so it checks anew that the control still exists, is visible
// and has the focus.
void FocusRing::place() {
    if (!target_ || !target_->isVisible() || !target_->hasFocus()) {
        hide();
        return;
    }
    // Gap and width are 2 each, so the ring reaches 4 pixels beyond each side: a control of 100 by
    // 30 at (10, 20) gets a ring widget of 108 by 38 at (6, 16).
    const int out = kGap + kWidth;
    setGeometry(
        QRect(target_->mapTo(parentWidget(), QPoint(0, 0)), target_->size()).adjusted(-out, -out, out, out));
    raise();
    show();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::EnabledChange:
        // The call is queued so that place() runs after the event has been dealt with and reads
        // the resulting state, not one in mid-change.
        if (target_)
            QMetaObject::invokeMethod(this, &FocusRing::place, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (!target_)
        return;
    // Round controls (the "?" buttons) get a round ring, the others the look's corner radius.
    const bool round = target_->property("role").toString() == QLatin1String("help");
    // The radius is measured at the middle of the stroke, which lies gap plus half the width, 2 +
    // 1 = 3, outside the control. A round control 24 high gets 12 + 3 = 15, half of the 30 pixels
    // left in the 32 pixel ring after the inset below, hence a true circle.
    const double radius = (round ? target_->height() / 2.0 : look::kRadius) + kGap + kWidth / 2.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look::qColor(look::kAccent), kWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen paints half its width to either side of the path, so the path is drawn in by that much
    // to keep the stroke within the widget.
    const double half = kWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
}

} // namespace kc::ui::accessibility
