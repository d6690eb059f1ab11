#include "device/device_volume.h"
#include "backend/system_error_text.h"
#include "device/volume_host.h"
#include "device/volume_text.h"

#include <thread>

#include <windows.h>

namespace kc::backend {

using namespace volume_text;

namespace {

CommandError last_error() {
    return CommandError{last_system_error_text()};
}

std::wstring to_wide(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string from_wide(const wchar_t* text, std::size_t length) {
    std::u16string units(length, u'\0');
    for (std::size_t i = 0; i < length; ++i) {
        units[i] = static_cast<char16_t>(text[i]);
    }
    return utf16_lossy(units);
}

HANDLE handle_of(FileHandle file) {
    return reinterpret_cast<HANDLE>(file.value);
}

std::expected<FileHandle, CommandError> open_file(const std::string& path, DWORD disposition) {
    const HANDLE file = CreateFileW(to_wide(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::unexpected(last_error());
    }
    return FileHandle{reinterpret_cast<std::uintptr_t>(file)};
}

// Quotes one argument so that the child's CommandLineToArgvW / C runtime reads it back unchanged.
void append_quoted(std::wstring& line, const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

bool is_file(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring folder_of_module() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring system_folder(UINT (*query)(LPWSTR, UINT)) {
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = query(path.data(), static_cast<UINT>(path.size()));
    path.resize(length < path.size() ? length : 0);
    return path;
}

// The usual program search of Windows (the program's own folder, the system folders, then PATH),
// leaving out the current folder, from which a planted powershell.exe must not be picked up.
std::optional<std::wstring> find_program(const std::wstring& program) {
    std::wstring name = program;
    const std::size_t slash = name.find_last_of(L"\\/");
    if (name.find(L'.', slash == std::wstring::npos ? 0 : slash) == std::wstring::npos) {
        name += L".exe";
    }
    if (slash != std::wstring::npos) {
        return is_file(name) ? std::optional(name) : std::nullopt;
    }
    std::vector<std::wstring> folders{folder_of_module(), system_folder(GetSystemDirectoryW),
                                      system_folder(GetWindowsDirectoryW)};
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring path(size, L'\0');
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), size));
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(L';', start);
        if (end == std::wstring::npos) {
            end = path.size();
        }
        std::wstring folder = path.substr(start, end - start);
        std::erase(folder, L'"');
        if (!folder.empty()) {
            folders.push_back(std::move(folder));
        }
        start = end + 1;
    }
    for (std::wstring folder : folders) {
        if (folder.empty()) {
            continue;
        }
        if (folder.back() != L'\\' && folder.back() != L'/') {
            folder += L'\\';
        }
        if (is_file(folder + name)) {
            return folder + name;
        }
    }
    return std::nullopt;
}

class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { reset(); }
    HANDLE get() const { return handle_; }
    HANDLE* out() { return &handle_; }
    void reset() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

void read_to_end(HANDLE pipe, std::string& sink) {
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        sink.append(buffer, read);
    }
}

} // namespace

std::optional<std::vector<MountedVolume>> SystemVolumeHost::list_volumes() {
    const DWORD needed = GetLogicalDriveStringsW(0, nullptr);
    if (needed == 0) {
        return std::nullopt;
    }
    std::vector<wchar_t> buffer(needed, L'\0');
    const DWORD filled = GetLogicalDriveStringsW(needed, buffer.data());
    if (filled == 0) {
        return std::nullopt;
    }
    std::vector<MountedVolume> volumes;
    std::size_t pos = 0;
    while (pos < buffer.size() && buffer[pos] != L'\0') {
        std::size_t end = pos;
        while (end < buffer.size() && buffer[end] != L'\0') {
            ++end;
        }
        const std::wstring root(buffer.data() + pos, end - pos);
        pos = end + 1;

        wchar_t label[261] = {};
        if (!GetVolumeInformationW(root.c_str(), label, 261, nullptr, nullptr, nullptr, nullptr, 0)) {
            continue; // no medium, not ready: not a candidate
        }
        std::size_t length = 0;
        while (length < 261 && label[length] != L'\0') {
            ++length;
        }
        volumes.push_back(MountedVolume{from_wide(root.data(), root.size()), from_wide(label, length)});
    }
    return volumes;
}

