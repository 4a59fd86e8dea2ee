#pragma once
#include <string>

namespace Kestrum::Benchmark {

class AndroidActivity;

// The score file: in the host's score directory when the host (on Android) names one longer
// than five characters, else in the application's persistent data directory.
std::string ScoreFilePath(AndroidActivity& activity);

}  // namespace Kestrum::Benchmark
