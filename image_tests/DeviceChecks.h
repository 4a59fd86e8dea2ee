#pragma once
#include <string_view>

namespace Kestrum::Benchmark {

// The Android API level in an operating-system description such as "Android OS 6.0 / API-23
// (...)": the first two characters after its first "-"; 0 when there are none or they are not
// a number.
int ApiLevel(std::string_view operatingSystem);

}  // namespace Kestrum::Benchmark