std::optional<ProgramCall> SystemVolumeHost::volume_listing_call() {
    return powershell_call(std::string(kVolumeListingScript));
}

std::expected<ProgramOutput, CommandError> SystemVolumeHost::run_program(const ProgramCall& call,
                                                                         ChildStreams streams) {
    const std::wstring program = to_wide(call.program);
    const std::optional<std::wstring> executable = find_program(program);
    if (!executable) {
        return std::unexpected(CommandError{system_error_text(ERROR_FILE_NOT_FOUND)});
    }
    std::wstring line;
    append_quoted(line, program);
    for (const std::string& arg : call.args) {
        line += L' ';
        append_quoted(line, to_wide(arg));
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    OwnedHandle input;
    OwnedHandle outRead;
    OwnedHandle outWrite;
    OwnedHandle errRead;
    OwnedHandle errWrite;
    const bool captured = streams == ChildStreams::Captured;
    if (captured) {
        *input.out() = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                   OPEN_EXISTING, 0, nullptr);
        if (input.get() == INVALID_HANDLE_VALUE ||
            !CreatePipe(outRead.out(), outWrite.out(), &inheritable, 0) ||
            !CreatePipe(errRead.out(), errWrite.out(), &inheritable, 0) ||
            !SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0) ||
            !SetHandleInformation(errRead.get(), HANDLE_FLAG_INHERIT, 0)) {
            return std::unexpected(last_error());
        }
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input.get();
        startup.hStdOutput = outWrite.get();
        startup.hStdError = errWrite.get();
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(executable->c_str(), line.data(), nullptr, nullptr, captured ? TRUE : FALSE, 0,
                        nullptr, nullptr, &startup, &process)) {
        return std::unexpected(last_error());
    }
    OwnedHandle processHandle(process.hProcess);
    OwnedHandle threadHandle(process.hThread);
    ProgramOutput output;
    if (captured) {
        // The parent's copies of the write ends must go, or the reads below never see the end.
        outWrite.reset();
        errWrite.reset();
        input.reset();
        std::thread errReader([&] { read_to_end(errRead.get(), output.err); });
        read_to_end(outRead.get(), output.out);
        errReader.join();
    }
    WaitForSingleObject(processHandle.get(), INFINITE);
    DWORD code = 0;
    if (!GetExitCodeProcess(processHandle.get(), &code)) {
        return std::unexpected(last_error());
    }
    output.exitCode = static_cast<int>(code);
    return output;
}

std::expected<std::vector<ProgramCall>, CommandError> SystemVolumeHost::eject_calls(const std::string& root,
                                                                                    std::string_view) {
    return powershell_eject_calls(root);
}

std::vector<ProgramCall> SystemVolumeHost::reveal_calls(const std::string& path) {
    return {explorer_reveal_call(path)};
}

void SystemVolumeHost::sleep_for(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

std::expected<FileHandle, CommandError> SystemVolumeHost::create_file(const std::string& path) {
    return open_file(path, CREATE_ALWAYS);
}

std::expected<FileHandle, CommandError> SystemVolumeHost::open_existing(const std::string& path) {
    return open_file(path, OPEN_EXISTING);
}

std::expected<std::size_t, WriteFailure> SystemVolumeHost::write_some(FileHandle file,
                                                                      std::string_view bytes) {
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(handle_of(file), bytes.data(), chunk, &written, nullptr)) {
        return std::unexpected(WriteFailure{last_error(), false});
    }
    return written;
}

std::expected<void, CommandError> SystemVolumeHost::flush_to_device(FileHandle file) {
    if (!FlushFileBuffers(handle_of(file))) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, CommandError> SystemVolumeHost::close_file(FileHandle file) {
    if (!CloseHandle(handle_of(file))) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, CommandError> SystemVolumeHost::replace_file(const std::string& from,
                                                                 const std::string& to) {
    if (!MoveFileExW(to_wide(from).c_str(), to_wide(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, CommandError> SystemVolumeHost::remove_file(const std::string& path) {
    if (!DeleteFileW(to_wide(path).c_str())) {
        return std::unexpected(last_error());
    }
    return {};
}

VolumeHost& system_volume_host() {
    static SystemVolumeHost host;
    return host;
}

} // namespace kc::backend
