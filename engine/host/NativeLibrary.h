#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace lumo::host {

// A shared library of the player, loaded by name at run time: lib<name>.so from the player's
// own library directory only (the executable's directory unless set), never from the current
// directory or the loader's search path.
class NativeLibrary {
public:
    // Throws an Error naming the library and the loader's reason when it cannot be loaded.
    static std::shared_ptr<NativeLibrary> Load(std::string_view name);
    // The directory libraries are loaded from; an empty path restores the executable's.
    static void SetLibraryDirectory(std::string directory);
    static std::string LibraryDirectory();

    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    // Throws an Error naming the symbol and the library when it is missing.
    void* Symbol(const char* symbolName) const;
    const std::string& Path() const { return path; }

private:
    NativeLibrary(std::string libraryPath, void* libraryHandle)
        : path(std::move(libraryPath)), handle(libraryHandle) {}

    std::string path;
    void* handle;
};

}  // namespace lumo::host
