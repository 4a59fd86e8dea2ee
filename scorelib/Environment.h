#pragma once

namespace lumo::scorelib {

// KESTRUM_AUTORUN is exactly "1".
bool IsAutoRun();

// System memory below KESTRUM_LOW_MEMORY_MB; KESTRUM_MEMTOTAL_MB stands in for it when set to a
// decimal number. False when the memory size cannot be read.
bool IsLowMemory();

}  // namespace lumo::scorelib
