#pragma once

#include <windows.h>

#include "platform/unique_handle.h"

namespace kc::platform {

inline HANDLE nativeHandle(const UniqueHandle& handle) {
    return reinterpret_cast<HANDLE>(handle.get());
}

// Takes ownership of a handle as Windows calls return it; INVALID_HANDLE_VALUE and null are empty.
inline UniqueHandle adoptHandle(HANDLE handle) {
    return UniqueHandle(reinterpret_cast<NativeHandle>(handle));
}

} // namespace kc::platform
