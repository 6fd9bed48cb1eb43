/*
 * Runs two passes over a UI tree: fitting from the leaves up, then layout from the root down. Run
 * rebuilds a flat plan when the root or the scene's change count differs, and Fit and Layout
 * follow that plan by index. After a behaviour's turn they compare the change count with seen_;
 * once it has moved, the free functions finish the work on the live tree, and true travels up so
 * that each ancestor finishes its own remainder live too.
 */
#include "engine/ui/UiLayoutPlan.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace {

// The passes over the live tree, from a given component of an object on.
void FitComponents(SceneObject& obj, size_t from) {
  // Goes by index and reads the size again each round, since a callback may add or remove
  // components while the loop runs.
  for (size_t i = from; i < obj.Components().size(); ++i)
    if (auto* b = ComponentCast<UiBehaviour>(obj.Components()[i].get()); b && b->enabled() && !b->IsDestroyed())
      b->OnFitPass();
}

void FitPass(SceneObject& obj) {
  if (!obj.activeSelf()) return;
  for (auto& ch : obj.Children()) FitPass(*ch);
  FitComponents(obj, 0);
}

void LayoutPass(SceneObject& obj);

void LayoutRest(SceneObject& obj, size_t fromComponent, size_t fromChild) {
  for (size_t i = fromComponent; i < obj.Components().size(); ++i)
    if (auto* b = ComponentCast<UiBehaviour>(obj.Components()[i].get()); b && b->enabled() && !b->IsDestroyed())
      b->OnLayoutPass();
  for (size_t i = fromChild; i < obj.ChildCount(); ++i) LayoutPass(*obj.Child(i));
}

void LayoutPass(SceneObject& obj) {
  if (!obj.activeSelf()) return;
  if (auto* rt = obj.GetComponent<RectTransform>()) rt->Sync();
  LayoutRest(obj, 0, 0);
}

}  // namespace

uint32_t UiLayoutPlan::Add(SceneObject& obj, uint32_t childIndex) {
  // The node is reached by index from here on, because the recursive Add calls grow nodes_ and may
  // move it.
  const uint32_t n = uint32_t(nodes_.size());
  nodes_.push_back({&obj, obj.GetComponent<RectTransform>(), childIndex, uint32_t(behaviours_.size()), 0, 0, 0});
  const auto& components = obj.Components();
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* b = ComponentCast<UiBehaviour>(components[i].get())) behaviours_.push_back({b, uint32_t(i)});
  nodes_[n].behaviourEnd = uint32_t(behaviours_.size());
  std::vector<uint32_t> kids;
  const auto& ch = obj.Children();
  for (size_t i = 0; i < ch.size(); ++i)
    if (ch[i]->activeSelf()) kids.push_back(Add(*ch[i], uint32_t(i)));
  // The children's indices wait in kids until now: the recursion appends its own ranges to
  // children_, and this node's range must be contiguous.
  nodes_[n].childBegin = uint32_t(children_.size());
  children_.insert(children_.end(), kids.begin(), kids.end());
  nodes_[n].childEnd = uint32_t(children_.size());
  return n;
}

void UiLayoutPlan::Build(SceneObject& root) {
  nodes_.clear();
  behaviours_.clear();
  children_.clear();
  root_ = &root;
  seen_ = root.scene->Changes();
  if (root.activeSelf()) Add(root, 0);
}

bool UiLayoutPlan::Fit(uint32_t n) {
  const Node node = nodes_[n];
  SceneObject& obj = *node.object;
  for (uint32_t k = node.childBegin; k < node.childEnd; ++k) {
    if (!Fit(children_[k])) continue;
    const auto& ch = obj.Children();
    // Fitting goes children first, so the siblings after the changed child come next and this
    // object's components last. Earlier siblings have had their turn.
    for (size_t i = nodes_[children_[k]].childIndex + 1; i < ch.size(); ++i) FitPass(*ch[i]);
    FitComponents(obj, 0);
    return true;
  }
  for (uint32_t k = node.behaviourBegin; k < node.behaviourEnd; ++k) {
    UiBehaviour* b = behaviours_[k].behaviour;
    if (b->enabled() && !b->IsDestroyed()) b->OnFitPass();
    if (obj.scene->Changes() != seen_) {
      // Goes on with the component after the one that just ran: a change made at index 1 resumes
      // at 2.
      FitComponents(obj, behaviours_[k].componentIndex + 1);
      return true;
    }
  }
  return false;
}

bool UiLayoutPlan::Layout(uint32_t n) {
  const Node node = nodes_[n];
  SceneObject& obj = *node.object;
  if (node.rect) node.rect->Sync();
  for (uint32_t k = node.behaviourBegin; k < node.behaviourEnd; ++k) {
    UiBehaviour* b = behaviours_[k].behaviour;
    if (b->enabled() && !b->IsDestroyed()) b->OnLayoutPass();
    if (obj.scene->Changes() != seen_) {
      LayoutRest(obj, behaviours_[k].componentIndex + 1, 0);
      return true;
    }
  }
  for (uint32_t k = node.childBegin; k < node.childEnd; ++k) {
    if (!Layout(children_[k])) continue;
    // Starting at the component count skips this object's components, which have already run, and
    // leaves only the later children.
    LayoutRest(obj, obj.Components().size(), nodes_[children_[k]].childIndex + 1);
    return true;
  }
  return false;
}

void UiLayoutPlan::Run(SceneObject& root) {
  if (root_ != &root || seen_ != root.scene->Changes()) Build(root);
  // Build adds no nodes when the root itself is inactive.
  if (nodes_.empty()) return;
  if (Fit(0)) {
    // The layout pass still has to cover the whole tree, so it starts live from the root; seen_
    // keeps the older count, which makes the next Run build a new plan.
    LayoutPass(root);  // the plan no longer matches the tree
    return;
  }
  Layout(0);
}
