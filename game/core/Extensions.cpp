/*
 * Queues an object's direct children for destruction and ignores a null object.
 */
#include "game/core/Extensions.h"

void SceneObjectExtension::DestroyAllChild(engine::Object* sceneObject) {
    if (!sceneObject) return;
    for (auto& child : sceneObject->children()) engine::Destroy(child.get());
}
