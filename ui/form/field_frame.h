#pragma once

#include <QFrame>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;

namespace kc::ui {

struct FieldInfo;
struct TextCatalog;

// One field of the form: label with its "?" help button, the control, the short help, and the boxes for the
// long help, the disabled reason, the info and the error.
class FieldFrame : public QFrame {
    Q_OBJECT
public:
    // key names the child widgets ("<key>HelpButton", "<key>Error", ...); the frame takes the control.
    FieldFrame(const QString& key, const FieldInfo& info, const TextCatalog& catalog, QWidget* control,
               QWidget* parent = nullptr);

    struct State {
        bool enabled = true;
        std::optional<QString> reason;
        std::optional<QString> error;
        std::optional<QString> info;
    };
    void setState(const State& state);

    QWidget* control() const { return control_; }
    QPushButton* helpButton() const { return helpButton_; }
    bool isLongHelpShown() const;

private:
    QWidget* control_;
    QPushButton* helpButton_;
    QLabel* longHelp_;
    QLabel* reason_;
    QLabel* info_;
    QLabel* error_;
    QString shortHelp_;
};

} // namespace kc::ui
