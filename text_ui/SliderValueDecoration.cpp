#include "text_ui/SliderValueDecoration.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

void SliderValueDecoration::Update() {
    // One image for both ends is shown by whichever end enables it, so it is never disabled
    // as "the other end".
    const bool oneEdgeImage = bottomEdgeImage == topEdgeImage;
    const float value = sliderMaster->Value();
    if (value < valueBoundaries) {
        normalImage->SetEnabled(false);
        topEdgeImage->SetEnabled(true);
        if (!oneEdgeImage) bottomEdgeImage->SetEnabled(false);
    } else if (value > 1.0f - valueBoundaries) {
        normalImage->SetEnabled(false);
        if (!oneEdgeImage) topEdgeImage->SetEnabled(false);
        bottomEdgeImage->SetEnabled(true);
    } else {
        normalImage->SetEnabled(true);
        topEdgeImage->SetEnabled(false);
        if (!oneEdgeImage) bottomEdgeImage->SetEnabled(false);
    }
}
