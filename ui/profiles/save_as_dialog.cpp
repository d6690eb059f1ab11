#include "ui/profiles/save_as_dialog.h"

#include "model/device_module.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kc::ui {

SaveAsDialog::SaveAsDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("saveAsDialog"));
    lead_ = addLeadLine(QString());
    // The name field stands 4 px below the lead line, closer than the lead line's usual gap.
    if (QSpacerItem* gap = bodyLayout()->itemAt(bodyLayout()->count() - 1)->spacerItem())
        gap->changeSize(0, 4, QSizePolicy::Minimum, QSizePolicy::Fixed);
    name_ = new QLineEdit(panel());
    name_->setObjectName(QStringLiteral("saveAsNameEdit"));
    name_->setFixedHeight(34);
    bodyLayout()->addWidget(name_);
    cancel_ = addButton(QString(), ButtonStyle::Secondary);
    cancel_->setObjectName(QStringLiteral("saveAsCancelButton"));
    save_ = addButton(QString(), ButtonStyle::Primary);
    save_->setObjectName(QStringLiteral("saveAsSaveButton"));

    connect(name_, &QLineEdit::textChanged, this, [this] { save_->setEnabled(!trimmedName().isEmpty()); });
    connect(name_, &QLineEdit::returnPressed, this, &SaveAsDialog::confirm);
    connect(save_, &QPushButton::clicked, this, &SaveAsDialog::confirm);
    connect(cancel_, &QPushButton::clicked, this, &SaveAsDialog::cancelRequested);
    setCopy(buildCatalog(HostOs::Other));
}

void SaveAsDialog::setCopy(const TextCatalog& copy) {
    setTitle(copy.saveAs);
    lead_->setText(copy.saveNamePrompt);
    name_->setAccessibleName(copy.saveNamePrompt);
    cancel_->setText(copy.cancel);
    save_->setText(copy.save);
}

void SaveAsDialog::open(const QString& initialName) {
    name_->setText(initialName);
    name_->selectAll();
    save_->setEnabled(!trimmedName().isEmpty());
    openDialog(name_);
}

QString SaveAsDialog::trimmedName() const {
    return QString::fromStdString(kc::model::trimText(name_->text().toStdString()));
}

void SaveAsDialog::confirm() {
    const QString name = trimmedName();
    if (!name.isEmpty())
        emit confirmRequested(name);
}

void SaveAsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit cancelRequested();
        return;
    }
    OverlayDialog::keyPressEvent(event);
}

} // namespace kc::ui
