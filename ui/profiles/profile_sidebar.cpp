/*
 * Shows the profiles as a scrolling column of self-painted buttons under a heading, with the load,
 * save, save-as and delete buttons beneath. State comes in through display() and setUnsavedMark();
 * clicks go out as request signals, and a click changes no highlight by itself. The highlight
 * moves when display() is called with the new selected id. Entry widgets are kept from call to
 * call and rebuilt when the profiles or the built-in mark differ from those last shown.
 */
#include "ui/profiles/profile_sidebar.h"

#include "ui/focus_ring.h"
#include "ui/look.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kc::ui {

namespace {

constexpr int kPadV = 8;
constexpr int kPadH = 10;
constexpr int kTextGap = 8;
constexpr int kMarkPx = 11;
constexpr int kRadius = 7;
constexpr int kBarWidth = 3;
constexpr int kUnsavedDot = 6;
constexpr int kUnsavedGap = 6;
// Room for the focus ring around an entry: its gap and width.
constexpr int kRingRoom = accessibility::FocusRing::kGap + accessibility::FocusRing::kWidth;

QFont markFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(look::fontPx(kMarkPx));
    font.setItalic(false);
    return font;
}

} // namespace

// mark_ stays empty for a stored profile, which also tells painting and the accessible name to
// leave the mark out. With Qt::TabFocus a mouse click does not take the keyboard focus.
ProfileEntry::ProfileEntry(const ProfileSummary& profile, const QString& builtInMark, QWidget* parent)
    : QAbstractButton(parent), id_(profile.id), mark_(profile.builtIn ? builtInMark : QString()) {
    setObjectName(QStringLiteral("profileEntry"));
    setText(profile.displayName);
    setToolTip(profile.displayName);
    setAccessibleName(baseAccessibleName());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

QString ProfileEntry::baseAccessibleName() const {
    return mark_.isEmpty() ? text() : text() + QStringLiteral(", ") + mark_;
}

void ProfileEntry::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    update();
    // The event says which state flag changed, not its new value; a screen reader then asks for
    // the state, so highlighted_ must be set before this.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ProfileEntry::setUnsavedMark(bool unsaved, const QString& spokenMark) {
    if (unsaved_ == unsaved)
        return;
    unsaved_ = unsaved;
    // Built from the base name each time, so repeated changes never pile up marks in the spoken
    // name.
    setAccessibleName(unsaved ? baseAccessibleName() + QStringLiteral(", ") + spokenMark
                              : baseAccessibleName());
    update();
}

QSize ProfileEntry::sizeHint() const {
    // One line at 1.4 times the font size, with the entry's padding.
    const int line = qRound(fontInfo().pixelSize() * 1.4);
    // With a 13 px font the line is 18 px (18.2 rounded) and the entry 34 px high. The height is
    // fixed by the size policy, while the width of 100 is a mere hint that the layout stretches.
    return {100, line + 2 * kPadV};
}

void ProfileEntry::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ProfileEntry::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ProfileEntry::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    const look::Colors& colors = look::colors();
    const QColor accent = colors.accent;
    QColor fill = accent;
    // The highlight wins over hovering and pressing. An alpha of 0 means no fill is drawn.
    fill.setAlpha(highlighted_ ? look::kSelectedAlpha : (hovered_ || isDown()) ? look::kHoveredAlpha : 0);
    if (fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, kRadius, kRadius);
    }
    if (highlighted_) {
        // The bar lies inside the rounded corners at the left edge.
        painter.save();
        // Without the clip the bar's square corners would stick out of the entry's rounded ones,
        // as its 3 px are narrower than the 7 px radius.
        QPainterPath clip;
        clip.addRoundedRect(box, kRadius, kRadius);
        painter.setClipPath(clip);
        painter.fillRect(QRectF(0, 0, kBarWidth, height()), accent);
        painter.restore();
    }

    const QRect inner = rect().adjusted(kPadH, kPadV, -kPadH, -kPadV);
    int markWidth = 0;
    if (!mark_.isEmpty()) {
        const QFont small = markFont(font());
        markWidth = QFontMetrics(small).horizontalAdvance(mark_);
        painter.setFont(small);
        painter.setPen(colors.mutedOnFill);
        painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, mark_);
    }
    painter.setFont(font());
    painter.setPen(colors.text);
    const int dotSpace = unsaved_ ? kUnsavedDot + kUnsavedGap : 0;
    // An entry 216 px wide has 196 px inside its padding. A 40 px mark takes 48 with its gap and
    // the unsaved dot another 12, which leaves 136 px for the name. Since the dot's room is set
    // aside before the name is shortened, the dot never runs into the mark.
    const int nameWidth = inner.width() - (markWidth > 0 ? markWidth + kTextGap : 0) - dotSpace;
    const QString name = fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, nameWidth));
    painter.drawText(QRect(inner.left(), inner.top(), nameWidth, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, name);
    if (unsaved_) {
        // Unsaved edits: a dot in the accent colour right after the name.
        const int x = inner.left() + fontMetrics().horizontalAdvance(name) + kUnsavedGap;
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        // The 1 makes up for QRect::center() rounding down: in a 34 px entry it gives 16, and the
        // 6 px dot then runs from 14 to 20, around the true middle of 17.
        painter.drawEllipse(QRectF(x, inner.center().y() - kUnsavedDot / 2.0 + 1, kUnsavedDot, kUnsavedDot));
    }
}

