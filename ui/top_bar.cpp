/*
 * Lays out a strip with the logo and title on the left and a row of buttons on the right. The
 * constructor creates the label and buttons without words, and setTexts fills them in. Both a
 * resize and new texts lead to placeButtons, which moves the button row between the first and
 * second grid row according to the room there is.
 */
#include "ui/top_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/logo_widget.h"
#include "ui/look.h"
#include "ui/text_catalog.h"

namespace kc::ui {

namespace {
constexpr int kLogoHeight = 28;
} // namespace

TopBar::TopBar(const QString& brand, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("topBar"));
    setAttribute(Qt::WA_StyledBackground);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(16, 10, 16, 10);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(8);
    // The brand's column takes all spare width, which pushes the buttons to the right edge.
    grid_->setColumnStretch(0, 1);
    brandRow_ = new QHBoxLayout;
    brandRow_->setSpacing(10);
    brandRow_->addWidget(new LogoWidget(brand, kLogoHeight, this), 0, Qt::AlignVCenter);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("appTitleLabel"));
    QFont titleFont = look::interfaceFont();
    titleFont.setPixelSize(look::fontPx(15));
    titleFont.setBold(true);
    // The spacing is 2% of the font's pixel size, 0.3 at 15 pixels. It is read back from the font,
    // so the pixel size has to be set first.
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.02 * titleFont.pixelSize());
    title_->setFont(titleFont);
    brandRow_->addWidget(title_, 0, Qt::AlignVCenter);
    grid_->addLayout(brandRow_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(12);
    // Each call appends to the row, so the order of the calls below is the order from left to
    // right.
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
    fleet_ = addButton("fleetButton");
    howToApply_ = addButton("howToApplyButton");
    grid_->addLayout(buttons_, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
}

void TopBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    placeButtons();
}

// The buttons stay beside the brand while the row holds both whole, and go on a row of their own below it
// when it does not (a narrow window, longer words in another language), so that no text is cut.
void TopBar::placeButtons() {
    const QMargins margins = grid_->contentsMargins();
    const int oneRow = margins.left() + brandRow_->sizeHint().width() + grid_->horizontalSpacing() +
                       buttons_->sizeHint().width() + margins.right();
    // With size hints of 300 for the brand and 500 for the buttons, one row needs 16 + 300 + 12 +
    // 500 + 16 = 844: a bar 844 wide keeps it, one of 843 wraps.
    const bool wrap = width() < oneRow;
    if (wrap == wrapped_)
        return;
    wrapped_ = wrap;
    // removeItem takes the row out without deleting it. This has to come first, as addLayout
    // refuses a layout that still has a parent.
    grid_->removeItem(buttons_);
    if (wrap)
        grid_->addLayout(buttons_, 1, 0, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    else
        grid_->addLayout(buttons_, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
}

void TopBar::setTexts(const TextCatalog& catalog) {
    title_->setText(catalog.appTitle);
    howToApply_->setText(catalog.howToApply);
    undo_->setText(catalog.undo);
    redo_->setText(catalog.redo);
    journal_->setText(catalog.journal);
    fleet_->setText(catalog.fleetButton);
    // New words change the width needed while the bar's own width may stay the same, so no resize
    // event can be counted on.
    placeButtons();
}

} // namespace kc::ui
