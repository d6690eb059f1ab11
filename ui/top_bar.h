#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace kc::ui {

struct TextCatalog;

// The strip along the top: the brand's logo and the program's title, then the undo and redo buttons of
// the form's edits and the journal, fleet mode and "How to apply" buttons.
class TopBar final : public QFrame {
    Q_OBJECT
public:
    TopBar(const QString& brand, QWidget* parent = nullptr);

    void setTexts(const TextCatalog& catalog);

    QPushButton* undoButton() const { return undo_; }
    QPushButton* redoButton() const { return redo_; }
    QPushButton* journalButton() const { return journal_; }
    QPushButton* fleetButton() const { return fleet_; }
    QPushButton* howToApplyButton() const { return howToApply_; }

private:
    QLabel* title_;
    QPushButton* undo_;
    QPushButton* redo_;
    QPushButton* journal_;
    QPushButton* fleet_;
    QPushButton* howToApply_;
};

} // namespace kc::ui
