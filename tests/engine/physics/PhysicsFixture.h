/*
 * Gives physics tests a helper that builds a named object with a box collider centred on a
 * position, and resets the engine's run state after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Screen.h"

namespace enginetest {

class PhysicsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::ProcessState::ResetRun(); }
    static engine::BoxCollider2D* Box(const char* name, engine::Vec2 pos, engine::Vec2 size, int layer = 0) {
        auto* o = engine::Object::Create(name);
        o->layer = layer;
        // Depth starts at 0; callers move the object afterwards for another.
        o->transform().SetPosition({pos.x, pos.y, 0});
        auto* b = o->AddComponent<engine::BoxCollider2D>();
        b->size = size;
        return b;
    }
};

}  // namespace enginetest
