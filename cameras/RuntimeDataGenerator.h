#pragma once
#include <memory>

#include "cameras/ListOfData.h"
#include "engine/core/Behaviour.h"

// Appends the pointer's position in screen pixels to "MyDataList" at each primary click, and
// keeps the list in the data directory, where it is read first.
class RuntimeDataGenerator : public lumo::Behaviour {
    LUMO_BEHAVIOUR(RuntimeDataGenerator)
public:
    static constexpr const char* ASSET_NAME = "MyDataList";

    std::shared_ptr<ListOfData> lod;

private:
    void Start();
    void Update();
};
