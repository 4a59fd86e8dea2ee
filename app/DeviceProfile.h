#pragma once
#include <stdexcept>
#include <string>

#include "engine/gfx/DeviceInfo.h"

namespace lumo::player {

// A device profile that is not a JSON object of known device-information members of the right
// types; the message says which.
class DeviceProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `device` with the members of the profile (a JSON object named like DeviceInfo's fields)
// replacing what the real device reports, so that the module decides as it would on that
// device while this GPU does the work.
gfx::DeviceInfo ApplyDeviceProfile(const std::string& json, gfx::DeviceInfo device);

}  // namespace lumo::player
