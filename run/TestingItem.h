/*
 * Numbers the suite's tests from 1 to 31. Since a number also identifies a score in the file,
 * changing or reusing one would attach stored scores to another test.
 */
#pragma once
#include <cstdint>

namespace Kestrum::Benchmark {

// The suite's test items; each value is also the score id (uid) in the score file.
enum class TestingItem : int32_t {
    TESTING_RAM_SPEED = 1,
    TESTING_RAM_ACCESS = 2,
    TESTING_FFT = 3,
    TESTING_GEMM = 4,
    TESTING_MAP = 5,
    TESTING_HASH = 6,
    TESTING_PNG_DECODE = 7,
    TESTING_PHYSICS_2D = 8,
    TESTING_PHYSICS_3D = 9,
    TESTING_MULTITHREAD = 10,
    TESTING_MULTITASK = 11,
    TESTING_STORAGE = 12,
    TESTING_DATABASE = 13,
    TESTING_XML = 14,
    TESTING_JSON = 15,
    TESTING_SECURE = 16,
    TESTING_CHINESE_CHESS = 17,
    TESTING_CHESS = 18,
    TESTING_GOBANG = 19,
    TESTING_IMG_DECODE = 20,
    // This item and the next are the image measurements, which take a shader and a texture instead
    // of a path.
    TESTING_IMG_FISHEYE = 21,
    TESTING_IMG_BLUR = 22,
    TESTING_FERNHOLLOW = 23,
    TESTING_BRINEFALL = 24,
    TESTING_RANDOM_IO = 25,
    TESTING_SEQUENCE_IO = 26,
    TESTING_UI_DELAY = 27,
    TESTING_UI_WEBVIEW = 28,
    TESTING_UI_QRCODE = 29,
    TESTING_SALTMERE = 30,
    TESTING_CINDERMILL = 31,
};

}  // namespace Kestrum::Benchmark
