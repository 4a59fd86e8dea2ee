#pragma once
#include <string>

namespace Kestrum::Benchmark {

// The summary the welcome scene shows: the records of both 3D scenes, the image-test scores
// that are not 0, and the GPU.
std::string WelcomeResultText();

}  // namespace Kestrum::Benchmark
