#include "ui/top_bar.h"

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
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto* brandRow = new QHBoxLayout;
    brandRow->setSpacing(10);
    brandRow->addWidget(new LogoWidget(brand, kLogoHeight, this), 0, Qt::AlignVCenter);
    title_ = new QLabel(this);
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
}

} // namespace kc::ui
