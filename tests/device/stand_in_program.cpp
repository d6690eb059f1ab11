// Stands in for powershell.exe and explorer.exe in the Windows tests. It records the arguments it was
// given in <KC_STANDIN_DIR>\<name>.args (NUL after each) and answers with the bytes of the files
// "stdout" and "stderr" of that folder and the exit code in its file "exit".
#include <fstream>
#include <sstream>
#include <string>

#include <windows.h>

#include <shellapi.h>

namespace {

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::string readFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeHandle(DWORD which, const std::string& bytes) {
    DWORD written = 0;
    WriteFile(GetStdHandle(which), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

} // namespace

int main() {
    wchar_t folder[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"KC_STANDIN_DIR", folder, MAX_PATH) == 0) {
        return 90;
    }
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring name = module;
    name = name.substr(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find_last_of(L'.'));

    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string record;
    for (int i = 1; i < count; ++i) {
        record += utf8(argv[i]);
        record += '\0';
    }
    LocalFree(argv);
    const std::wstring base = std::wstring(folder) + L"\\";
    std::ofstream(std::wstring(base + name + L".args").c_str(), std::ios::binary) << record;

    writeHandle(STD_OUTPUT_HANDLE, readFile(base + L"stdout"));
    writeHandle(STD_ERROR_HANDLE, readFile(base + L"stderr"));
    const std::string exit = readFile(base + L"exit");
    return exit.empty() ? 0 : std::stoi(exit);
}
