#pragma once

#include <cstdint>
#include <utility>

namespace kc::platform {

// A file descriptor on POSIX, a HANDLE on Windows.
using NativeHandle = std::intptr_t;

// The one owner of an open descriptor or handle: closes it when it goes. Empty is -1 (no descriptor,
// INVALID_HANDLE_VALUE); a null Windows handle counts as empty too.
class UniqueHandle {
public:
    static constexpr NativeHandle kNone = -1;

    UniqueHandle() = default;
    explicit UniqueHandle(NativeHandle handle) : handle_(handle == 0 && nullIsEmpty() ? kNone : handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    bool valid() const { return handle_ != kNone; }
    NativeHandle get() const { return handle_; }
    // The descriptor as POSIX calls take it.
    int fd() const { return static_cast<int>(handle_); }
    NativeHandle release() { return std::exchange(handle_, kNone); }
    // Closes the present handle, ignoring failures, and takes `handle`.
    void reset(NativeHandle handle = kNone) {
        if (valid()) {
            closeNativeHandle(handle_);
        }
        handle_ = handle;
    }
    // Closes now and tells whether the system closed it cleanly; the handle is gone either way.
    bool close() { return valid() && closeNativeHandle(release()); }

private:
    static bool closeNativeHandle(NativeHandle handle);
    static bool nullIsEmpty();
    NativeHandle handle_ = kNone;
};

} // namespace kc::platform
