/*
 * Keeps the object tree: who owns whom, in what order, and whether each object is active. An
 * object sits in exactly one owning list, its parent's children or its scene's roots, and moves
 * hand the unique_ptr from one list to another. Changes to the tree advance the shared tree stamp,
 * while activation, component start-up and destruction are passed on to World.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// Room for the lookups a frame makes of one object (its rect, canvas, mask,
// graphics, group, layout...), so the first walk of a new object allocates nothing.
Object::Object(std::string n) : name(std::move(n)) { found_.reserve(8); }

Object::~Object() {
    // Children and components go first so their handles die with us.
    children_.clear();
    components_.clear();
    // The child list is empty by now, so this clears the lookups and advances the stamp without
    // calling into a child.
    ComponentsChanged();
}

Object* Object::Create(std::string name, Object* parent) {
    auto obj = std::unique_ptr<Object>(new Object(std::move(name)));
    Object* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene& s = World::Get().SceneForNewObject();
        raw->scene_ = &s;
        s.roots_.push_back(std::move(obj));
    }
    // activeSelf_ starts out true, so the parent's state alone decides; a root starts active.
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    ++treeStamp_;
    return raw;
}

void Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    // The owner is set and old lookups are forgotten before World hears of the component, because
    // its Awake may run inside that call and look up components.
    ComponentsChanged();
    World::Get().OnComponentAttached(raw);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Only the flag is stored under an inactive parent; UpdateActiveInHierarchy combines it with
    // the parent's state.
    if (!parentActive) return;  // hierarchy state does not change
    if (active)
        World::Get().ActivateTree(this);
    else
        World::Get().DeactivateTree(this);
}

// Reads the parent's stored result, so a parent has to be updated before its children.
void Object::UpdateActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void Object::Reparent(Object* newParent) {
    if (newParent == parent_) return;
    std::unique_ptr<Object> self;
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership waits in a local between the two lists; erase then removes an empty pointer and
    // not the object.
    self = std::move(*it);
    from.erase(it);
    ++treeStamp_;
    bool wasActive = activeInHierarchy_;
    parent_ = newParent;
    if (newParent) {
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        // An object that becomes a root stays in the scene it was in.
        Scene& s = *scene_;
        s.roots_.push_back(std::move(self));
    }
    ParentChanged();
    // Worked out afresh, since activeInHierarchy_ still holds the state from under the old parent.
    bool nowActive = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (wasActive != nowActive) {
        if (nowActive)
            World::Get().ActivateTree(this);
        else
            World::Get().DeactivateTree(this);
    }
}

void Object::ParentChanged() {
    // Goes by index and rereads the size, so a hook that adds a component does not invalidate the
    // loop.
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyQueued_) components_[i]->OnParentChanged();
}

int Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::MoveToSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = SiblingIndex();
    // The index is the final position, counted with the object taken out: moving A to 2 in A, B,
    // C, D gives B, C, A, D. Values past the end mean last.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (cur == index) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
    ++treeStamp_;
}

std::string Object::Path() const {
    std::string p = name;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

Object* Object::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? t->gameObject() : nullptr;
}

void Destroy(Object* o) {
    if (o) World::Get().QueueDestroy(o);
}
void Destroy(Component* c) {
    if (c) World::Get().QueueDestroy(c);
}
void DestroyImmediate(Object* o) {
    if (o) World::Get().DestroyNow(o);
}
void DestroyImmediate(Component* c) {
    if (c) World::Get().DestroyNow(c);
}
void DontDestroyOnLoad(Object* o) {
    if (!o) return;
    // Children are owned by their parent, so the whole tree has to move with its root.
    Object* root = o;
    while (root->parent()) root = root->parent();
    World::Get().MoveToPersistent(root);
}

}  // namespace engine
