#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace kc::ui {

class LogoWidget;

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
    LogoWidget* logo() const { return logo_; }
    QLabel* titleLabel() const { return title_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the bar is too narrow for all of it, the logo gives up its wordmark (the title starts with the
    // maker's name anyway) before the title is cut short.
    void fitBrand();

    LogoWidget* logo_;
    QLabel* title_;
    QPushButton* undo_;
    QPushButton* redo_;
    QPushButton* journal_;
    QPushButton* fleet_;
    QPushButton* howToApply_;
};

} // namespace kc::ui
