#pragma once

#include "ui/overlay_dialog.h"
#include "ui/text_catalog.h"

namespace kc::ui {

// "Configuration written": the lead line and the four next steps of the catalog, closed only by Close.
class WriteSuccessDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit WriteSuccessDialog(QWidget* host);
    void setTexts(const TextCatalog& catalog);

signals:
    void closeRequested();

private:
    QLabel* lead_;
    QWidget* list_ = nullptr;
    QStringList steps_;
    QPushButton* close_;
};

// "How to apply": the four steps of the catalog, closed only by Close.
class HowToApplyDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit HowToApplyDialog(QWidget* host);
    void setTexts(const TextCatalog& catalog);

signals:
    void closeRequested();

private:
    QWidget* list_ = nullptr;
    QStringList steps_;
    QPushButton* close_;
};

} // namespace kc::ui
