#include "ui/shell/top_bar.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "ui/look.h"
#include "ui/shell/logo_widget.h"

namespace kc::ui {

namespace {
constexpr int kLogoHeight = 28;

// The program's title takes the width the buttons leave, at most its own. Where that is too little (a small
// screen at a large scale) it ends in "…" and gives the whole title as its tooltip, rather than lie under
// the buttons; assistive technology always reads it whole.
class TitleLabel final : public QLabel {
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    bool isCut() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }
    void showWholeInToolTip() { setToolTip(isCut() ? text() : QString()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect box = contentsRect();
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
    }
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        showWholeInToolTip();
    }
};

} // namespace

TopBar::TopBar(const QString& brand, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("topBar"));
    setAttribute(Qt::WA_StyledBackground);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(16, 10, 16, 10);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(8);
    grid_->setColumnStretch(0, 1);
    brandRow_ = new QHBoxLayout;
    brandRow_->setSpacing(10);
    logo_ = new LogoWidget(brand, kLogoHeight, this);
    brandRow_->addWidget(logo_, 0, Qt::AlignVCenter);
    title_ = new TitleLabel(this);
    title_->setObjectName(QStringLiteral("appTitleLabel"));
    QFont titleFont = look::interfaceFont();
    titleFont.setPixelSize(look::fontPx(15));
    titleFont.setBold(true);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.02 * titleFont.pixelSize());
    title_->setFont(titleFont);
    brandRow_->addWidget(title_, 0, Qt::AlignVCenter);
    grid_->addLayout(brandRow_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(12);
    const auto addButton = [this](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        look::setButtonStyle(button, "secondary");
        buttons_->addWidget(button, 0, Qt::AlignVCenter);
        return button;
    };
    undo_ = addButton("undoButton");
    redo_ = addButton("redoButton");
    buttons_->addSpacing(12);
    journal_ = addButton("journalButton");
    loggers_ = addButton("loggersButton");
    fleet_ = addButton("fleetButton");
    howToApply_ = addButton("howToApplyButton");
    // About takes little room: a square button with the sign of information, named for the screen reader
    // and the pointer.
    about_ = addButton("topBarAboutButton");
    about_->setText(QFontMetrics(about_->font()).inFont(QChar(0x24D8)) ? QString(QChar(0x24D8))
                                                                       : QStringLiteral("i"));
    about_->setFixedWidth(look::fontPx(look::kControlHeight));
    grid_->addLayout(buttons_, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
}

void TopBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The window's height decides too, and it can change alone.
    if (QWidget* w = window(); w != this && w != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = w;
        w->installEventFilter(this);
    }
    fitRow();
}

bool TopBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize)
        fitRow();
    return QFrame::eventFilter(watched, event);
}

// Where the bar is too narrow for all of it, the logo first gives up its wordmark (the title starts with the
// maker's name anyway); the buttons then take a row of their own; only then is the title cut short.
void TopBar::fitRow() {
    const QMargins margins = grid_->contentsMargins();
    const int wordmark = logo_->sizeHint().width() - logo_->emblemWidth();
    const int brandWithWordmark = brandRow_->sizeHint().width() + (logo_->isWordmarkShown() ? 0 : wordmark);
    const int oneRow = margins.left() + brandWithWordmark + grid_->horizontalSpacing() +
                       buttons_->sizeHint().width() + margins.right();
    logo_->setWordmarkShown(oneRow <= width());
    placeButtons();
    static_cast<TitleLabel*>(title_)->showWholeInToolTip();
}

// The buttons stay beside the brand while the row holds both whole, and go on a row of their own below it
// when it does not (a narrow window, longer words in another language), so that no text is cut.
void TopBar::placeButtons() {
    const QMargins margins = grid_->contentsMargins();
    const int oneRow = margins.left() + brandRow_->sizeHint().width() + grid_->horizontalSpacing() +
                       buttons_->sizeHint().width() + margins.right();
    // In a short window the title is cut short first, down to the emblem and the maker's name.
    const bool shortWindow = watchedWindow_ && watchedWindow_->height() < kShortWindowHeight;
    const int titleGivesWay =
        shortWindow
            ? std::max(0, title_->sizeHint().width() -
                              title_->fontMetrics().horizontalAdvance(QStringLiteral("Kalvorne\u2026")))
            : 0;
    const bool wrap = width() < oneRow - titleGivesWay;
    if (wrap == wrapped_)
        return;
    wrapped_ = wrap;
    grid_->removeItem(buttons_);
    if (wrap)
        grid_->addLayout(buttons_, 1, 0, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    else
        grid_->addLayout(buttons_, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
}

void TopBar::setTexts() {
    title_->setText(tr("Kalvorne Q-4800 Config Toolkit"));
    howToApply_->setText(tr("How to apply"));
    about_->setAccessibleName(tr("About"));
    about_->setToolTip(tr("About"));
    undo_->setText(tr("Undo"));
    redo_->setText(tr("Redo"));
    journal_->setText(tr("Journal"));
    loggers_->setText(tr("Loggers"));
    fleet_->setText(tr("Write to several devices\u2026"));
    fitRow();
}

} // namespace kc::ui
