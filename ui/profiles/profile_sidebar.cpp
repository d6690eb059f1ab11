#include "ui/profiles/profile_sidebar.h"

#include <algorithm>
#include <tuple>

#include "ui/focus_ring.h"
#include "ui/look.h"
#include "ui/profiles/profile_list.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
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
constexpr int kRowGap = 2;
// Room for the focus ring around an entry: its gap and width.
constexpr int kRingRoom = accessibility::FocusRing::kGap + accessibility::FocusRing::kWidth;

QFont markFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(look::fontPx(kMarkPx));
    font.setItalic(false);
    return font;
}

// The entry's own box inside its row: the ring's room at the sides, the gap to the next row below.
QRect entryBox(const QRect& row) {
    return row.adjusted(kRingRoom, 0, -kRingRoom, -kRowGap);
}

// The focus ring around the cursor's entry, as around any other control. Drawn over the whole view, not
// in its viewport, so that the room above the first entry and below the last shows it too.
class CursorRing final : public QWidget {
public:
    explicit CursorRing(QListView* view) : QWidget(view), view_(view) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!view_->hasFocus() || !view_->currentIndex().isValid())
            return;
        constexpr qreal kHalf = accessibility::FocusRing::kWidth / 2.0;
        const QRect row = view_->visualRect(view_->currentIndex()).translated(view_->viewport()->pos());
        const QRectF ring =
            QRectF(entryBox(row))
                .adjusted(-kRingRoom + kHalf, -kRingRoom + kHalf, kRingRoom - kHalf, kRingRoom - kHalf);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(look::colors().accent, accessibility::FocusRing::kWidth));
        painter.setBrush(Qt::NoBrush);
        const qreal radius = kRadius + kRingRoom - kHalf;
        painter.drawRoundedRect(ring, radius, radius);
    }

private:
    QListView* view_;
};

} // namespace

QSize ProfileEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // One line at 1.4 times the font size, with the entry's padding; every row alike.
    const int line = qRound(QFontInfo(option.font).pixelSize() * 1.4);
    return {100, line + 2 * kPadV + kRowGap};
}

void ProfileEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect entry = entryBox(option.rect);
    const QRectF box(entry);
    const look::Colors& colors = look::colors();
    const QColor accent = colors.accent;
    const bool selected = index.data(ProfileList::SelectedRole).toBool();
    const bool underCursor = option.state.testFlag(QStyle::State_Selected);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    QColor fill = accent;
    fill.setAlpha(underCursor ? look::kSelectedAlpha : hovered ? look::kHoveredAlpha : 0);
    if (fill.alpha() > 0) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(box, kRadius, kRadius);
    }
    if (selected) {
        // The bar lies inside the rounded corners at the left edge.
        painter->save();
        QPainterPath clip;
        clip.addRoundedRect(box, kRadius, kRadius);
        painter->setClipPath(clip);
        painter->fillRect(QRectF(box.left(), box.top(), kBarWidth, box.height()), accent);
        painter->restore();
    }

    const QRect inner = entry.adjusted(kPadH, kPadV, -kPadH, -kPadV);
    const QString mark = index.data(ProfileList::MarkRole).toString();
    int markWidth = 0;
    if (!mark.isEmpty()) {
        const QFont small = markFont(option.font);
        markWidth = QFontMetrics(small).horizontalAdvance(mark);
        painter->setFont(small);
        painter->setPen(colors.mutedOnFill);
        painter->drawText(inner, Qt::AlignRight | Qt::AlignVCenter, mark);
    }
    painter->setFont(option.font);
    painter->setPen(colors.text);
    const bool unsaved = index.data(ProfileList::UnsavedRole).toBool();
    const int dotSpace = unsaved ? kUnsavedDot + kUnsavedGap : 0;
    const int nameWidth = inner.width() - (markWidth > 0 ? markWidth + kTextGap : 0) - dotSpace;
    const QFontMetrics metrics(option.font);
    const QString name =
        metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, std::max(0, nameWidth));
    painter->drawText(QRect(inner.left(), inner.top(), nameWidth, inner.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, name);
    if (unsaved) {
        // Unsaved edits: a dot in the accent colour right after the name.
        const int x = inner.left() + metrics.horizontalAdvance(name) + kUnsavedGap;
        painter->setPen(Qt::NoPen);
        painter->setBrush(accent);
        painter->drawEllipse(QRectF(x, inner.center().y() - kUnsavedDot / 2.0 + 1, kUnsavedDot, kUnsavedDot));
    }
    painter->restore();
}

