#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <QObject>
#include <QString>

namespace kc::ui {

// The dialogs shown inside the window, over the screen.
enum class Dialog {
    WriteSuccess,
    HowToApply,
    InfoText,
    Fleet,
    Journal,
    SaveAs,
    About,
    LoggerName,
    Loggers,
    Compare
};
inline constexpr std::size_t kDialogCount = 10;

// Which in-window dialogs are open, and the error notice above them. The features open and close them;
// the window only follows. Whether a dialog may open is its feature's rule, not this class's.
class DialogState final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isOpen(Dialog which) const { return open_[index(which)]; }
    bool anyOpen() const;
    void open(Dialog which) { set(which, true); }
    void close(Dialog which) { set(which, false); }

    const std::optional<QString>& notice() const { return notice_; }
    // Replaces whatever the notice showed.
    void showNotice(const QString& text);
    void clearNotice();

signals:
    void dialogsChanged();
    void noticeChanged();

private:
    static std::size_t index(Dialog which) { return static_cast<std::size_t>(which); }
    void set(Dialog which, bool open);

    std::array<bool, kDialogCount> open_{};
    std::optional<QString> notice_;
};

} // namespace kc::ui
