#pragma once
#include <string_view>

namespace lumo {

// The hash animator state names are known by: CRC-32 (the IEEE 802.3 polynomial, reflected, as
// zlib and PNG compute it) of the text's bytes, read as a signed 32-bit integer. It depends on
// nothing of the platform, so a hash stored with a scene stays valid everywhere.
// StringToHash("123456789") is 0xCBF43926 (-873187034).
int StringToHash(std::string_view text);

}  // namespace lumo
