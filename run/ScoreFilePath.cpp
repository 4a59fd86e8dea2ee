#include "run/ScoreFilePath.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/core/Application.h"
#include "run/AndroidActivity.h"

namespace Kestrum::Benchmark {

namespace {

constexpr std::string_view SCORE_FILE_NAME = "/lumo.data";
// The host's directory counts only when it is longer than this.
constexpr std::size_t SHORTEST_SCORE_DIRECTORY = 5;

// Characters, not bytes: a UTF-8 continuation byte starts no character.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string ScoreFilePath(AndroidActivity& activity) {
    if (lumo::Application::Platform() == lumo::RuntimePlatform::Android) {
        std::string scoreDirectory;
        if (activity.Call("getScorePath", scoreDirectory) &&
            CharacterCount(scoreDirectory) > SHORTEST_SCORE_DIRECTORY)
            return scoreDirectory + std::string(SCORE_FILE_NAME);
    }
    return lumo::Application::PersistentDataPath() + std::string(SCORE_FILE_NAME);
}

}  // namespace Kestrum::Benchmark
