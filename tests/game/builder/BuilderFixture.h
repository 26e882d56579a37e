// A small build scene: hand-made catalogues and pictures, a tiny rig with
// every animation and skin the parts ask for, a camera, and the save store.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/input/Input.h"
#include "game/builder/Dance.h"
#include "game/builder/PartBase.h"
#include "game/builder/SpineBody.h"
#include "game/builder/SpineHead.h"
#include "game/core/SpineAnim.h"
#include "game/data/BodyAsset.h"
#include "game/data/DanceAsset.h"
#include "game/data/HeadAsset.h"
#include "game/data/ItemAsset.h"
#include "game/data/UserData.h"
#include "tests/engine/core/WorldFixture.h"
#include "tests/game/StandIns.h"
#include "tests/game/StoreFixture.h"

namespace buildertest {

// Picture names: "t/head/i", "t/eyes/i", ... ; sizes per kind.
inline std::string Pic(const char* kind, int i) { return std::string("t/") + kind + "/" + std::to_string(i); }

// Registers a blank picture under a name in the global registry, where a sprite reference can find
// it. Only the name and the size matter to the tests, as no pixel is drawn.
inline void AddPicture(const std::string& name, int w, int h) {
    engine::Bitmap b(w, h);
    engine::SpriteRegistry::Global().Add(engine::Sprite::FromBitmap(name, std::move(b)));
}

// Bones root/neck; skins "0".."2" and the mouth picture names; animations
// "1", "a0".."a2", "b0", "b1", and the end-of-game dances, 1 s each.
inline std::shared_ptr<const engine::SkeletonData> TinyRig() {
    // Built on the first call and then shared by every skeleton in the test program. It is handed
    // out as const, so a test that needs a different rig has to build its own.
    static auto data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->AddBone({"root"});
        d->AddBone({"neck", 0, 0, 4});
        int slot = d->AddSlot({"s", 0, "s"});
        // The last skin has the same name as mouth picture 1, while mouth pictures 0 and 2 have no
        // skin. That gives tests both a match and a miss when a picture is to be replaced by its
        // rig.
        for (std::string skin : {"0", "1", "2", "t/mouth/1"}) {
            engine::RegionAttachment r;
            // The attachment has the same name, s, in each skin, so the slot finds one whichever
            // skin is set and a change of skin changes the picture.
            r.name = "s";
            r.picture = "t/rig/" + skin;
            r.width = r.height = 1;
            d->AddSkin(skin).Add(slot, r);
        }
        for (std::string a : {"1", "a0", "a1", "a2", "b0", "b1", "Bloopa", "Kezzo", "Tumbo"}) d->AddAnimation(a, 1);
        return d;
    }();
    return data;
}

