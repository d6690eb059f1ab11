#pragma once

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

class QHBoxLayout;
class QVariantAnimation;

namespace kc::ui {

// An in-window modal dialog: a backdrop over the whole host widget (fading in) with a white panel
// centred on it. While open nothing beneath can be clicked or reached with Tab; a click beside the
// panel does nothing and Escape does nothing unless a subclass handles it. The error notice (the
// host's child named "noticePanel") is kept in front of it.
class OverlayDialog : public QWidget {
    Q_OBJECT
public:
    enum class ButtonStyle { Primary, Secondary, Danger };

    explicit OverlayDialog(QWidget* host);

    void setTitle(const QString& title);
    // A lead line in the secondary text colour.
    QLabel* addLeadLine(const QString& text);
    // A numbered list, indented, in the secondary text colour.
    QWidget* addNumberedList(const QStringList& items);
    // Any other content goes here, between the title and the buttons.
    QVBoxLayout* bodyLayout() { return body_; }
    // Buttons line up at the bottom right in the order added.
    QPushButton* addButton(const QString& text, ButtonStyle style);

    QFrame* panel() { return panel_; }
    QLabel* titleLabel() { return title_; }

    // Shows the dialog over the host, gives the keyboard focus to `focus`, or else to its default button
    // (the first primary one), or else to the first button that can take it, and announces the title to
    // assistive technology. Closing gives the focus back to the control that had it before.
    void openDialog(QWidget* focus = nullptr);
    void closeDialog();
    bool isOpen() const { return isVisible(); }
    // Opens or closes the dialog as the window's dialog state says; nothing when it is so already.
    void setOpen(bool open);

    // What Tab walks through while the dialog is open: its own controls, then the notice's Close.
    QList<QWidget*> focusChain() const;

    int backdropAlpha() const { return backdropAlpha_; }

    // Makes the panel's shadow for its size on the host now, so that opening the dialog need not.
    void prepareShadow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void layoutOnHost();

    QFrame* panel_;
    QLabel* title_;
    QVBoxLayout* body_;
    QHBoxLayout* buttons_;
    QVariantAnimation* fade_;
    int backdropAlpha_ = 0;
    QImage shadow_;   // beneath the panel, reaching beyond it on every side
    QSize shadowFor_; // the panel size it was made for
    QPointer<QWidget> focusBeforeOpen_;
    QPushButton* defaultButton_ = nullptr;
};

} // namespace kc::ui
