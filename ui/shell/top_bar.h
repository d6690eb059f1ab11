#pragma once

#include <QFrame>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace kc::ui {

class LogoWidget;

// The strip along the top: the brand's logo and the program's title, then the undo and redo buttons of
// the form's edits and the journal, fleet mode, "How to apply" and About buttons, on a second row where the
// window is too narrow for one (after the logo has given up its wordmark).
class TopBar final : public QFrame {
    Q_OBJECT
public:
    TopBar(const QString& brand, QWidget* parent = nullptr);

    void setTexts();

    QPushButton* undoButton() const { return undo_; }
    QPushButton* redoButton() const { return redo_; }
    QPushButton* journalButton() const { return journal_; }
    QPushButton* loggersButton() const { return loggers_; }
    QPushButton* fleetButton() const { return fleet_; }
    QPushButton* howToApplyButton() const { return howToApply_; }
    QPushButton* aboutButton() const { return about_; }
    LogoWidget* logo() const { return logo_; }
    QLabel* titleLabel() const { return title_; }

    // True while the buttons stand on a row of their own below the brand.
    bool buttonsWrapped() const { return wrapped_; }

    // Below this window height (a small screen at a large scale) the buttons keep to the brand's row and the
    // title gives way, so that the rows beneath keep their height for the profiles and the form.
    static constexpr int kShortWindowHeight = 640;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitRow();
    void placeButtons();

    LogoWidget* logo_;

    QGridLayout* grid_;
    QHBoxLayout* brandRow_;
    QHBoxLayout* buttons_;
    bool wrapped_ = false;
    QWidget* watchedWindow_ = nullptr;
    QLabel* title_;
    QPushButton* undo_;
    QPushButton* redo_;
    QPushButton* journal_;
    QPushButton* loggers_;
    QPushButton* fleet_;
    QPushButton* howToApply_;
    QPushButton* about_;
};

} // namespace kc::ui