ProfileSidebar::ProfileSidebar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("profileSidebar"));
    // The list's view reaches kRingRoom into the side margins; the heading and buttons keep to 12 px.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12 - kRingRoom, 14, 12 - kRingRoom, 14);
    outer->setSpacing(0);
    // Adds a part whose own margins give back the kRingRoom taken from the outer ones, so its
    // contents stand 12 px from the sidebar's edge. The list skips this and goes straight into
    // `outer`, where it gets the wider space.
    const auto inset = [outer] {
        auto* part = new QVBoxLayout;
        part->setContentsMargins(kRingRoom, 0, kRingRoom, 0);
        part->setSpacing(0);
        outer->addLayout(part);
        return part;
    };
    QVBoxLayout* column = inset();

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("profilesHeading"));
    QFont headingFont = look::interfaceFont();
    headingFont.setPixelSize(look::fontPx(13));
    headingFont.setWeight(QFont::Weight(650));
    heading_->setFont(headingFont);
    column->addWidget(heading_);
    column = outer;
    // 8 px below the heading as the heading's own space; then the 12 px between the sidebar's parts, less
    // the 8 already given.
    column->addSpacing(8 + 4 - kRingRoom);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("profileListArea"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a stop of its own: Tab goes through the entries, and the list follows the focus.
    scroll_->setFocusPolicy(Qt::NoFocus);
    listWidget_ = new QWidget;
    listWidget_->setObjectName(QStringLiteral("profileList"));
    // The list shows the sidebar's own background.
    scroll_->viewport()->setAutoFillBackground(false);
    listWidget_->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("#profileListArea, #profileList { background: transparent; }"));
    listLayout_ = new QVBoxLayout(listWidget_);
    // The focus ring is drawn in the list's view, kRingRoom around an entry: the view reaches that far
    // beyond the entries on every side, into the sidebar's margins, so that the ring is never clipped.
    listLayout_->setContentsMargins(kRingRoom, kRingRoom, kRingRoom, kRingRoom);
    listLayout_->setSpacing(2);
    // The stretch stays last, because rebuildList() inserts entries from index 0 on; it keeps a
    // short list at the top.
    listLayout_->addStretch(1);
    scroll_->setWidget(listWidget_);
    column->addWidget(scroll_, 1);
    column->addSpacing(12 - kRingRoom);
    column = inset();

    // `column` is captured by value, so this must come after its last assignment; otherwise the
    // buttons would land in another part of the layout.
    const auto makeButton = [this, column](const char* name, const char* role) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        look::setButtonStyle(button, role);
        column->addWidget(button);
        return button;
    };
    load_ = makeButton("loadProfileButton", "secondary");
    column->addSpacing(6);
    save_ = makeButton("saveProfileButton", "secondary");
    column->addSpacing(6);
    saveAs_ = makeButton("saveAsProfileButton", "secondary");
    column->addSpacing(6);
    delete_ = makeButton("deleteProfileButton", "danger");

    connect(load_, &QPushButton::clicked, this, &ProfileSidebar::loadRequested);
    connect(save_, &QPushButton::clicked, this, &ProfileSidebar::saveRequested);
    connect(saveAs_, &QPushButton::clicked, this, &ProfileSidebar::saveAsRequested);
    connect(delete_, &QPushButton::clicked, this, &ProfileSidebar::deleteRequested);

    // Gives the labels and buttons their texts and states before the first real data arrives. With
    // no profiles, Delete is disabled and Save enabled.
    display({}, QString(), buildCatalog(HostOs::Other));
}

