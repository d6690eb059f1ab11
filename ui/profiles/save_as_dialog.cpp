/*
 * Asks for a profile name and reports the outcome only through confirmRequested and
 * cancelRequested. It does not close itself: whoever receives the signals does that, so the dialog
 * can stay open with the typed name when a save fails. The button, Enter and the emitted name all
 * rely on trimmedName.
 */
#include "ui/profiles/save_as_dialog.h"

#include "model/device_module.h"
#include "ui/look.h"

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
    name_->setFixedHeight(look::kControlHeight);
    bodyLayout()->addWidget(name_);
    cancel_ = addButton(QString(), ButtonStyle::Secondary);
    cancel_->setObjectName(QStringLiteral("saveAsCancelButton"));
    save_ = addButton(QString(), ButtonStyle::Primary);
    save_->setObjectName(QStringLiteral("saveAsSaveButton"));

    connect(name_, &QLineEdit::textChanged, this, [this] { save_->setEnabled(!trimmedName().isEmpty()); });
    // Enter does not depend on the Save button being enabled, which is why confirm tests the name
    // itself.
    connect(name_, &QLineEdit::returnPressed, this, &SaveAsDialog::confirm);
    connect(save_, &QPushButton::clicked, this, &SaveAsDialog::confirm);
    connect(cancel_, &QPushButton::clicked, this, &SaveAsDialog::cancelRequested);
    setTitle(tr("Save As\u2026"));
    lead_->setText(tr("Profile display name"));
    name_->setAccessibleName(tr("Profile display name"));
    cancel_->setText(tr("Cancel"));
    save_->setText(tr("Save"));
    initialName_ = tr("My profile");
}

void SaveAsDialog::open() {
    name_->setText(initialName_);
    name_->selectAll();
    // Set here too because textChanged is not emitted when the field already held the initial
    // name.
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
        // Accepted so that the key does not travel on to the parent widget.
        event->accept();
        emit cancelRequested();
        return;
    }
    OverlayDialog::keyPressEvent(event);
}

} // namespace kc::ui
