/*
 * Turns a score or test item into display text. The item is mapped to a string id, the device's
 * system language to a numeric code, and the id is then looked up in that code's table. Tables are
 * loaded on demand and kept in the single shared instance, so later lookups in the same language
 * skip the host call, the file read and the parsing. Failures along the way end in an empty
 * string.
 */
#include "text_ui/Localization.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/gfx/DeviceInfo.h"
#include "run/AndroidActivity.h"

namespace Kestrum::Benchmark {

namespace {

// A string table is a few kilobytes; anything far larger is not one.
constexpr std::size_t MAX_TABLE_BYTES = 1 << 20;

// A code without a case here, 0 for example, reads the English file.
std::string_view TableFile(int32_t language) {
    switch (language) {
        case Localization::LANGUAGE_CHINESE_SIMPLIFIED: return "cn.json";
        case Localization::LANGUAGE_CHINESE_TRADITIONAL: return "tw.json";
        default: return "en.json";
    }
}

// An empty result stands for every kind of failure, so the caller has one check to make.
std::string ReadTableFile(int32_t language) {
    const std::string path =
        lumo::Application::StreamingAssetsPath() + "/lang/" + std::string(TableFile(language));
    try {
        return lumo::ReadRegularFile(path, MAX_TABLE_BYTES).value_or(std::string());
    } catch (const std::exception&) {
        return {};  // unreadable: as if missing
    }
}

// A JSON object's members; a value that is not a string gives the empty text. Anything but an
// object gives no table.
std::optional<Localization::StringTable> ParseTable(const std::string& text) {
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception, and the object check below rejects it along with arrays and plain values.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Localization::StringTable table;
    for (const auto& [id, value] : json.items())
        table.emplace(id, value.is_string() ? value.get<std::string>() : std::string());
    return table;
}

}  // namespace

// Double-checked creation: once the instance exists, callers return on the first load without
// taking the lock. That acquire load pairs with the release store, so a thread that sees the
// pointer also sees the finished object.
Localization& Localization::GetInstance() {
    if (Localization* existing = instance.load(std::memory_order_acquire)) return *existing;
    const std::lock_guard lock(instanceLock);
    // Another thread may have created the instance while this one waited for the lock. Relaxed
    // order is enough because the mutex already orders the two.
    Localization* created = instance.load(std::memory_order_relaxed);
    if (!created) {
        created = new Localization();
        instance.store(created, std::memory_order_release);
    }
    return *created;
}

// Keeps the instance and empties only its tables, so pointers obtained earlier from LoadResources
// are dangling afterwards.
void Localization::ResetForTests() { GetInstance().resources.clear(); }

// The match is exact: "zh-Hans" gives 40, but a tag with a region such as "zh-CN" gives English.
int32_t Localization::LanguageCode(std::string_view systemLanguage) {
    if (systemLanguage == "zh" || systemLanguage == "zh-Hans") return LANGUAGE_CHINESE_SIMPLIFIED;
    if (systemLanguage == "zh-Hant") return LANGUAGE_CHINESE_TRADITIONAL;
    return LANGUAGE_ENGLISH;
}

// The returned pointer refers to a map entry and stays valid when other languages are added, since
// std::map does not move its nodes.
const Localization::StringTable* Localization::LoadResources(int32_t language) {
    if (const auto found = resources.find(language); found != resources.end())
        return &found->second;
    std::string text;
    if (lumo::Application::Platform() == lumo::RuntimePlatform::Android) {
        AndroidActivity activity;
        // A failed call clears the text, so that nothing it may have left there keeps the file
        // from being tried.
        if (!activity.Call("getJson", text, {language})) text.clear();
    }
    if (text.empty()) text = ReadTableFile(language);
    // Failures return before anything is stored, which is what lets the next lookup try again. An
    // empty JSON object, by contrast, is stored as a valid table.
    if (text.empty()) return nullptr;
    std::optional<StringTable> table = ParseTable(text);
    if (!table) return nullptr;
    return &resources.insert_or_assign(language, std::move(*table)).first->second;
}

std::string Localization::GetStringImpl(std::string_view rId) {
    const int32_t language = LanguageCode(lumo::gfx::GetDeviceInfo().systemLanguage);
    const StringTable* table = LoadResources(language);
    // English replaces a whole missing table, not single entries: an id absent from a loaded
    // Chinese table gives empty text even if the English one has it.
    if (!table) table = LoadResources(LANGUAGE_ENGLISH);
    if (!table) return {};
    // The map's transparent comparator lets the view be searched for without building a
    // std::string.
    const auto found = table->find(rId);
    return found != table->end() ? found->second : std::string();
}

std::string Localization::GetString(std::string_view rId) {
    return GetInstance().GetStringImpl(rId);
}

std::string Localization::GetString(ScoreItem item) { return GetString(IdOf(item)); }

std::string Localization::GetString(TestingItem item) { return GetString(IdOf(item)); }

// The views returned refer to static constants, so they may be kept for any length of time.
std::string_view Localization::IdOf(ScoreItem item) {
    switch (item) {
        case ScoreItem::SCORE_RAM: return ID_RAM;
        case ScoreItem::SCORE_CPU_MATH: return ID_CPU_MATH;
        case ScoreItem::SCORE_CPU_APP: return ID_CPU_APP;
        case ScoreItem::SCORE_CPU_MULTI: return ID_CPU_MULTI;
        case ScoreItem::SCORE_UX_SECURE: return ID_UX_SEC;
        case ScoreItem::SCORE_UX_DATA: return ID_UX_DATA;
        case ScoreItem::SCORE_UX_GAME: return ID_UX_GAME;
        case ScoreItem::SCORE_UX_IMG: return ID_UX_IMG;
        case ScoreItem::SCORE_UX_IO: return ID_UX_IO;
        case ScoreItem::SCORE_3D_FERNHOLLOW: return ID_3D_FERNHOLLOW;
        case ScoreItem::SCORE_3D_BRINEFALL: return ID_3D_BRINEFALL;
        case ScoreItem::SCORE_3D_SALTMERE: return ID_3D_SALTMERE;
        case ScoreItem::SCORE_TOTAL: return ID_ALL;
        default: return {};
    }
}

std::string_view Localization::IdOf(TestingItem item) {
    using enum TestingItem;
    switch (item) {
        case TESTING_RAM_SPEED: return ID_RAM_SPEED;
        case TESTING_RAM_ACCESS: return ID_RAM_ACCESS;
        case TESTING_FFT: return ID_FFT;
        case TESTING_GEMM: return ID_GEMM;
        case TESTING_MAP: return ID_MAP;
        case TESTING_HASH: return ID_HASH;
        case TESTING_PNG_DECODE: return ID_PNG_DECODE;
        case TESTING_PHYSICS_2D: return ID_2D_PHYSICS;
        case TESTING_PHYSICS_3D: return ID_3D_PHYSICS;
        case TESTING_MULTITHREAD: return ID_MULTITHREAD;
        case TESTING_MULTITASK: return ID_MULTITASK;
        case TESTING_STORAGE: return ID_STORAGE;
        case TESTING_DATABASE: return ID_DATABASE;
        case TESTING_XML: return ID_XML;
        case TESTING_JSON: return ID_JSON;
        case TESTING_SECURE: return ID_SECURE_MESSAGE;
        case TESTING_CHINESE_CHESS: return ID_CHINESECHESS;
        case TESTING_CHESS: return ID_CHESS;
        case TESTING_GOBANG: return ID_GOBANG;
        case TESTING_IMG_DECODE: return ID_IMG_DECODE;
        case TESTING_IMG_FISHEYE: return ID_IMG_FISHEYE;
        case TESTING_IMG_BLUR: return ID_IMG_BLUR;
        // The 3D scenes use the same ids as their score items, so one table entry names both.
        case TESTING_FERNHOLLOW: return ID_3D_FERNHOLLOW;
        case TESTING_BRINEFALL: return ID_3D_BRINEFALL;
        case TESTING_RANDOM_IO: return ID_RANDOM_IO;
        case TESTING_SALTMERE: return ID_3D_SALTMERE;
        default: return {};
    }
}

}  // namespace Kestrum::Benchmark
