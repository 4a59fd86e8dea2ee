#pragma once

namespace Kestrum::Benchmark {

// Declared by the module beside the configuration parser; it holds and does nothing.
class XMLVariableConverter {};

}  // namespace Kestrum::Benchmark
