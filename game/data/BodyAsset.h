// The body catalogue. A body is a skin of the shared body skeleton; `go`
// names the object template that shows it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "game/data/BaseCharacterContent.h"
#include "game/data/GameAsset.h"
#include "game/data/step.h"

struct BobyContent : BaseCharacterContent {
    std::string go;  // object template name
    int idBody = 0;  // skin of the body skeleton
};

class BodyAsset : public GameAsset {
public:
    step itemType = step::body;
    std::vector<BobyContent> contents;
    int FirstIndex = 41;

    // The entry's template (empty when index is past the end or the
    // template is not registered).
    engine::Prefab GetGoBody(int index) const;
    void RandomList(engine::Random& rng);
};
