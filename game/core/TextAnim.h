// A label that cycles through its texts, one every _timeInterval seconds.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class TextAnim : public engine::Component {
public:
    std::vector<std::string> _contents;
    float _timeInterval = 1;
    engine::Ref<engine::Text> _tmp;
    int _id = 0;

    void Awake() override;
    void Start() override;

private:
    engine::Routine Cycle();
};
