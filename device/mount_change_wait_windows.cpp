// Windows: the system sends WM_DEVICECHANGE (DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE) to every
// top-level window when a volume arrives or leaves, hidden windows included. A console program has no
// window, so a hidden one of its own, with its own thread and message loop, takes the notice and sets
// the event that the wait looks at.
#include "device/mount_change_wait.h"

#include <thread>

#include <windows.h>

#include <dbt.h>

namespace kc::device {

namespace {

constexpr const wchar_t* kWindowClass = L"KalvorneMountChangeWait";

class WindowsMountChangeWait final : public MountChangeWait {
public:
    WindowsMountChangeWait() : changed_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (changed_ == nullptr || ready == nullptr) {
            if (ready != nullptr) {
                CloseHandle(ready);
            }
            return;
        }
        thread_ = std::thread([this, ready] { receive(ready); });
        // The window exists, or could not be made, once `ready` is set.
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(ready);
    }
    WindowsMountChangeWait(const WindowsMountChangeWait&) = delete;
    WindowsMountChangeWait& operator=(const WindowsMountChangeWait&) = delete;
    ~WindowsMountChangeWait() override {
        if (window_ != nullptr) {
            PostMessageW(window_, WM_CLOSE, 0, 0);
        }
        if (thread_.joinable()) {
            thread_.join();
        }
        if (changed_ != nullptr) {
            CloseHandle(changed_);
        }
    }

    bool waitForChange(std::chrono::milliseconds timeout) override {
        if (window_ == nullptr) {
            Sleep(static_cast<DWORD>(timeout.count()));
            return false;
        }
        return WaitForSingleObject(changed_, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_DEVICECHANGE &&
            (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE)) {
            auto* self = reinterpret_cast<WindowsMountChangeWait*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (self != nullptr) {
                SetEvent(self->changed_);
            }
            return TRUE;
        }
        if (message == WM_DESTROY) {
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void receive(HANDLE ready) {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kWindowClass;
        // A second wait in the same program finds the class registered already.
        RegisterClassW(&windowClass);
        // Never shown; a top-level window rather than a message-only one, which gets no broadcasts.
        HWND window = CreateWindowExW(0, kWindowClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                      instance, nullptr);
        if (window != nullptr) {
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        }
        window_ = window;
        SetEvent(ready);
        if (window == nullptr) {
            return;
        }
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            DispatchMessageW(&message);
        }
    }

    HANDLE changed_;
    HWND window_ = nullptr;
    std::thread thread_;
};

} // namespace

std::unique_ptr<MountChangeWait> makeMountChangeWait() {
    return std::make_unique<WindowsMountChangeWait>();
}

} // namespace kc::device
