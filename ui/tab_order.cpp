#include "ui/tab_order.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace kc::ui::accessibility {

namespace {

QWidget* focusEnd(QWidget* w) {
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

bool isTabStop(const QWidget* w) {
    if (w->isWindow() || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    // A spin box's own text box is part of the box, which is the stop.
    const QWidget* parent = w->parentWidget();
    return !(parent && (parent->focusProxy() == w || qobject_cast<const QAbstractSpinBox*>(parent)));
}

// The stop of `chain` closest to `w` on the window, centre to centre.
qsizetype nearestStop(const QList<QWidget*>& chain, QWidget* w) {
    QWidget* window = w->window();
    const QPoint centre = w->mapTo(window, w->rect().center());
    qsizetype best = -1;
    qint64 bestDistance = 0;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const QPoint d = chain[i]->mapTo(window, chain[i]->rect().center()) - centre;
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

QList<QWidget*> tabStopsIn(QWidget* root) {
    QList<QWidget*> stops;
    if (!root || !root->isVisible())
        return stops;
    if (isTabStop(root))
        stops << root;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (isTabStop(w) && w->window() == root->window())
            stops << w;
    QWidget* window = root->window();
    std::stable_sort(stops.begin(), stops.end(), [window](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(window, QPoint(0, 0));
        const QPoint pb = b->mapTo(window, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return stops;
}

bool clickFocusedButtonOnEnter(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    event->accept();
    button->click();
    return true;
}

bool moveFocusAlong(const QList<QWidget*>& chain, bool next) {
    if (chain.isEmpty())
        return false;
    QWidget* current = QApplication::focusWidget();
    qsizetype index = -1;
    for (qsizetype i = 0; i < chain.size() && index < 0; ++i)
        if (chain[i] == current || focusEnd(chain[i]) == current)
            index = i;
    // The focus may rest inside a stop (a spin box's text box).
    for (qsizetype i = 0; i < chain.size() && index < 0 && current; ++i)
        if (chain[i]->isAncestorOf(current))
            index = i;
    const qsizetype count = chain.size();
    // A control that stops being a stop while focused (disabled by its own click: Delete, Eject) hands
    // the focus to its nearest neighbour rather than to the top of the window.
    if (index < 0 && current && !current->isWindow() && current->window() == chain.front()->window()) {
        chain[nearestStop(chain, current)]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const qsizetype target = index < 0 ? (next ? 0 : count - 1) : (index + (next ? 1 : count - 1)) % count;
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace kc::ui::accessibility
