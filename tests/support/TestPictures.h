#pragma once
#include <filesystem>
#include <string_view>

namespace lumo::test {

// Where a test keeps a picture for people to look at: test-pictures/ under the build tree.
inline std::filesystem::path TestPicture(std::string_view fileName) {
    const std::filesystem::path folder(LUMO_TEST_PICTURES_DIR);
    std::filesystem::create_directories(folder);
    return folder / fileName;
}

}  // namespace lumo::test
