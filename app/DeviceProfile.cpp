#include "app/DeviceProfile.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lumo::player {

namespace {

using Json = nlohmann::json;
using Setter = std::function<void(gfx::DeviceInfo&, const Json&)>;
struct OutOfRange {};

template <class T>
Setter Member(T gfx::DeviceInfo::*field) {
    return [field](gfx::DeviceInfo& device, const Json& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) throw DeviceProfileError("a text");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) throw DeviceProfileError("true or false");
        } else {
            if (!value.is_number_integer()) throw DeviceProfileError("an integer");
            const auto wide = value.get<std::int64_t>();
            if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max() ||
                (value.is_number_unsigned() && wide < 0))
                throw OutOfRange();
        }
        device.*field = value.get<T>();
    };
}

const std::map<std::string, Setter, std::less<>>& Members() {
    static const std::map<std::string, Setter, std::less<>> members{
        {"graphicsDeviceName", Member(&gfx::DeviceInfo::graphicsDeviceName)},
        {"graphicsDeviceVendor", Member(&gfx::DeviceInfo::graphicsDeviceVendor)},
        {"graphicsDeviceVersion", Member(&gfx::DeviceInfo::graphicsDeviceVersion)},
        {"graphicsShaderLevel", Member(&gfx::DeviceInfo::graphicsShaderLevel)},
        {"supportsComputeShaders", Member(&gfx::DeviceInfo::supportsComputeShaders)},
        {"supportsShadows", Member(&gfx::DeviceInfo::supportsShadows)},
        {"graphicsMemorySize", Member(&gfx::DeviceInfo::graphicsMemorySize)},
        {"systemMemorySize", Member(&gfx::DeviceInfo::systemMemorySize)},
        {"operatingSystem", Member(&gfx::DeviceInfo::operatingSystem)},
        {"deviceModel", Member(&gfx::DeviceInfo::deviceModel)},
        {"deviceName", Member(&gfx::DeviceInfo::deviceName)},
        {"systemLanguage", Member(&gfx::DeviceInfo::systemLanguage)},
    };
    return members;
}

}  // namespace

gfx::DeviceInfo ApplyDeviceProfile(const std::string& json, gfx::DeviceInfo device) {
    const Json profile = Json::parse(json, nullptr, false);
    if (profile.is_discarded()) throw DeviceProfileError("not valid JSON");
    if (!profile.is_object()) throw DeviceProfileError("not a JSON object");
    for (const auto& [name, value] : profile.items()) {
        const auto member = Members().find(name);
        if (member == Members().end())
            throw DeviceProfileError("\"" + name + "\" is no member of the device information");
        try {
            member->second(device, value);
        } catch (const DeviceProfileError& wanted) {
            throw DeviceProfileError("\"" + name + "\" takes " + wanted.what() + ", not " +
                                     value.dump());
        } catch (const OutOfRange&) {
            throw DeviceProfileError("\"" + name + "\" is out of range: " + value.dump());
        }
    }
    return device;
}

}  // namespace lumo::player
