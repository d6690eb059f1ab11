#pragma once

#include "ui/overlay_dialog.h"

class QLineEdit;

namespace kc::ui {

// "Save As…": asks for the display name of a new profile. Hands on the name without leading and trailing
// white space; "Save" and Enter do nothing while that is empty. Escape and "Cancel" cancel.
class SaveAsDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit SaveAsDialog(QWidget* host);

    // Every opening starts again from the initial name ("My profile"), with the field focused.
    void open();

    QLineEdit* nameEdit() const { return name_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    QString trimmedName() const;

signals:
    void cancelRequested();
    void confirmRequested(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();

    QLabel* lead_;
    QLineEdit* name_;
    QPushButton* cancel_;
    QPushButton* save_;
    QString initialName_;
};

} // namespace kc::ui