// Walks the layout, so the result is in visual order. The stretch item has no widget and is
// skipped.
QList<ProfileEntry*> ProfileSidebar::entries() const {
    QList<ProfileEntry*> list;
    for (int i = 0; i < listLayout_->count(); ++i)
        if (auto* entry = qobject_cast<ProfileEntry*>(listLayout_->itemAt(i)->widget()))
            list << entry;
    return list;
}

void ProfileSidebar::rebuildList(const std::vector<ProfileSummary>& profiles, const QString& builtInMark) {
    for (ProfileEntry* entry : entries()) {
        // Leaving the layout at once keeps old entries out of entries(). Their deletion waits for
        // the event loop, since a rebuild may be running inside a clicked signal of the very entry
        // being removed.
        listLayout_->removeWidget(entry);
        entry->deleteLater();
    }
    int row = 0;
    for (const ProfileSummary& profile : profiles) {
        auto* entry = new ProfileEntry(profile, builtInMark, listWidget_);
        // The id is copied into the lambda, which outlives the `profiles` argument.
        connect(entry, &ProfileEntry::clicked, this, [this, id = profile.id] { emit selectRequested(id); });
        listLayout_->insertWidget(row++, entry);
    }
    shown_ = profiles;
    shownMark_ = builtInMark;
}

void ProfileSidebar::display(const std::vector<ProfileSummary>& profiles, const QString& selectedId,
                             const TextCatalog& catalog) {
    heading_->setText(catalog.profiles);
    // The list is read under its heading's name.
    listWidget_->setAccessibleName(catalog.profiles);
    load_->setText(catalog.load);
    save_->setText(catalog.save);
    saveAs_->setText(catalog.saveAs);
    delete_->setText(catalog.deleteProfile);
    // Skipping the rebuild when nothing differs keeps the entry widgets, and with them the
    // keyboard focus and hover state, across a mere change of selection.
    if (profiles != shown_ || catalog.builtIn != shownMark_)
        rebuildList(profiles, catalog.builtIn);

    // The selected entry is the first with the selected id; a hand-made stored profile that shares the
    // built-in id stays unhighlighted behind it.
    const ProfileSummary* selected = nullptr;
    bool highlightedOne = false;
    for (ProfileEntry* entry : entries()) {
        const bool match = !highlightedOne && entry->profileId() == selectedId;
        // Must be tested before setHighlighted() below. Freshly built entries start unhighlighted,
        // so a rebuild also scrolls to the selected one.
        if (match && !entry->isHighlighted()) {
            // Bring a newly selected entry into view once the list has its new layout.
            QMetaObject::invokeMethod(
                this,
                [this, entry = QPointer<ProfileEntry>(entry)] {
                    // Another rebuild may have deleted the entry before this queued call runs.
                    if (!entry)
                        return;
                    // Scrolling works from the current geometry. Laying out and growing the list
                    // now lets the view reach an entry just added below the old end.
                    listLayout_->activate();
                    const int needed = listWidget_->minimumSizeHint().height();
                    if (listWidget_->height() < needed)
                        listWidget_->resize(listWidget_->width(), needed);
                    scroll_->ensureWidgetVisible(entry, 0, 0);
                },
                Qt::QueuedConnection);
        }
        entry->setHighlighted(match);
        highlightedOne = highlightedOne || match;
    }
    // Takes the first match, as the highlighting does, so the buttons' states belong to the
    // highlighted entry.
    for (const ProfileSummary& profile : profiles) {
        if (profile.id == selectedId) {
            selected = &profile;
            break;
        }
    }
    // Save is blocked for the built-in profile but not when no entry has the selected id; Delete
    // needs a stored profile to be selected.
    save_->setEnabled(!selected || !selected->builtIn);
    delete_->setEnabled(selected && !selected->builtIn);
    // The highlight may have moved and new entries carry no mark, so the remembered one is applied
    // again, after the highlighting.
    setUnsavedMark(unsaved_, spokenUnsavedMark_);
}

void ProfileSidebar::setUnsavedMark(bool unsaved, const QString& spokenMark) {
    unsaved_ = unsaved;
    spokenUnsavedMark_ = spokenMark;
    // Entries that are not highlighted get false, which clears the dot from the one selected
    // before.
    for (ProfileEntry* entry : entries())
        entry->setUnsavedMark(unsaved && entry->isHighlighted(), spokenMark);
}

} // namespace kc::ui
