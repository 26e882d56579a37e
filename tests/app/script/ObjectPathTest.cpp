#include "app/script/ObjectPath.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

using app::ResolveObjectPath;
using engine::Object;

namespace {

// A build screen with two steps of item icons, one hidden popup and a button.
class ObjectPath : public ::testing::Test {
protected:
    void SetUp() override {
        Object* screen = Object::Create("ScreenInGame");
        next = Object::Create("tfBtnNext", screen);
        for (const char* step : {"StepHead", "StepEye"}) {
            Object* container = Object::Create("container", Object::Create(step, screen));
            for (int i = 0; i < 3; ++i) Object::Create("ItemIcon[" + std::to_string(i) + "]", container);
        }
        Object::Create("PopupSetting", screen)->SetActive(false);
    }
    void TearDown() override { engine::ProcessState::ResetRun(); }

    // The error for a path that should not resolve.
    std::string ErrorFor(const std::string& path) {
        Object* o = nullptr;
        std::string error;
        EXPECT_FALSE(ResolveObjectPath(path, o, error)) << path;
        return error;
    }

    Object* next = nullptr;
};

TEST_F(ObjectPath, ResolvesAWholeSegmentSuffixToTheOneActiveObject) {
    for (const char* path : {"tfBtnNext", "ScreenInGame/tfBtnNext"}) {
        Object* o = nullptr;
        std::string error;
        ASSERT_TRUE(ResolveObjectPath(path, o, error)) << error;
        EXPECT_EQ(o, next);
    }
    Object* o = nullptr;
    std::string error;
    ASSERT_TRUE(ResolveObjectPath("StepEye/container/ItemIcon[2]", o, error)) << error;
    EXPECT_EQ(o->Path(), "ScreenInGame/StepEye/container/ItemIcon[2]");
}

TEST_F(ObjectPath, MissingPathsNameTheirNearMisses) {
    struct Case {
        const char* path;
        const char* error;  // the whole message
    };
    const Case cases[] = {
        // A hidden object of that name is the likely reason.
        {"PopupSetting", "no active object matches 'PopupSetting'; candidates:\n    ScreenInGame/PopupSetting"},
        // The last segment exists, under another parent.
        {"StepBody/tfBtnNext", "no active object matches 'StepBody/tfBtnNext'; candidates:\n    ScreenInGame/tfBtnNext"},
        // Segments match whole, so a piece of a name only shows as a near miss.
        {"BtnNext", "no active object matches 'BtnNext'; candidates:\n    ScreenInGame/tfBtnNext"},
        {"btnClose", "no active object matches 'btnClose'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorFor(c.path), c.error);
}

TEST_F(ObjectPath, AmbiguousPathsListEveryMatch) {
    EXPECT_EQ(ErrorFor("container/ItemIcon[1]"),
              "'container/ItemIcon[1]' is ambiguous; it matches:\n"
              "    ScreenInGame/StepHead/container/ItemIcon[1]\n"
              "    ScreenInGame/StepEye/container/ItemIcon[1]");
}

TEST_F(ObjectPath, LongCandidateListsAreCut) {
    Object* many = Object::Create("Many");
    for (int i = 0; i < 15; ++i) Object::Create("dot", many);
    std::string error = ErrorFor("Many/dot");
    EXPECT_NE(error.find("is ambiguous"), std::string::npos);
    EXPECT_NE(error.find("\n    ... 3 more"), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 13);
}

}  // namespace
