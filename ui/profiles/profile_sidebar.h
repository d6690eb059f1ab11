#pragma once

#include <QListView>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace kc::ui {

class ProfileList;

// Draws one entry of the profile list: the display name at the left and, for the built-in entry, its
// mark at the right; the row under the list's cursor filled, the selected profile with a bar at its
// left edge, and a dot after the name while the form holds unsaved edits of it.
class ProfileEntryDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The list of profiles: one stop of the Tab chain, with the focus ring drawn around the row of its
// cursor, which is the selected profile's row unless the keyboard moved it. The focus enters on the
// selected profile's row; the arrows, Page Up and Down, Home and End move the cursor and its highlight;
// Enter (or Space) asks to load the cursor's entry, Delete to delete it, Escape takes the cursor back.
// When the focus leaves, the cursor goes back to the selected profile.
class ProfileListView final : public QListView {
    Q_OBJECT
public:
    explicit ProfileListView(QWidget* parent = nullptr);

    // The cursor back on the selected profile's row, shown.
    void followSelected();
    // The entry under the cursor.
    QModelIndex cursor() const { return currentIndex(); }

signals:
    void loadRequested(const QString& id);
    void deleteRequested(const QString& id);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void showRing();
    QWidget* ring_ = nullptr;
};

// The left column: heading, the scrolling profile list and the four actions. It shows what it is given
// and raises the events; the workflows behind them live elsewhere.
class ProfileSidebar : public QWidget {
    Q_OBJECT
public:
    explicit ProfileSidebar(QWidget* parent = nullptr);

    // The list's rows; set once, before the first display().
    void setList(ProfileList* list);
    void display();

    ProfileListView* listView() const { return view_; }
    QPushButton* loadButton() const { return load_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* saveAsButton() const { return saveAs_; }
    QPushButton* deleteButton() const { return delete_; }
    // Marks the selected entry (and the one selected after a new list) as holding unsaved edits.
    void setUnsavedMark(bool unsaved, const QString& spokenMark);

    // Below this window height the actions go two to a row where both of a pair show their whole texts in
    // half the width, for more rows of the list.
    static constexpr int kShortWindowHeight = 640;
    // How many rows the four actions take now: 4, 3 or 2.
    int buttonRows() const { return 4 - ((pairs_ & 1) ? 1 : 0) - ((pairs_ & 2) ? 1 : 0); }

signals:
    void selectRequested(const QString& id);
    void loadRequested();
    void saveRequested();
    void saveAsRequested();
    // The Delete button: the selected profile.
    void deleteRequested();
    // The Delete key in the list: the entry under the list's cursor.
    void deleteEntryRequested(const QString& id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeButtons();

    QLabel* heading_;
    ProfileListView* view_;
    QGridLayout* buttons_ = nullptr;
    QWidget* watchedWindow_ = nullptr;
    int pairs_ = -1; // bit 0: Load… beside Save; bit 1: Save As… beside Delete
    ProfileList* list_ = nullptr;
    QPushButton* load_;
    QPushButton* save_;
    QPushButton* saveAs_;
    QPushButton* delete_;
};

} // namespace kc::ui