class BuilderTest : public enginetest::WorldTest {
protected:
    void SetUp() override {
        engine::InstallEngineHooks();
        standIns = gametest::MakeStandIns<gametest::BuildStandIns>("BuildStandIns");
        // Hints are kept as text in call order. The plain form gives on or off, and the random
        // form adds the step's number, so turning on the hint for the step with value 2 is kept as
        // on/2.
        standIns->hint = [this](bool on) { hints.push_back(on ? "on" : "off"); };
        standIns->hintRandom = [this](bool on, step s) {
            hints.push_back(std::string(on ? "on" : "off") + "/" + std::to_string(int(s)));
        };
        // Sizes grow with the index along one side: eyes are 80, 120 and 160 wide, mouths 20, 40
        // and 60 high, acc pictures 100, 200 and 300 wide. A test can therefore tell from a size
        // which picture was used. Heads are all equal.
        for (int i = 0; i < 3; ++i) {
            AddPicture(Pic("head", i), 100, 100);
            AddPicture(Pic("eyes", i), 80 + 40 * i, 40);
            AddPicture(Pic("mouth", i), 60, 20 + 20 * i);
            AddPicture(Pic("acc", i), 100 * (i + 1), 50);
        }
        standIns->clip = [this](const std::string& name) {
            // The reference points into the map, so the first request for a name stores the new
            // clip and later ones return the same object. Each clip has 480 samples, 0.01 s, far
            // shorter than a dance loop.
            auto& c = clips[name];
            if (!c) c = engine::AudioClip::Create(name, 1, std::vector<float>(480, 0.1f));
            return c;
        };
        MakeCatalogues();
        auto& w = engine::World::Get();
        // The records, their lists and the camera are made in one batch with the lists filled
        // before it ends, so whatever waits for the end of the batch finds a complete store.
        w.BeginBatch();
        const gametest::StoreRecords store = gametest::AddStoreRecords();
        dm = store.dm;
        user = store.user;
        dm->assetsList = {heads, bodies, dances};
        dm->itemAssetList = {items[0], items[1], items[2]};
        engine::Object* cam = engine::Object::Create("Main Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 5;
        w.EndBatch();
        RegisterBodyTemplate();
    }
    void TearDown() override {
        WorldTest::TearDown();
    }

    void MakeCatalogues() {
        heads = std::make_shared<HeadAsset>();
        bodies = std::make_shared<BodyAsset>();
        dances = std::make_shared<DanceAsset>();
        // Runs parallel to names and to items: entry k must mean the same kind in all three.
        const step kinds[] = {step::eyes, step::mouth, step::acc};
        const char* names[] = {"eyes", "mouth", "acc"};
        for (int k = 0; k < 3; ++k) {
            items[k] = std::make_shared<ItemAsset>();
            items[k]->itemType = kinds[k];
            for (int i = 0; i < 3; ++i) {
                ItemContent e;
                if (i > 0) e.spriteItem = engine::SpriteRef::Named(Pic(names[k], i));  // 0: the empty choice
                // Each index gets its own place: 0 is at (0, 2), 1 at (0.5, 3) and 2 at (1, 4).
                e.spawnPosition = {0.5f * i, 2.0f + i, 0};
                items[k]->contents.push_back(e);
            }
        }
        for (int i = 0; i < 3; ++i) {
            HeadContent h;
            h.spriteItem = engine::SpriteRef::Named(Pic("head", i));
            h.headTexture = h.spriteItem;
            // Index 0 gets id 2 and index 2 gets id 0, so mixing up the two shows. Index 1 maps to
            // itself and cannot reveal such a mistake.
            h.idHead = 2 - i;  // skins differ from indices
            heads->contents.push_back(h);
            BobyContent b;
            // Must equal the name used in RegisterBodyTemplate, since the body is found by this
            // text.
            b.go = "TestBody";
            b.idBody = 2 - i;
            bodies->contents.push_back(b);
        }
        DanceContent d0;  // three clips on the beat loop
        d0.sounds = {"d0_0", "d0_1", "d0_2"};
        d0.anims = {"a0", "a1", "a2"};
        d0.timeExitLoop = 9;  // ignored without isSpecialLoop
        DanceContent d1;  // its own loop time
        d1.sounds = {"d1_0", "d1_1"};
        d1.anims = {"b0", "b1"};
        d1.isSpecialLoop = true;
        d1.timeExitLoop = 2;
        DanceContent d2;  // fewer animations than clips
        d2.sounds = {"d2_0", "d2_1"};
        d2.anims = {"b1"};
        // The position in this list is the index given to GenItem, so 0 to 2 are valid and
        // anything above is out of range.
        dances->contents = {d0, d1, d2};
    }

    // A body template like the game's: SpineBody at the root, a rig below,
    // SpineHead with its four pictures.
    void RegisterBodyTemplate() {
        // The function captures nothing from the fixture, so it stays valid even if the
        // registration outlives the test.
        engine::Prefabs::Register("TestBody", [](engine::Object* parent) {
            engine::Object* root = engine::Object::Create("TestBody", parent);
            auto* sb = root->AddComponent<SpineBody>();
            engine::Object* rig = engine::Object::Create("Rig", root);
            rig->AddComponent<engine::SkeletonAnimation>(TinyRig());
            engine::Object* hand = engine::Object::Create("Hand", root);
            // Both rigs share the same const data, but each component keeps its own skin and
            // animation state.
            hand->AddComponent<engine::SkeletonAnimation>(TinyRig());
            engine::Object* face = engine::Object::Create("Face", root);
            auto* head = face->AddComponent<SpineHead>();
            auto pic = [&](const char* n) {
                return engine::Object::Create(n, face)->AddComponent<engine::SpriteRenderer>();
            };
            head->headMesh = pic("Head");
            head->srEyes = pic("Eyes");
            head->srMouth = pic("Mouth");
            head->srAcc = pic("Acc");
            sb->head = head;
            return root;
        });
    }

    // A skeleton with its wrapper on a new object.
    Pylo::Runtime::SpineAnim* Wrapped(const char* name, engine::Object* parent = nullptr) {
        // The wrapper does not look for its skeleton here; it is linked by hand on the line after.
        // The world owns the object, so the returned pointer is good only while that object lives.
        engine::Object* o = engine::Object::Create(name, parent);
        auto* a = o->AddComponent<Pylo::Runtime::SpineAnim>();
        a->skeletonAnimation = o->AddComponent<engine::SkeletonAnimation>(TinyRig());
        return a;
    }
    // Looks at track 0 only. No entry and an empty animation both give an empty text, so a cleared
    // track reads as idle.
    static std::string Playing(Pylo::Runtime::SpineAnim* a) {
        auto* e = a->AnimationState()->GetCurrent(0);
        return e && !e->isEmptyAnimation() ? std::string(e->animationName()) : "";
    }
    // Turns seconds into frames at 60 a second. Adding a half rounds to the nearest frame, so 0.2
    // s gives 12 frames even if the product falls just short of 12.
    void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }

    // Not owned here. Its functions capture this fixture, so they must not be called once the test
    // object is gone.
    gametest::BuildStandIns* standIns = nullptr;
    std::vector<std::string> hints;
    // Holds a reference to each clip handed out. Clearing it leaves just those that the game code
    // keeps itself.
    std::map<std::string, engine::ClipPtr> clips;
    std::shared_ptr<HeadAsset> heads;
    std::shared_ptr<BodyAsset> bodies;
    std::shared_ptr<DanceAsset> dances;
    std::shared_ptr<ItemAsset> items[3];
    DataManager* dm = nullptr;
    DataUser* user = nullptr;
};

}  // namespace buildertest
