#pragma once

#include <QFrame>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kc::ui {

struct FieldInfo;

// One field of the form: label with its "?" help button, the control, the short help, and the boxes for the
// long help, the disabled reason, the info and the error.
class FieldFrame : public QFrame {
    Q_OBJECT
public:
    // key names the child widgets ("<key>HelpButton", "<key>Error", ...). makeControl builds the control
    // with the frame as its parent: a control moved in afterwards would work out its whole look again.
    using ControlMaker = std::function<QWidget*(QWidget* frame)>;
    FieldFrame(const QString& key, const FieldInfo& info, const ControlMaker& makeControl,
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
    // The boxes below the short help, in their order there. Each is made the first time it has a text:
    // most fields never show most of them.
    enum class Note { LongHelp, Reason, Info, Error };
    void showNote(Note which, const std::optional<QString>& text);

    QWidget* control_;
    QPushButton* helpButton_;
    std::array<QLabel*, 4> notes_{};
    QString key_;
    QString shortHelp_;
    QString longHelpText_;
};

} // namespace kc::ui
