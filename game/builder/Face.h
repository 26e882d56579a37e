// The head part: a skin of the head skeleton.
#pragma once

#include "engine/skeleton/SkeletonPlayer.h"
#include "game/builder/PartBase.h"
#include "game/core/SpineAnim.h"
#include "game/data/HeadAsset.h"

class Face : public PartBase {
public:
    Face() { part = step::head; }
    engine::Ref<engine::SkeletonAnimation> renderMesh;  // draws the head skeleton
    engine::Ref<Pylo::Runtime::SpineAnim> spineHead;
    HeadAsset* headAsset = nullptr;

    void Init() override;
    void GenItem(int index) override;
};