ProfileListView::ProfileListView(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("profileList"));
    // Every row is as high as the first: the view never asks the other rows for their size.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setCursor(Qt::PointingHandCursor);
    // One stop of the Tab chain; a click loads a profile without taking the focus from where it was.
    setFocusPolicy(Qt::TabFocus);
    // The ring is drawn around the cursor's row, not around the whole list.
    setProperty("kcOwnFocusRing", true);
    // The list shows the sidebar's own background.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("#profileList { background: transparent; }"));
    // The ring reaches kRingRoom above the first entry.
    setViewportMargins(0, kRingRoom, 0, kRingRoom);
    setItemDelegate(new ProfileEntryDelegate(this));
    ring_ = new CursorRing(this);
}

QItemSelectionModel::SelectionFlags ProfileListView::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
    // A click asks to load the entry; what is selected follows once it is loaded.
    if (event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                  event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonDblClick))
        return QItemSelectionModel::NoUpdate;
    return QListView::selectionCommand(index, event);
}

void ProfileListView::followSelected() {
    auto* list = qobject_cast<ProfileList*>(model());
    if (!list || !selectionModel())
        return;
    const int row = list->selectedRow();
    if (row < 0) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = list->index(row);
    if (!hasFocus()) {
        // Without the focus no row is current: assistive technology reads the current row as focused
        // (Qt's item interface does not ask the view), and the screen reader would hear two focused controls.
        if (!selectionModel()->isSelected(index) || selectionModel()->selectedIndexes().size() != 1)
            selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        if (currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        scrollTo(index);
        return;
    }
    if (currentIndex() != index || !selectionModel()->isSelected(index)) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
}

void ProfileListView::showRing() {
    ring_->setGeometry(rect());
    ring_->raise();
    ring_->update();
}

void ProfileListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // QListView tells assistive technology that the new current row has the focus even while the list
    // does not (the list filled at start, a profile loaded from elsewhere): the screen reader would leave
    // the control the user is on. Only a focused list says so.
    if (hasFocus())
        QListView::currentChanged(current, previous);
    else
        // Past QListView on purpose: its override is the one that tells of the focus.
        QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
    showRing();
}

void ProfileListView::focusInEvent(QFocusEvent* event) {
    // Entered on the profile the form holds, so that it is the row read out.
    followSelected();
    QListView::focusInEvent(event);
    showRing();
}

void ProfileListView::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        followSelected();
    showRing();
}

void ProfileListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex cursor = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        if (cursor.isValid())
            emit loadRequested(cursor.data(ProfileList::IdRole).toString());
        event->accept();
        return;
    case Qt::Key_Delete:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        if (cursor.isValid() && cursor.data(ProfileList::MarkRole).toString().isEmpty())
            emit deleteRequested(cursor.data(ProfileList::IdRole).toString());
        event->accept();
        return;
    case Qt::Key_Escape:
        if (auto* list = qobject_cast<ProfileList*>(model()); list && cursor.row() != list->selectedRow()) {
            followSelected();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void ProfileListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    showRing();
}

void ProfileListView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    showRing();
}

