#pragma once
#include <cstdint>

// The process-wide virtual clock. In manual mode it moves only by ManualTick, so that what reads
// it advances by exactly the ticked time however long a render took; otherwise it reads the
// engine's clock. Its stored values are never reset.
class NTime {
public:
    static inline bool isManualTick = false;

    static float time();
    static float deltaTime();
    static float timeSinceLevelLoad();
    static int32_t frameCount();

    static void ManualTick(float deltaTime);

private:
    static inline float _deltaTime = 0.0f;
    static inline float _time = 0.0f;
    static inline float _timeSinceLevelLoad = 0.0f;
    static inline int32_t _frameCount = 0;
};
