// Small helpers for collections and scene objects.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/core/Object.h"

class DataTypeExtensions {
public:
    template <class T, class C>
    static bool IsOneOf(const T& item, const C& options) {
        return std::find(std::begin(options), std::end(options), item) != std::end(options);
    }
    template <class T>
    static bool IsOneOf(const T& item, std::initializer_list<T> options) {
        return std::find(options.begin(), options.end(), item) != options.end();
    }
};

class SceneObjectExtension {
public:
    // Destroys every direct child at the end of the frame.
    static void DestroyAllChild(engine::Object* sceneObject);
    // Re-parents and keeps the local position, scale and rotation.
    template <class T>
    static T* SetParent(T* component, engine::Transform* parent) {
        engine::Transform& t = component->transform();
        engine::Vec3 p = t.localPosition(), s = t.localScale(), e = t.localEulerAngles();
        t.SetParent(parent, false);
        t.SetLocalPosition(p);
        t.SetLocalScale(s);
        t.SetLocalEulerAngles(e);
        return component;
    }
};

class ListExtension {
public:
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& listData) {
        return std::vector<T>(listData.begin(), listData.end());
    }
};
