#pragma once

#include <functional>

class QWidget;

namespace kc::ui {

class DeviceBar;
class DeviceSession;
class DialogState;
class HowToApplyDialog;
class InfoTextDialog;
class LoggerController;
class WriteSuccessDialog;

// What the device bar and the success dialog ask for that takes more than the device: writing takes the
// form's text, ejecting waits for fleet mode, comparing and loading are the form's and the profiles'.
struct DeviceActions {
    std::function<void()> write;
    std::function<void()> eject;
    std::function<void()> ejectFromSuccessDialog;
    std::function<bool()> canEject;
    std::function<void()> compare;
    std::function<void()> loadFromLogger;
};

// The device bar (made here, for the window to place; the window shows what it displays) and the device's
// dialogs over `window`: the success of a write, how to apply and INFO.TXT, each made when it first opens
// and following the dialog state.
struct DeviceUi {
    DeviceBar* bar;
    // Null until first opened.
    std::function<WriteSuccessDialog*()> successDialog;
    std::function<HowToApplyDialog*()> howToApplyDialog;
    std::function<InfoTextDialog*()> infoDialog;
    // Builds the success dialog and its shadow ahead of the answer of a write under way, so that the
    // answer opens it at once.
    std::function<void()> prepareSuccessDialog;
    // Whether the success dialog can eject, after the device or the rule changed.
    std::function<void()> showEjectable;
};
DeviceUi attachDeviceUi(DeviceSession& device, LoggerController& loggers, DialogState& dialogs,
                        const DeviceActions& actions, QWidget* window);

} // namespace kc::ui
