#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "run/ScoreItem.h"
#include "run/TestingItem.h"

namespace Kestrum::Benchmark {

// Display names of the suite's test items and score groups, from one JSON string table per
// language: the host's on Android, else the table under the streaming assets' "lang/". The
// system language picks the table, English being the fallback. A table is built at most once
// per language; one that could not be had is asked for again on the next lookup.
class Localization {
public:
    using StringTable = std::map<std::string, std::string, std::less<>>;

    static constexpr int32_t LANGUAGE_ENGLISH = 10;
    static constexpr int32_t LANGUAGE_CHINESE_SIMPLIFIED = 40;
    static constexpr int32_t LANGUAGE_CHINESE_TRADITIONAL = 41;

    static constexpr std::string_view ID_RAM = "SID_RAM";
    static constexpr std::string_view ID_CPU_MATH = "SID_CPU_MATH";
    static constexpr std::string_view ID_CPU_APP = "SID_CPU_APP";
    static constexpr std::string_view ID_CPU_MULTI = "SID_CPU_MULTI";
    static constexpr std::string_view ID_UX_SEC = "SID_UX_SEC";
    static constexpr std::string_view ID_UX_DATA = "SID_UX_DATA";
    static constexpr std::string_view ID_UX_GAME = "SID_UX_GAME";
    static constexpr std::string_view ID_UX_IMG = "SID_UX_IMG";
    static constexpr std::string_view ID_UX_IO = "SID_UX_IO";
    static constexpr std::string_view ID_3D_FERNHOLLOW = "SID_3D_FERNHOLLOW";
    static constexpr std::string_view ID_3D_BRINEFALL = "SID_3D_BRINEFALL";
    static constexpr std::string_view ID_3D_SALTMERE = "SID_3D_SALTMERE";
    static constexpr std::string_view ID_ALL = "SID_ALL";
    static constexpr std::string_view ID_FFT = "BID_FFT";
    static constexpr std::string_view ID_GEMM = "BID_GEMM";
    static constexpr std::string_view ID_RAM_SPEED = "BID_RAM_Speed";
    static constexpr std::string_view ID_MAP = "BID_MAP";
    static constexpr std::string_view ID_CHESS = "BID_Chess";
    static constexpr std::string_view ID_RAM_ACCESS = "BID_RAM_Access";
    static constexpr std::string_view ID_HASH = "BID_HASH";
    static constexpr std::string_view ID_PNG_DECODE = "BID_PNG_Decode";
    static constexpr std::string_view ID_IMG_DECODE = "BID_IMG_Decode";
    static constexpr std::string_view ID_IMG_BLUR = "BID_IMG_Blur";
    static constexpr std::string_view ID_IMG_FISHEYE = "BID_IMG_Fisheye";
    static constexpr std::string_view ID_MULTITHREAD = "BID_MultiThread";
    static constexpr std::string_view ID_MULTITASK = "BID_MultiTask";
    static constexpr std::string_view ID_RANDOM_IO = "BID_RandomIO";
    static constexpr std::string_view ID_STORAGE = "BID_Storage";
    static constexpr std::string_view ID_DATABASE = "BID_Database";
    static constexpr std::string_view ID_XML = "BID_XML";
    static constexpr std::string_view ID_JSON = "BID_Json";
    static constexpr std::string_view ID_CHINESECHESS = "BID_ChineseChess";
    static constexpr std::string_view ID_GOBANG = "BID_Gobang";
    static constexpr std::string_view ID_SECURE_MESSAGE = "BID_Secure";
    static constexpr std::string_view ID_2D_PHYSICS = "BID_2D_Physics";
    static constexpr std::string_view ID_3D_PHYSICS = "BID_3D_Physics";

    // Created on first use; two threads asking at once get the same instance.
    static Localization& GetInstance();

    // The display text of an id in the device's language; empty when no table has it.
    static std::string GetString(std::string_view rId);
    static std::string GetString(ScoreItem item);
    static std::string GetString(TestingItem item);

    // The table of a language code, or none when neither the host nor the file gives a
    // JSON object.
    const StringTable* LoadResources(int32_t language);
    std::string GetStringImpl(std::string_view rId);

    // The ids of the items; empty for an item without a display name.
    static std::string_view IdOf(ScoreItem item);
    static std::string_view IdOf(TestingItem item);
    // The language code for a system language as the device information names it.
    static int32_t LanguageCode(std::string_view systemLanguage);

    // Forgets every table, so that a test can change the files or the host between lookups.
    static void ResetForTests();

private:
    Localization() = default;

    std::map<int32_t, StringTable> resources;
    static inline std::atomic<Localization*> instance = nullptr;
    static inline std::mutex instanceLock;
};

}  // namespace Kestrum::Benchmark
