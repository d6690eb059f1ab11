#pragma once

#include "ui/bridge/profile_summary.h"
#include "ui/text_catalog.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kc::ui {

// One entry of the profile list: the display name at the left and, for the built-in entry, its mark at the
// right; highlighted when selected.
class ProfileEntry : public QAbstractButton {
    Q_OBJECT
public:
    ProfileEntry(const ProfileSummary& profile, const QString& builtInMark, QWidget* parent = nullptr);

    const QString& profileId() const { return id_; }
    const QString& mark() const { return mark_; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // A dot after the name, and `spokenMark` after its accessible name, while the form holds unsaved edits
    // of this entry.
    bool hasUnsavedMark() const { return unsaved_; }
    void setUnsavedMark(bool unsaved, const QString& spokenMark);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString baseAccessibleName() const;

    QString id_;
    QString mark_;
    bool highlighted_ = false;
    bool unsaved_ = false;
    bool hovered_ = false;
};

// The left column: heading, the scrolling profile list and the four actions. It shows what it is given
// and raises the events; the workflows behind them live elsewhere.
class ProfileSidebar : public QWidget {
    Q_OBJECT
public:
    explicit ProfileSidebar(QWidget* parent = nullptr);

    void display(const std::vector<ProfileSummary>& profiles, const QString& selectedId,
                 const TextCatalog& catalog);

    QList<ProfileEntry*> entries() const;
    QPushButton* loadButton() const { return load_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* saveAsButton() const { return saveAs_; }
    QPushButton* deleteButton() const { return delete_; }
    QScrollArea* listArea() const { return scroll_; }
    // Marks the highlighted entry (and the one highlighted after a new list) as holding unsaved edits.
    void setUnsavedMark(bool unsaved, const QString& spokenMark);

signals:
    void selectRequested(const QString& id);
    void loadRequested();
    void saveRequested();
    void saveAsRequested();
    void deleteRequested();

private:
    void rebuildList(const std::vector<ProfileSummary>& profiles, const QString& builtInMark);

    QLabel* heading_;
    QScrollArea* scroll_;
    QWidget* listWidget_;
    QVBoxLayout* listLayout_;
    QPushButton* load_;
    QPushButton* save_;
    QPushButton* saveAs_;
    QPushButton* delete_;
    std::vector<ProfileSummary> shown_;
    QString shownMark_;
    bool unsaved_ = false;
    QString spokenUnsavedMark_;
};

// Gives assistive technology the profile entries as selectable list items in a list. Call once after the
// application exists.
void installProfileAccessibility();

} // namespace kc::ui