ProfileSidebar::ProfileSidebar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("profileSidebar"));
    // The list's view reaches kRingRoom into the side margins; the heading and buttons keep to 12 px.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12 - kRingRoom, 14, 12 - kRingRoom, 14);
    outer->setSpacing(0);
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
    // the 8 already given and the ring's room above the first entry.
    column->addSpacing(8 + 4 - kRingRoom);

    view_ = new ProfileListView(this);
    column->addWidget(view_, 1);
    column->addSpacing(12 - kRingRoom - kRowGap);
    column = inset();

    buttons_ = new QGridLayout;
    buttons_->setContentsMargins(0, 0, 0, 0);
    buttons_->setHorizontalSpacing(6);
    buttons_->setVerticalSpacing(6);
    column->addLayout(buttons_);
    const auto makeButton = [this](const char* name, const char* role) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        look::setButtonStyle(button, role);
        return button;
    };
    load_ = makeButton("loadProfileButton", "secondary");
    save_ = makeButton("saveProfileButton", "secondary");
    saveAs_ = makeButton("saveAsProfileButton", "secondary");
    delete_ = makeButton("deleteProfileButton", "danger");
    placeButtons();

    connect(load_, &QPushButton::clicked, this, &ProfileSidebar::loadRequested);
    connect(save_, &QPushButton::clicked, this, &ProfileSidebar::saveRequested);
    connect(saveAs_, &QPushButton::clicked, this, &ProfileSidebar::saveAsRequested);
    connect(delete_, &QPushButton::clicked, this, &ProfileSidebar::deleteRequested);
    connect(view_, &ProfileListView::loadRequested, this, &ProfileSidebar::selectRequested);
    connect(view_, &ProfileListView::deleteRequested, this, &ProfileSidebar::deleteEntryRequested);
    connect(view_, &QListView::clicked, this, [this](const QModelIndex& index) {
        const QString id = index.data(ProfileList::IdRole).toString();
        // Until the entry is loaded, the cursor stays on the profile the form holds.
        view_->followSelected();
        emit selectRequested(id);
    });
}

void ProfileSidebar::setList(ProfileList* list) {
    list_ = list;
    view_->setModel(list);
    view_->followSelected();
}

void ProfileSidebar::display() {
    heading_->setText(tr("Profiles"));
    // The list is read under its heading's name.
    view_->setAccessibleName(tr("Profiles"));
    load_->setText(tr("Load\u2026"));
    save_->setText(tr("Save"));
    saveAs_->setText(tr("Save As\u2026"));
    delete_->setText(tr("Delete"));
    const std::optional<ProfileSummary> selected = list_ ? list_->selected() : std::nullopt;
    view_->followSelected();
    save_->setEnabled(!selected || !selected->builtIn);
    delete_->setEnabled(selected && !selected->builtIn);
}

void ProfileSidebar::setUnsavedMark(bool unsaved, const QString& spokenMark) {
    if (list_)
        list_->setUnsavedMark(unsaved, spokenMark);
}

void ProfileSidebar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window's height decides, and it can change alone.
    if (QWidget* w = window(); w != this && w != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = w;
        w->installEventFilter(this);
    }
    placeButtons();
}

bool ProfileSidebar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize)
        placeButtons();
    return QWidget::eventFilter(watched, event);
}

// One action a row; in a short window two a row (Load… and Save, Save As… and Delete) where both of a row
// show their whole texts in half the width.
void ProfileSidebar::placeButtons() {
    const bool shortWindow = watchedWindow_ && watchedWindow_->height() < kShortWindowHeight;
    const int half =
        (buttons_->contentsRect().width() > 0 ? buttons_->contentsRect().width() : width() - 24) -
        buttons_->horizontalSpacing();
    const auto fits = [half](const QPushButton* a, const QPushButton* b) {
        return 2 * std::max(a->sizeHint().width(), b->sizeHint().width()) <= half;
    };
    // Each pair on a row of its own where its two fit; German's "Speichern unter…" keeps a row alone.
    const bool first = shortWindow && fits(load_, save_);
    const bool second = shortWindow && fits(saveAs_, delete_);
    const int layout = (first ? 1 : 0) | (second ? 2 : 0);
    if (layout == pairs_ && buttons_->count() == 4)
        return;
    pairs_ = layout;
    for (QPushButton* button : {load_, save_, saveAs_, delete_})
        buttons_->removeWidget(button);
    int row = 0;
    for (const auto& [a, b, paired] :
         {std::tuple{load_, save_, first}, std::tuple{saveAs_, delete_, second}}) {
        if (paired) {
            buttons_->addWidget(a, row, 0);
            buttons_->addWidget(b, row++, 1);
        } else {
            buttons_->addWidget(a, row++, 0, 1, 2);
            buttons_->addWidget(b, row++, 0, 1, 2);
        }
    }
}

} // namespace kc::ui
