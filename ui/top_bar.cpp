#include "ui/top_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "ui/logo_widget.h"
#include "ui/look.h"
#include "ui/text_catalog.h"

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
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto* brandRow = new QHBoxLayout;
    brandRow->setSpacing(10);
    logo_ = new LogoWidget(brand, kLogoHeight, this);
    brandRow->addWidget(logo_, 0, Qt::AlignVCenter);
    title_ = new TitleLabel(this);
    title_->setObjectName(QStringLiteral("appTitleLabel"));
    QFont titleFont = look::interfaceFont();
    titleFont.setPixelSize(look::fontPx(15));
    titleFont.setBold(true);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.02 * titleFont.pixelSize());
    title_->setFont(titleFont);
    brandRow->addWidget(title_, 0, Qt::AlignVCenter);
    row->addLayout(brandRow);
    row->addStretch(1);
    const auto addButton = [this, row](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        look::setButtonStyle(button, "secondary");
        row->addWidget(button, 0, Qt::AlignVCenter);
        return button;
    };
    undo_ = addButton("undoButton");
    redo_ = addButton("redoButton");
    row->addSpacing(12);
    journal_ = addButton("journalButton");
    fleet_ = addButton("fleetButton");
    howToApply_ = addButton("howToApplyButton");
}

void TopBar::setTexts(const TextCatalog& catalog) {
    title_->setText(catalog.appTitle);
    howToApply_->setText(catalog.howToApply);
    undo_->setText(catalog.undo);
    redo_->setText(catalog.redo);
    journal_->setText(catalog.journal);
    fleet_->setText(catalog.fleetButton);
    fitBrand();
    static_cast<TitleLabel*>(title_)->showWholeInToolTip();
}

void TopBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitBrand();
}

void TopBar::fitBrand() {
    const int wordmark = logo_->sizeHint().width() - logo_->emblemWidth();
    const int whole = layout()->sizeHint().width() + (logo_->isWordmarkShown() ? 0 : wordmark);
    logo_->setWordmarkShown(whole <= width());
}

} // namespace kc::ui
