/*
 * Loads shared libraries with dlopen and hands out their entry points. Load checks the name,
 * builds the full path from LibraryDirectory and wraps the handle in a shared object. The handle
 * is closed when the last owner lets go.
 */
#include "engine/host/NativeLibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Error.h"

namespace lumo::host {
namespace {

std::string& DirectoryOverride() {
    static std::string directory;
    return directory;
}

bool IsPlainName(std::string_view name) {
    // Dots and slashes fail here, so "../x" is refused. The parameter is unsigned because
    // std::isalnum is undefined for negative characters.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

}  // namespace

void NativeLibrary::SetLibraryDirectory(std::string directory) {
    DirectoryOverride() = std::move(directory);
}

std::string NativeLibrary::LibraryDirectory() {
    if (!DirectoryOverride().empty()) return DirectoryOverride();
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    LUMO_CHECK(!error, "cannot find the player's library directory: " + error.message());
    return executable.parent_path().string();
}

std::shared_ptr<NativeLibrary> NativeLibrary::Load(std::string_view name) {
    // A name is never a path: the library comes from the player's directory or not at all.
    LUMO_CHECK(IsPlainName(name),
               "native library name '" + std::string(name) + "' is not a plain name");
    const std::string path = LibraryDirectory() + "/lib" + std::string(name) + ".so";
    // RTLD_NOW resolves functions at once, so a missing one fails the load and not a later call.
    // RTLD_LOCAL keeps these symbols from serving libraries loaded afterwards.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        Fail("cannot load native library '" + std::string(name) + "' from " + path + ": " +
             (reason ? reason : "unknown reason"));
    }
    return std::shared_ptr<NativeLibrary>(new NativeLibrary(path, handle));
}

// Pointers got from Symbol may be dead after this, so whoever uses them must keep the shared_ptr.
NativeLibrary::~NativeLibrary() { dlclose(handle); }

void* NativeLibrary::Symbol(const char* symbolName) const {
    dlerror();
    void* symbol = dlsym(handle, symbolName);
    LUMO_CHECK(symbol, "native library " + path + " has no entry point '" + symbolName + "'");
    return symbol;
}

}  // namespace lumo::host
